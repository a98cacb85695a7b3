# Read by cpack when it makes the package. The package depends on the libraries of the two
# programs only: the sound module's client library of the sound server is recommended, since the game loads the module only when the voice is on and plays on
# without it. CPack's own search would take the module's libraries as dependencies too.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(work ${CPACK_PACKAGE_DIRECTORY}/shlibdeps)
    file(MAKE_DIRECTORY ${work}/debian)
    file(WRITE ${work}/debian/control "Source: boulier\n\nPackage: boulier\nArchitecture: any\n")
    execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_BOULIER_PROGRAMS}
                    WORKING_DIRECTORY ${work}
                    OUTPUT_VARIABLE found
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_BOULIER_PROGRAMS}")
    endif()
    string(REGEX REPLACE "^shlibs:Depends=" "" libraries "${found}")
    string(STRIP "${libraries}" libraries)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${libraries}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
