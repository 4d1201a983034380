# Runs while installing (from cmake/Instalacion.cmake). Writes the menu entry
# with the installed executable's absolute path: a desktop lists an entry only
# when it finds its program, and ~/.local/bin is on the session's PATH only if
# it existed when the user logged in. Then, unless installing into a staging
# folder (DESTDIR, where packaging refreshes them), brings the desktop's MIME
# database and its entry cache up to date, when their tools are there.
# A relative prefix (--prefix local) is taken from the folder cmake runs in.
get_filename_component(prefijo "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
cmake_path(ABSOLUTE_PATH TARVELO_BINDIR BASE_DIRECTORY "${prefijo}" NORMALIZE OUTPUT_VARIABLE carpeta_bin)
cmake_path(ABSOLUTE_PATH TARVELO_DATADIR BASE_DIRECTORY "${prefijo}" NORMALIZE OUTPUT_VARIABLE carpeta_share)
set(ejecutable "${carpeta_bin}/tarvelo")
# Exec quotes it as one argument; a path that would need escapes is refused.
if(ejecutable MATCHES "[\"`$\\\\%\n\r\t]")
  message(FATAL_ERROR "A menu entry cannot name \"${ejecutable}\": "
    "install under a folder without \" ` $ \\ % or control characters.")
endif()
set(TARVELO_EXEC "\"${ejecutable}\"")
configure_file("${TARVELO_PLANTILLA}" "${TARVELO_ENTRADA}" @ONLY)
file(INSTALL DESTINATION "${carpeta_share}/applications" TYPE FILE FILES "${TARVELO_ENTRADA}")

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(TARVELO_UPDATE_MIME update-mime-database)
  if(TARVELO_UPDATE_MIME)
    execute_process(COMMAND "${TARVELO_UPDATE_MIME}" "${carpeta_share}/mime")
  endif()
  find_program(TARVELO_UPDATE_DESKTOP update-desktop-database)
  if(TARVELO_UPDATE_DESKTOP)
    execute_process(COMMAND "${TARVELO_UPDATE_DESKTOP}" -q "${carpeta_share}/applications")
  endif()
endif()
