# Installation and packages: a Debian package on Linux, a .zip and an
# installer on Windows, a .zip of the page for the web.
include(GNUInstallDirs)

if(EMSCRIPTEN)
    # The page's folder as a web server serves it, its single file and the
    # licence: exactly the build's page/ folder.
    install(DIRECTORY ${ALGEBRA_PRACTICE_PAGE_FOLDER}/ DESTINATION .)
else()
    install(TARGETS algebra-practice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES doc/algebra-practice.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# A desktop's applications menu and software centre find the program by one
# reverse-DNS id: its menu entry, icon and AppStream component share it.
# Started from the menu, it opens in a terminal.
if(NOT WIN32 AND NOT EMSCRIPTEN)
    set(ALGEBRA_PRACTICE_ID org.algebra_practice.algebra_practice)
    include(${CMAKE_CURRENT_LIST_DIR}/changelog-releases.cmake)
    releases_from_changelog(${PROJECT_SOURCE_DIR}/doc/changelog.Debian ALGEBRA_PRACTICE_RELEASES)
    configure_file(packaging/algebra-practice.desktop.in
        ${ALGEBRA_PRACTICE_ID}.desktop @ONLY)
    configure_file(packaging/algebra-practice.metainfo.xml.in
        ${ALGEBRA_PRACTICE_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ALGEBRA_PRACTICE_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ALGEBRA_PRACTICE_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES packaging/algebra-practice.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ALGEBRA_PRACTICE_ID}.svg)
endif()

set(CPACK_PACKAGE_NAME algebra-practice)
set(CPACK_PACKAGE_VENDOR "The algebra-practice developers")
set(CPACK_PACKAGE_CONTACT "algebra-practice developers <dev@algebra-practice.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console drill in powers, factorials and quadratic zeros")
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive practice program for elementary algebra in an 80-column\n\
text console: powers by repeated multiplication, factorials, the real zeros\n\
of a quadratic, and a screen of falling stars, from a five-item menu.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-target.cmake)
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        OUTPUT_VARIABLE CPACK_ALGEBRA_PRACTICE_COMMIT_TIME
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

if(WIN32)
    # The version and publisher on the program itself.
    enable_language(RC)
    configure_file(packaging/windows-version.rc.in windows-version.rc @ONLY)
    target_sources(algebra-practice PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows-version.rc)

    # A .zip to unpack anywhere, and an installer: the licence, the
    # per-machine programs folder, a Start-menu entry that opens the program
    # in a console window, and an uninstaller in Windows' list of programs.
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_SYSTEM_NAME windows-x86_64)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Algebra Practice")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Algebra Practice")
    set(CPACK_NSIS_PACKAGE_NAME "Algebra Practice")
    set(CPACK_NSIS_DISPLAY_NAME "Algebra Practice")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_PACKAGE_EXECUTABLES algebra-practice "Algebra Practice")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\algebra-practice.exe")
    set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
    # A 64-bit installer, from the 64-bit stubs and plugins that Debian's
    # nsis ships, for a 64-bit program; its own version and publisher; and
    # no build times of the files inside, so that two builds can agree.
    string(JOIN "\n  " CPACK_NSIS_DEFINES
        "Target amd64-unicode"
        "SetDateSave off"
        "VIProductVersion ${PROJECT_VERSION}.0"
        "VIAddVersionKey /LANG=1033 ProductName 'Algebra Practice'"
        "VIAddVersionKey /LANG=1033 CompanyName '${CPACK_PACKAGE_VENDOR}'"
        "VIAddVersionKey /LANG=1033 FileDescription 'Algebra Practice installer'"
        "VIAddVersionKey /LANG=1033 FileVersion ${PROJECT_VERSION}"
        "VIAddVersionKey /LANG=1033 ProductVersion ${PROJECT_VERSION}"
        "VIAddVersionKey /LANG=1033 LegalCopyright 'Copyright (c) 2026 ${CPACK_PACKAGE_VENDOR}'")
elseif(EMSCRIPTEN)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME web)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    if(ALGEBRA_PRACTICE_DEBIAN_ARCHITECTURE)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ALGEBRA_PRACTICE_DEBIAN_ARCHITECTURE})
    endif()
    # Debian's own conventions for what lands in the package's doc folder.
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-conventions.cmake)
    set(CPACK_ALGEBRA_PRACTICE_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog.Debian)
    set(CPACK_ALGEBRA_PRACTICE_STRIP ${CMAKE_STRIP})
endif()
# The same modes in every package, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
