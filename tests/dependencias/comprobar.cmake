# Tests the dependency check (scripts/dependencias.cmake) on a small tree of
# its own (arbol/, targets in tabla.txt) with every kind of break, under the
# project's real rules. What it writes goes to a folder of its own in the
# temporary folder, removed whatever the outcome.
#   cmake -P tests/dependencias/comprobar.cmake
cmake_minimum_required(VERSION 3.25)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH pruebas)
cmake_path(GET pruebas PARENT_PATH raiz)
set(script "${raiz}/scripts/dependencias.cmake")
set(fallos "")
if(DEFINED ENV{TMPDIR} AND IS_ABSOLUTE "$ENV{TMPDIR}")
  set(temporal "$ENV{TMPDIR}")
else()
  set(temporal "/tmp")
endif()
string(RANDOM LENGTH 12 azar)
set(CARPETA "${temporal}/tarvelo-prueba-dependencias-${azar}")
file(MAKE_DIRECTORY "${CARPETA}")

# What the check finds in arbol/: a Qt header, app/ and a file format included
# where they may not be, through a header of the target's own folder too; a
# link to a folder it may not use, to Qt, and to a target that brings Qt; a
# file compiled outside its target's folder. What a rule allows is not listed:
# sets and the viewer's core use the dialog interface, the layer the error
# header, the engine store/.
set(rupturas
  "tarvelo_engine: engine/b.cpp includes app/v.h"
  "tarvelo_engine: links Qt6::Core"
  "tarvelo_mainform: compiles store/tfedit.cpp, outside app/"
  "tarvelo_mainform: store/tfedit.cpp includes app/v.h"
  "tarvelo_mainform: store/tfedit.cpp includes platform/dialogos.h"
  "tarvelo_platform: platform/p.cpp includes store/formato.h"
  "tarvelo_sets: links tarvelo_platform, which brings Qt6::Widgets"
  "tarvelo_sets: sets/c.cpp includes platform/w.h"
  "tarvelo_store: links tarvelo_platform_core"
  "tarvelo_store: store/a.cpp includes <QString>"
  "tarvelo_viewer_core: viewercore/f.h includes <QWidget>"
  "tarvelo_viewer_core: viewercore/g.h includes app/v.h")

# The table without the target whose folder has no rule.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/tabla.txt" lineas)
list(FILTER lineas EXCLUDE REGEX "^tarvelo_nuevo\t")
list(JOIN lineas "\n" texto)
file(WRITE "${CARPETA}/tabla_con_reglas.txt" "${texto}\n")

# Runs the check; gives its exit code and its listed lines by section:
# <prefix>_conocidas, _nuevas, _resueltas, _sinregla.
function(Comprobar prefijo tabla conocidas)
  list(JOIN conocidas "\n" texto)
  file(WRITE "${CARPETA}/conocidas.txt" "${texto}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DTABLA=${tabla} -DRAIZ=${CMAKE_CURRENT_LIST_DIR}/arbol
      -DCONOCIDAS=${CARPETA}/conocidas.txt -P "${script}"
    RESULT_VARIABLE r OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  string(REPLACE "\n" ";" salida "${salida}")
  set(parte "")
  foreach(s conocidas nuevas resueltas sinregla)
    set(${s} "")
  endforeach()
  foreach(l IN LISTS salida)
    if(l MATCHES "^Known breaks, being")
      set(parte conocidas)
    elseif(l MATCHES "^Breaks of")
      set(parte nuevas)
    elseif(l MATCHES "^Known breaks that no longer")
      set(parte resueltas)
    elseif(l MATCHES "^Targets without a rule")
      set(parte sinregla)
    elseif(l MATCHES "^  (.*)$" AND parte)
      list(APPEND ${parte} "${CMAKE_MATCH_1}")
    else()
      set(parte "")
    endif()
  endforeach()
  set(${prefijo}_codigo ${r} PARENT_SCOPE)
  foreach(s conocidas nuevas resueltas sinregla)
    set(${prefijo}_${s} "${${s}}" PARENT_SCOPE)
  endforeach()
  set(${prefijo}_salida "${salida}" PARENT_SCOPE)
endfunction()

macro(Esperarlista caso obtenida esperada)
  if(NOT "${obtenida}" STREQUAL "${esperada}")
    string(APPEND fallos "${caso}:\n  got      ${obtenida}\n  expected ${esperada}\n")
  endif()
endmacro()

# Every break is reported, with the target whose folder has no rule.
Comprobar(a "${CMAKE_CURRENT_LIST_DIR}/tabla.txt" "")
if(a_codigo EQUAL 0)
  string(APPEND fallos "every break: the check passed\n")
endif()
Esperarlista("every break" "${a_nuevas}" "${rupturas}")
Esperarlista("no rule" "${a_sinregla}" "tarvelo_nuevo (folder nuevo/)")

# Known breaks pass.
Comprobar(b "${CARPETA}/tabla_con_reglas.txt" "${rupturas}")
if(NOT b_codigo EQUAL 0)
  string(APPEND fallos "all known: the check failed\n")
endif()
Esperarlista("all known" "${b_conocidas}" "${rupturas}")
Esperarlista("all known, nothing new" "${b_nuevas}" "")

# A break not in the list fails, and so does a listed one that is gone.
set(casi "${rupturas}")
list(REMOVE_ITEM casi "tarvelo_store: store/a.cpp includes <QString>")
list(APPEND casi "tarvelo_store: links tarvelo_engine")
Comprobar(c "${CARPETA}/tabla_con_reglas.txt" "${casi}")
if(c_codigo EQUAL 0)
  string(APPEND fallos "new and stale: the check passed\n")
endif()
Esperarlista("new" "${c_nuevas}" "tarvelo_store: store/a.cpp includes <QString>")
Esperarlista("stale" "${c_resueltas}" "tarvelo_store: links tarvelo_engine")

file(REMOVE_RECURSE "${CARPETA}")
if(NOT fallos STREQUAL "")
  message(FATAL_ERROR "${fallos}\nLast output:\n${c_salida}")
endif()
