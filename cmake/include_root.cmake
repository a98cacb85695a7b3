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
    # What the root shows, for boulier_write_layers below.
    set_property(TARGET ${target} PROPERTY BOULIER_INCLUDE_ROOT ${ARGN})
endfunction()

# boulier_write_layers(<file>), once every target of src/ is declared: the layers as the include
# roots and links above make them, for the checks that read the sources rather than compile
# them (tests/layers/includes_beside.sh). Written at configure time, so that a tree configured
# and not built has it. One line per target with sources in src/: the folder below src/ that
# holds its sources ("." for src/ itself), then every path below src/ its compilation sees, its
# own root's and those of the libraries it links, in the entry forms above ("name=path" becomes
# its path). So a new room is declared once, in its CMakeLists.
function(boulier_write_layers file)
    set(src ${PROJECT_SOURCE_DIR}/src)
    set(folders ${src})
    set(targets "")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(inside DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${inside})
        get_property(declared DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        list(APPEND targets ${declared})
    endwhile()
    set(lines "")
    foreach(target IN LISTS targets)
        # The folder that holds all its sources below src/.
        get_target_property(sources ${target} SOURCES)
        get_target_property(declaredIn ${target} SOURCE_DIR)
        unset(common)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${declaredIn} NORMALIZE)
            cmake_path(IS_PREFIX src ${source} NORMALIZE below)
            if(NOT below)
                continue()
            endif()
            cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${src})
            cmake_path(GET source PARENT_PATH folder)
            if(NOT DEFINED common)
                set(common "${folder}")
            endif()
            while(NOT common STREQUAL "" AND NOT folder STREQUAL common
                  AND NOT folder MATCHES "^${common}/")
                cmake_path(GET common PARENT_PATH common)
            endwhile()
        endforeach()
        if(NOT DEFINED common)
            continue()
        endif()
        if(common STREQUAL "")
            set(common .)
        endif()
        # The target, then every library of src/ it links, and theirs as they pass them on.
        set(reached "")
        set(todo ${target})
        while(todo)
            list(POP_FRONT todo one)
            if(one IN_LIST reached)
                continue()
            endif()
            list(APPEND reached ${one})
            if(one STREQUAL target)
                get_target_property(links ${one} LINK_LIBRARIES)
            else()
                get_target_property(links ${one} INTERFACE_LINK_LIBRARIES)
            endif()
            foreach(link IN LISTS links)
                # $<LINK_ONLY:…>, a private link passed on for linking, brings no header.
                if(link IN_LIST targets)
                    list(APPEND todo ${link})
                endif()
            endforeach()
        endwhile()
        set(seen "")
        foreach(one IN LISTS reached)
            get_property(entries TARGET ${one} PROPERTY BOULIER_INCLUDE_ROOT)
            foreach(entry IN LISTS entries)
                string(REGEX REPLACE "^.+=" "" entry "${entry}")
                list(APPEND seen ${entry})
            endforeach()
        endforeach()
        list(JOIN seen " " seen)
        string(APPEND lines "${common} ${seen}\n")
    endforeach()
    file(WRITE ${file} "${lines}")
endfunction()
