# Each library compiles against an include folder of its own, made in the build tree, that holds
# links to the parts of src/ its layer may see; the libraries it links add theirs. An include
# that crosses a layer the wrong way is then not found, and the build stops.
#
# boulier_include_root(<target> <entry>...) where each entry, a path below src/, is
#   folder          the whole folder, under the same path ("unit1");
#   folder/*.h      the folder's own headers, without its subfolders ("toolkit/*.h");
#   name=path       one file under another path ("game.h=game/game.h").
# The headers keep the spelling they have in src/ ("toolkit/controls.h", "unit1/form1.h").
function(boulier_include_root target)
    set(src ${PROJECT_SOURCE_DIR}/src)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
    # Only the links go: the folders they point to are not followed.
    file(REMOVE_RECURSE ${root})
    foreach(entry IN LISTS ARGN)
        if(entry MATCHES "^(.+)=(.+)$")
            set(links ${CMAKE_MATCH_1})
            set(targets ${src}/${CMAKE_MATCH_2})
        elseif(entry MATCHES "[*]")
            # Listed again at build time, so that a header added later gets its link.
            file(GLOB links RELATIVE ${src} CONFIGURE_DEPENDS ${src}/${entry})
            list(TRANSFORM links PREPEND ${src}/ OUTPUT_VARIABLE targets)
        else()
            set(links ${entry})
            set(targets ${src}/${entry})
        endif()
        if(NOT links)
            message(FATAL_ERROR "${target}: nothing in src/ matches ${entry}")
        endif()
        foreach(link linkTarget IN ZIP_LISTS links targets)
            if(NOT EXISTS ${linkTarget})
                message(FATAL_ERROR "${target}: ${linkTarget} does not exist")
            endif()
            get_filename_component(folder ${root}/${link} DIRECTORY)
            file(MAKE_DIRECTORY ${folder})
            file(CREATE_LINK ${linkTarget} ${root}/${link} SYMBOLIC)
        endforeach()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
