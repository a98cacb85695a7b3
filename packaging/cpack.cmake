# The Debian package, made by `make deb`, which configures with the prefix /usr: the launcher
# and the menu entry name the game's path under the prefix given at configure time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME boulier)
set(CPACK_PACKAGE_VENDOR Perlimpin)
set(CPACK_PACKAGE_CONTACT "Perlimpin <auteur@perlimpin.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://perlimpin.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "abacus game teaching children to read and build numbers up to ten")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Boulier teaches children of four to seven to read quantities up to ten
and to build them on an on-screen abacus: a rod of ten beads with a
violet stop. Each pupil registers under a name, then climbs 32 levels
of timed series: read how many beads are active, read a number shown as
two groups of beads, and place the beads for a written number. A
learning mode lets a pupil try every abacus and activity freely.

Everything the pupil sees is in French. Each pupil's progress is kept in
a plain text file in the user's data folder.
]])
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from dpkg-shlibdeps, run on the two programs alone (cpack_depends.cmake);
# the faces the window asks for, or their stand-ins, and Open Sans, the face of the menus and
# message boxes, are only looked up by name at run time, and so is Qt's French translation.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-unfonts-core, fonts-liberation2, fonts-open-sans, qt6-translations-l10n")
# The voice: its module is loaded only when the voice is on, so the sound server's client
# library is recommended, and the game plays on without it, in silence.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libpulse0)
set(CPACK_BOULIER_PROGRAMS ${CMAKE_BINARY_DIR}/boulier ${CMAKE_BINARY_DIR}/boulier-suivi)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_depends.cmake)

include(CPack)
