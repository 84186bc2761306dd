# What the desktop learns the program from, all named by the application id: the desktop
# entry, the icons, the software centre's metadata, the MIME types of tapes and states, and the
# manual pages. Those that carry the id or the version are made from templates, so that the
# project's one version and id are in all of them.
include(GNUInstallDirs)

set(TOLVEX_ICON_SIZES 16 24 32 48 64 128 256)

set(TOLVEX_DESKTOP_FILE ${CMAKE_BINARY_DIR}/desktop/${TOLVEX_APP_ID}.desktop)
set(TOLVEX_METAINFO_FILE ${CMAKE_BINARY_DIR}/desktop/${TOLVEX_APP_ID}.metainfo.xml)
set(TOLVEX_MIME_FILE ${PROJECT_SOURCE_DIR}/resources/tolvex-mime.xml)
set(TOLVEX_MAN_PAGE ${CMAKE_BINARY_DIR}/desktop/man/tolvex.1)
set(TOLVEX_FRENCH_MAN_PAGE ${CMAKE_BINARY_DIR}/desktop/man/fr/tolvex.1)
configure_file(${PROJECT_SOURCE_DIR}/resources/tolvex.desktop.in ${TOLVEX_DESKTOP_FILE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/tolvex.metainfo.xml.in ${TOLVEX_METAINFO_FILE}
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/man/tolvex.1.in ${TOLVEX_MAN_PAGE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/man/fr/tolvex.1.in ${TOLVEX_FRENCH_MAN_PAGE} @ONLY)

install(FILES ${TOLVEX_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOLVEX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TOLVEX_MIME_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${TOLVEX_APP_ID}.xml)
install(FILES ${TOLVEX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TOLVEX_FRENCH_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)

# The window's own icon keeps its resource name; the theme's is the id.
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tolvexicon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TOLVEX_APP_ID}.svg)
foreach(size IN LISTS TOLVEX_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tolvexicon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TOLVEX_APP_ID}.png)
endforeach()
