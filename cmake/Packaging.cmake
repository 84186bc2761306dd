# cpack -G DEB: both programs and the desktop's files as one Debian package. dpkg-shlibdeps
# finds the libraries it needs; the desktop's caches of MIME types, icons and menus are brought
# up to date by the triggers of their own packages, so the package needs no scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvex)
set(CPACK_PACKAGE_VENDOR "TOLVEX contributors")
set(CPACK_PACKAGE_CONTACT "TOLVEX contributors")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TOLVEX_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Emulator of the Proteus III micro-computer and its BASIC")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TOLVEX runs the Proteus III, a Motorola 6800 micro-computer with its BASIC in ROM, a
screen of 16 rows of 64 characters, a cassette recorder and a printer port, with an open
firmware of its own. tolvex-run runs the same machine without a window, as a test tool for
BASIC programs.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in French.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
include(CPack)
