# What `cmake --install` puts on the system, and so what the Debian package holds: the
# program, its desktop entry (named after the application id, as AppStream and GNOME look it
# up), its icons in the hicolor theme, its AppStream metadata and its manual page.
include(GNUInstallDirs)

set(QUORVEL_APP_ID com.quorvel.quorvelcrm)
set(QUORVEL_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
set(QUORVEL_GENERATED_DATA_DIR ${CMAKE_BINARY_DIR}/generated/data)

# The metainfo's release and the manual page's header carry the project's version and date.
configure_file(${QUORVEL_DATA_DIR}/${QUORVEL_APP_ID}.metainfo.xml.in
               ${QUORVEL_GENERATED_DATA_DIR}/${QUORVEL_APP_ID}.metainfo.xml @ONLY)
configure_file(${QUORVEL_DATA_DIR}/quorvel-crm.1.in ${QUORVEL_GENERATED_DATA_DIR}/quorvel-crm.1
               @ONLY)

# Compressed as Debian wants documents: most compression, no name or time stamp inside, so
# the same sources give the same bytes.
function(quorvel_gzip name)
  add_custom_command(
    OUTPUT ${QUORVEL_GENERATED_DATA_DIR}/${name}.gz
    COMMAND gzip -9 -n -f -k ${QUORVEL_GENERATED_DATA_DIR}/${name}
    DEPENDS ${QUORVEL_GENERATED_DATA_DIR}/${name}
    COMMENT "Compressing ${name}")
  add_custom_target(quorvel_gzip_${name} ALL DEPENDS ${QUORVEL_GENERATED_DATA_DIR}/${name}.gz)
endfunction()
quorvel_gzip(quorvel-crm.1)

install(TARGETS quorvel-crm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUORVEL_DATA_DIR}/${QUORVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUORVEL_DATA_DIR}/icons/${QUORVEL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 32 128 256)
  install(FILES ${QUORVEL_DATA_DIR}/icons/${QUORVEL_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUORVEL_APP_ID}.png)
endforeach()
install(FILES ${QUORVEL_GENERATED_DATA_DIR}/${QUORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUORVEL_GENERATED_DATA_DIR}/quorvel-crm.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
