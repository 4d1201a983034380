# What `cmake --install build --prefix ~/.local` (or /usr/local, or a package's
# staging folder) puts where a Debian desktop looks: the executable in bin/,
# its help document in share/tarvelo/ (the program looks in ../share/tarvelo
# beside its executable), its icon in the hicolor theme, the MIME type of set
# files (*.tvl) and a menu entry that opens them.
include(GNUInstallDirs)

file(RELATIVE_PATH carpeta_instalada "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/tarvelo")
if(NOT carpeta_instalada STREQUAL "../share/tarvelo")
  message(WARNING "The installed program looks for its help document in ../share/tarvelo beside "
    "its executable; these install folders put it in ${carpeta_instalada}.")
endif()

install(TARGETS tarvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${TARVELO_AYUDA_PDF}" DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvelo)
foreach(lado ${TARVELO_LADOS_DE_ICONO})
  install(FILES "${TARVELO_DIBUJOS}/programa/tarvelo-${lado}.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps RENAME tarvelo.png)
endforeach()
install(FILES resources/escritorio/tarvelo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The menu entry names the executable by its installed path, known only when
# installing (the prefix may be given then), so it is written at that time.
install(CODE "
  set(TARVELO_PLANTILLA \"${PROJECT_SOURCE_DIR}/resources/escritorio/tarvelo.desktop.in\")
  set(TARVELO_ENTRADA \"${PROJECT_BINARY_DIR}/escritorio/tarvelo.desktop\")
  set(TARVELO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TARVELO_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/Escritorio.cmake\")")

# A test installs into a scratch prefix and a packaging stage and checks them.
if(BUILD_TESTING)
  add_test(NAME Instalacion
    COMMAND ${CMAKE_COMMAND} -DCONSTRUCCION=${PROJECT_BINARY_DIR} -DFUENTES=${PROJECT_SOURCE_DIR}
      -P ${PROJECT_SOURCE_DIR}/tests/instalacion.cmake)
endif()
