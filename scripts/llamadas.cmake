# The check that every system call by which the program changes a file or a
# folder goes through store/sistema.cpp, where the kill test stops a run at
# each of them: a program file that makes one itself is printed as
#   file:line: the line
# and fails the check. Comments do not count. The layer over Qt (platform/)
# changes no file of ours, and is not looked at; tests and bench are not the
# program.
#
#   cmake -DRAIZ=<source folder> -P scripts/llamadas.cmake
#   cmake -DRAIZ=<folder> -DCARPETAS=<a;b> -P scripts/llamadas.cmake   (the same on other folders)
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED CARPETAS)
  set(CARPETAS store sets entry app engine completa export viewer viewercore print)
endif()
set(permitido "store/sistema.cpp")
# A call by name, not a member's (x.write, x->write) nor a name ending so.
set(llamada "(^|[^A-Za-z0-9_.>:]|std::|[^A-Za-z0-9_]::)(rename|renameat|renameat2|unlink|unlinkat|rmdir|mkdir|mkdirat|mkdtemp|mkstemp|mkostemp|ftruncate|truncate|fsync|fdatasync|link|linkat|symlink|chmod|fchmod|pwrite|pwrite64|write|writev|remove|creat|fopen)[ ]*\\(")
# An open that may create, cut or write.
set(apertura "(^|[^A-Za-z0-9_.>:]|[^A-Za-z0-9_]::)open[ ]*\\(.*O_(CREAT|TRUNC|WRONLY|RDWR)")
set(rotas 0)
foreach(carpeta IN LISTS CARPETAS)
  file(GLOB_RECURSE archivos RELATIVE "${RAIZ}" "${RAIZ}/${carpeta}/*.cpp" "${RAIZ}/${carpeta}/*.h")
  foreach(archivo IN LISTS archivos)
    if(archivo IN_LIST permitido)
      continue()
    endif()
    file(STRINGS "${RAIZ}/${archivo}" lineas)
    set(n 0)
    foreach(linea IN LISTS lineas)
      math(EXPR n "${n} + 1")
      string(REGEX REPLACE "//.*$" "" codigo "${linea}")
      if(codigo MATCHES "${llamada}" OR codigo MATCHES "${apertura}")
        message("${archivo}:${n}: ${linea}")
        math(EXPR rotas "${rotas} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(rotas GREATER 0)
  message(FATAL_ERROR "${rotas} llamadas que cambian archivos sin pasar por store/sistema.cpp")
endif()
