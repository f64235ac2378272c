# The Windows build (see scripts/build-windows.sh): the program's resources
# (icon and version information), the plugins of the static Qt it links, and
# Qt's Czech translations beside each executable, where the program looks.

set(MARKSEL_ICON ${PROJECT_SOURCE_DIR}/packaging/marksel.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/marksel.rc.in ${CMAKE_BINARY_DIR}/marksel.rc @ONLY)
target_sources(marksel PRIVATE ${CMAKE_BINARY_DIR}/marksel.rc)

# A static Qt links every plugin of a module unless told which: the program
# takes Windows' own platform and style, the tests also the offscreen platform.
# Marksel reads its images itself (PNG is built in, SVG through QtSvg).
function(marksel_windows_plugins target)
    qt5_import_plugins(${target}
        INCLUDE_BY_TYPE platforms Qt5::QWindowsIntegrationPlugin ${ARGN}
        INCLUDE_BY_TYPE styles Qt5::QWindowsVistaStylePlugin
        EXCLUDE_BY_TYPE imageformats
        EXCLUDE_BY_TYPE iconengines
        EXCLUDE_BY_TYPE generic
        EXCLUDE_BY_TYPE bearer)
endfunction()

get_filename_component(qtPrefix "${Qt5Core_DIR}/../../.." ABSOLUTE)
set(MARKSEL_QT_TRANSLATIONS ${qtPrefix}/translations/qtbase_cs.qm)

function(marksel_windows_translations target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/translations
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MARKSEL_QT_TRANSLATIONS}
                $<TARGET_FILE_DIR:${target}>/translations/
        VERBATIM)
endfunction()

# The offscreen platform serves runs without a display (-platform offscreen).
marksel_windows_plugins(marksel Qt5::QOffscreenIntegrationPlugin)
marksel_windows_translations(marksel)
