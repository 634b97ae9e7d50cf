# Installation and packages: a Debian package on Linux, a .zip on Windows.
include(GNUInstallDirs)

install(TARGETS algebra-practice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/algebra-practice.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME windows-x86_64)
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
