# The dependency check: for every library target, the project headers its
# sources include (following headers through), and every include or link that
# breaks the folder rules below. Each break is printed as
#   target: file includes header
#   target: links other-target
#   target: compiles file, outside folder/
# and fails the check unless it is in the known list further down.
#
#   cmake -P scripts/dependencias.cmake <build folder>     (after configuring it)
#   ctest --test-dir <build folder> -R '^Dependencias$' -V   (the same, as a test)
#
# The build writes what each target compiles and links into
# <build>/dependencias.txt (cmake/Dependencias.cmake), so the check always sees
# the CMakeLists as they are.
cmake_minimum_required(VERSION 3.25)

# ---------------------------------------------------------------------------
# The rules. A target's rule is regla_<target> if there is one, else
# regla_<folder> for the top-level folder it lies in. A rule lists what that
# target's files may include: folders ("store/"), single headers
# ("platform/dialogos.h"), or "*" for anything; QT allows Qt headers and
# linking Qt. A target's files all lie in its folder. It may link another of
# the project's targets when it may include something of that target's folder,
# and nothing that brings Qt unless it has QT.

# Plain layers: no Qt, no window, no app/.
# What keeps files whole knows no format of ours: only the system.
set(regla_durable "durable/")
set(regla_store "store/;durable/")
set(regla_engine "engine/;store/")
# The set commands talk to the user through the dialog service's interface.
set(regla_sets "sets/;store/;durable/;platform/dialogos.h")
# Data entry uses the engine's fit checks.
set(regla_entry "entry/;store/;durable/;engine/entraconsiderandobmax.h;engine/suficienteshorasdisponibles.h")
set(regla_export "export/;store/;durable/;viewercore/")
# Printing draws on the layer's printer interface and shows nothing itself.
set(regla_print "print/;store/;viewercore/;platform/dialogos.h;platform/impresora.h")
# The viewer's plain core, under printing, the pages and the viewer's form;
# its message boxes are values of the dialog service's interface.
set(regla_viewercore "viewercore/;store/;durable/;platform/dialogos.h")
# The complete search: the engine's score and run state, the records; the
# solver is a system library.
set(regla_completa "completa/;engine/;store/")
# The reference engine and the timetable checker that tests and bench use.
set(regla_referencia "referencia/;engine/;store/")

# The layer over Qt knows no file format of ours: only the project's error
# type and text conversions from store/.
set(regla_platform "QT;platform/;store/errores.h;store/texto.h")
# The layer's plain part (the dialog service's interface), which plain layers link.
set(regla_tarvelo_platform_core "platform/;store/errores.h;store/texto.h")

# Forms and what needs Qt.
set(regla_viewer "QT;viewer/;viewercore/;store/;platform/;resources/;print/;export/")
set(regla_resources "QT;resources/")
set(regla_app "QT;*")
set(regla_tests "QT;*")
set(regla_bench "QT;*")

# ---------------------------------------------------------------------------
# Known breaks, each line exactly as the check prints it. A line that no
# longer happens fails the check too, so the list only ever shrinks. None now.
set(conocidas)

# The check's own tests check another tree (RAIZ) and give their own list
# (CONOCIDAS, a file of lines).
if(DEFINED CONOCIDAS)
  file(STRINGS "${CONOCIDAS}" conocidas)
endif()

# ---------------------------------------------------------------------------
if(NOT DEFINED TABLA)
  if(CMAKE_ARGC GREATER 3)
    set(TABLA "${CMAKE_ARGV3}/dependencias.txt")
  else()
    message(FATAL_ERROR "usage: cmake -P scripts/dependencias.cmake <build folder>")
  endif()
endif()
if(NOT EXISTS "${TABLA}")
  message(FATAL_ERROR "${TABLA} is missing: configure the build folder first")
endif()
if(NOT DEFINED RAIZ)
  cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH RAIZ)
endif()

include("${CMAKE_CURRENT_LIST_DIR}/dependencias_recorrido.cmake")

# The table: targets in order, each with its folder, sources and links.
set(objetivos "")
file(STRINGS "${TABLA}" lineas)
foreach(linea IN LISTS lineas)
  string(REPLACE "\t" ";" campos "${linea}")
  list(GET campos 0 o)
  list(GET campos 1 clase)
  list(GET campos 2 valor)
  if(clase STREQUAL "carpeta")
    list(APPEND objetivos ${o})
    string(REGEX REPLACE "/.*" "" valor "${valor}")
    set(carpeta_${o} "${valor}")
  else()
    list(APPEND ${clase}_${o} "${valor}")
  endif()
endforeach()

set(violaciones "")
set(sinregla "")
foreach(o IN LISTS objetivos)
  if(DEFINED regla_${o})
    set(regla "${regla_${o}}")
  elseif(DEFINED regla_${carpeta_${o}})
    set(regla "${regla_${carpeta_${o}}}")
  else()
    list(APPEND sinregla "${o} (folder ${carpeta_${o}}/)")
    continue()
  endif()
  set(ajenas "")
  # Each source under its target's rule; one outside the target's folder is a
  # break of its own, and its includes answer to the rule of its folder.
  foreach(f IN LISTS fuente_${o})
    string(REGEX REPLACE "/.*" "" carpeta "${f}")
    if(carpeta STREQUAL carpeta_${o})
      list(APPEND propias_${o} "${f}")
    else()
      list(APPEND violaciones "${o}: compiles ${f}, outside ${carpeta_${o}}/")
      list(APPEND extranas_${o}_${carpeta} "${f}")
      list(APPEND carpetas_extranas_${o} "${carpeta}")
    endif()
  endforeach()
  if(DEFINED propias_${o})
    Recorrer("${o}" "${regla}" "${propias_${o}}")
  endif()
  if(DEFINED carpetas_extranas_${o})
    list(REMOVE_DUPLICATES carpetas_extranas_${o})
    foreach(carpeta IN LISTS carpetas_extranas_${o})
      if(DEFINED regla_${carpeta})
        Recorrer("${o}" "${regla_${carpeta}}" "${extranas_${o}_${carpeta}}")
      else()
        list(APPEND sinregla "${o} (folder ${carpeta}/)")
      endif()
    endforeach()
  endif()
  # Links: another of our targets only where its folder may be included from,
  # and Qt (directly or through it) only with QT.
  foreach(e IN LISTS enlace_${o})
    if(e MATCHES "^Qt[0-9]*::")
      if(NOT "QT" IN_LIST regla)
        list(APPEND violaciones "${o}: links ${e}")
      endif()
    elseif(DEFINED carpeta_${e})
      Permitido("${regla}" "${carpeta_${e}}/" si)
      if(NOT si)
        list(APPEND violaciones "${o}: links ${e}")
      elseif(NOT "QT" IN_LIST regla)
        Traeqt("${e}" qt)
        if(qt)
          list(APPEND violaciones "${o}: links ${e}, which brings ${qt}")
        endif()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES ajenas)
  list(SORT ajenas)
  list(JOIN ajenas " " texto)
  if(texto STREQUAL "")
    set(texto "nothing outside ${carpeta_${o}}/")
  endif()
  message("${o} (${carpeta_${o}}/) includes: ${texto}")
endforeach()

Informar()
