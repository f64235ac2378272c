# Installation layout and the Debian package:
# `cmake --build build --target package` writes marksel_<version>_amd64.deb.

include(GNUInstallDirs)

install(TARGETS marksel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS $<TARGET_FILE:disagsim> DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME marksel-simulator)
install(FILES packaging/marksel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/marksel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/marksel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/marksel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
# The README's pictures go with it, where its links expect them.
set(docFolder ${CMAKE_INSTALL_DATADIR}/doc/marksel)
install(FILES README.md packaging/copyright DESTINATION ${docFolder})
install(DIRECTORY docs/images DESTINATION ${docFolder}/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marksel)
set(CPACK_PACKAGE_VENDOR "The Marksel developers")
set(CPACK_PACKAGE_CONTACT "The Marksel developers <maintainers@marksel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "scoring office for air pistol and air rifle competitions")
set(CPACK_PACKAGE_DESCRIPTION
    "Marksel works beside a DISAG electronic scoring machine attached by a serial
line: it records the shots of each competitor's target strips, writes them into
per-competitor results files and makes A4 PDF result sheets and an HTML results
page. The user interface is Czech.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://marksel.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sheets' font and Qt's own Czech texts are read at run time, so the
# binaries do not name them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35, qttranslations5-l10n")
include(CPack)
