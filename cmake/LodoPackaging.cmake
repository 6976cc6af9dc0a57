# Install rules and the Debian package (CPack). Included at the end of the
# top-level CMakeLists.txt, after every program target is defined, so that
# `if(TARGET ...)` sees targets added anywhere above.
#
#   /usr/bin/lodo                                  the program
#   /usr/bin/lodo-cli                              the headless commands, once that target exists
#   /usr/share/lodo/reference/                     the shipped reference files
#   /usr/share/applications/lodo.desktop           desktop entry
#   /usr/share/icons/hicolor/{scalable,48x48,128x128,256x256}/apps/lodo.{svg,png}
#   /usr/share/metainfo/lodo.metainfo.xml          AppStream metadata
#
# Build the package with `cmake --build build --target package`
# (or `cd build && cpack`); it lands in build/ as lodo_<version>_<arch>.deb.

set(LODO_LINUX_RESOURCES "${CMAKE_CURRENT_SOURCE_DIR}/resources/linux")

install(TARGETS lodo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lodo-cli)
    install(TARGETS lodo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY "${LODO_REFERENCE_DIR}/" DESTINATION ${LODO_INSTALL_REFERENCE_DIR}
        PATTERN "README.md" EXCLUDE)

install(FILES "${LODO_LINUX_RESOURCES}/lodo.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LODO_LINUX_RESOURCES}/lodo.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
    install(FILES "${LODO_LINUX_RESOURCES}/lodo-${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lodo.png)
endforeach()
configure_file("${LODO_LINUX_RESOURCES}/lodo.metainfo.xml.in" "${CMAKE_CURRENT_BINARY_DIR}/lodo.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/lodo.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lodo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "double-entry bookkeeping for a small German business")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lodo keeps the books of a small business in a directory of plain text files:\n"
    "chart of accounts, booking records, journal, ledger sheets, monthly balances,\n"
    "opening balance, profit-and-loss statement, balance sheet and zip backups.\n"
    "The German standard chart of accounts (IKR) ships with the program.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(LODO_MAINTAINER "Lodo developers <lodo@example.org>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LODO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the programs link (wxWidgets 3.2 GTK, libcurl,
# libsodium, zlib, libqpdf for the invoices inside PDF files, ...) become the
# package's dependencies through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# HTTPS downloads verify the server against the system's certificates; the
# toolkit's own texts (stock buttons, choosers) follow the desktop's language
# with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, wx3.2-i18n")
include(CPack)

if(BUILD_TESTING)
    find_program(LODO_BASH bash REQUIRED)
    add_test(NAME package
             COMMAND ${LODO_BASH} "${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check_package.sh"
                     "${CMAKE_BINARY_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_VERSION}"
                     "$<TARGET_EXISTS:lodo-cli>")
    set_tests_properties(package PROPERTIES TIMEOUT 600)
endif()
