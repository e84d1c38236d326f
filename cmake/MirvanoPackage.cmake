# The Debian package: `cmake --preset package && cmake --build --preset package && cpack --preset
# package` (scripts/package.sh) makes mirvano_<version>_amd64.deb from the optimised program: /usr/bin/mirvano
# (the command line, Qt Core alone) and in /usr/libexec/mirvano the window program mirvano-window it
# starts for the window (src/app/CMakeLists.txt) and the Jet reader mirvano-jet (the limited child
# src/jet/CMakeLists.txt installs), with the desktop entry, icon, card-file type, kort.dat, mallit.mdb,
# the sample card file and the man page.
# Its dependencies are read off the shared libraries the program links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirvano)
set(CPACK_PACKAGE_VENDOR "Mirvano")
set(CPACK_PACKAGE_CONTACT "Mirvano <mirvano@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card-file program for notes, records and references")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Mirvano keeps notes, records and references as cards in a card file. Each\n\
card has a formatted title, text and source line and may show a picture.\n\
Cards are browsed, edited, searched, listed, printed and copied; templates,\n\
favourite and recent card files and a file manager are included. Card files\n\
of the older Windows program (Jet databases) are converted when opened.\n\
The program speaks Finnish.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://mirvano.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
include(CPack)
