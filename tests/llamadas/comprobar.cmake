# The check of what the compiled objects call, on its sample
# (tests/llamadas/muestra, compiled as tarvelo_llamadas_muestra):
#  - over every object it must name the calls that a reading of the sources
#    missed, one file for each kind: malo.cpp changes files (a call split
#    over two lines, std::filesystem, Boost, Qt, syscall(), an open that
#    creates, remove), mira.cpp looks at names (a macro's lstat, fstat,
#    access, Qt's QFileInfo, the inline tests of std::filesystem and Boost),
#    lista.cpp lists folders, lee.cpp reads (read, pread, fread, a stream's
#    file, QFile) and seeks, asks flags, copies and closes a descriptor,
#    vinculo.cpp follows links, libc.cpp reaches files by the C library's
#    other entry points (pathconf, dprintf, __open64, aio_*, fopencookie...,
#    and one no list names), qt.cpp by Qt's classes (QStorageInfo, QDir's
#    comparison, QFile), cadical.cpp by the solver's writers, and unavez.cpp
#    opens a second file where its allow-list entry lets it open one; it
#    must name the allow-list's entries that no object needs, nothing of the
#    good objects, and fail. Each of those
#    calls must be named; the bad objects may show more (what a stream or an
#    iterator calls inside differs with the optimisation);
#  - without the bad objects and those entries it passes: the seam's calls,
#    the allowed ones, and the sample's free calls (tests/llamadas/
#    libres.txt: members named like system calls, a path's own parts) are
#    let be;
#  - with a seam that calls nothing of its list (bueno.cpp, costura.cpp
#    left out) it fails: nm saw nothing.
#   cmake -DFUENTE=<source> -DBINARIO=<build> -DOBJETOS=<file> [-DNM=<nm>] [-DOBJDUMP=<objdump>]
#         -P tests/llamadas/comprobar.cmake
cmake_minimum_required(VERSION 3.25)
set(muestra "tests/llamadas/muestra")
set(permitidas "${FUENTE}/tests/llamadas/permitidas.txt")
set(libres "${FUENTE}/tests/llamadas/libres.txt")
# The lists it writes go to a folder of its own in the temporary folder,
# removed whatever the outcome.
if(DEFINED ENV{TMPDIR} AND IS_ABSOLUTE "$ENV{TMPDIR}")
  set(temporal "$ENV{TMPDIR}")
else()
  set(temporal "/tmp")
endif()
string(RANDOM LENGTH 12 azar)
set(listas "${temporal}/tarvelo-prueba-llamadas-${azar}")
file(MAKE_DIRECTORY "${listas}")
function(fallar texto)
  file(REMOVE_RECURSE "${listas}")
  message(FATAL_ERROR "${texto}")
endfunction()

function(comprobar objetos costura lista resultado salida)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DOBJETOS=${objetos} -DBINARIO=${BINARIO} -DCOSTURA=${costura}
      -DPERMITIDAS=${lista} -DLIBRES=${libres} -DNM=${NM} -DOBJDUMP=${OBJDUMP}
      -P ${FUENTE}/scripts/llamadas.cmake
    RESULT_VARIABLE r ERROR_VARIABLE s OUTPUT_VARIABLE s)
  set(${resultado} "${r}" PARENT_SCOPE)
  set(${salida} "${s}" PARENT_SCOPE)
endfunction()

comprobar("${OBJETOS}" "${muestra}/costura.cpp" "${permitidas}" resultado salida)
string(REGEX MATCHALL "(${muestra}/[a-z]+\\.cpp: [^\n]+|permitida sin uso: [^\n]+)" nombradas "${salida}")
set(esperadas
  # Changes.
  "${muestra}/malo.cpp: QFile::remove"
  "${muestra}/malo.cpp: boost::filesystem::detail::rename"
  "${muestra}/malo.cpp: open"
  "${muestra}/malo.cpp: remove"
  "${muestra}/malo.cpp: std::filesystem::remove"
  "${muestra}/malo.cpp: syscall"
  "${muestra}/malo.cpp: unlink"
  # Looks.
  "${muestra}/mira.cpp: lstat"
  "${muestra}/mira.cpp: fstat"
  "${muestra}/mira.cpp: access"
  "${muestra}/mira.cpp: QFileInfo::exists"
  "${muestra}/mira.cpp: QFileInfo::isDir"
  "${muestra}/mira.cpp: std::filesystem::status"
  "${muestra}/mira.cpp: std::filesystem::file_size"
  "${muestra}/mira.cpp: boost::filesystem::detail::status"
  # Lists.
  "${muestra}/lista.cpp: opendir"
  "${muestra}/lista.cpp: readdir"
  "${muestra}/lista.cpp: closedir"
  "${muestra}/lista.cpp: std::filesystem::__cxx11::directory_iterator::directory_iterator"
  "${muestra}/lista.cpp: boost::filesystem::detail::directory_iterator_construct"
  "${muestra}/lista.cpp: QDirIterator::QDirIterator"
  "${muestra}/lista.cpp: QDir::entryList"
  # Reads, and what is done with a descriptor.
  "${muestra}/lee.cpp: read"
  "${muestra}/lee.cpp: pread"
  "${muestra}/lee.cpp: fread"
  "${muestra}/lee.cpp: std::basic_filebuf<char, std::char_traits<char> >::open"
  "${muestra}/lee.cpp: QFile::QFile"
  "${muestra}/lee.cpp: lseek"
  "${muestra}/lee.cpp: fcntl"
  "${muestra}/lee.cpp: dup"
  "${muestra}/lee.cpp: close"
  # Links.
  "${muestra}/vinculo.cpp: readlink"
  "${muestra}/vinculo.cpp: realpath"
  "${muestra}/vinculo.cpp: std::filesystem::read_symlink"
  "${muestra}/vinculo.cpp: std::filesystem::canonical"
  "${muestra}/vinculo.cpp: boost::filesystem::detail::read_symlink"
  "${muestra}/vinculo.cpp: QFileInfo::symLinkTarget"
  # The C library's other entry points, and one in no list.
  "${muestra}/libc.cpp: pathconf"
  "${muestra}/libc.cpp: dprintf"
  "${muestra}/libc.cpp: vdprintf"
  "${muestra}/libc.cpp: __open64"
  "${muestra}/libc.cpp: __read"
  "${muestra}/libc.cpp: __write"
  "${muestra}/libc.cpp: aio_write"
  "${muestra}/libc.cpp: getdirentries"
  "${muestra}/libc.cpp: posix_spawn_file_actions_addopen"
  "${muestra}/libc.cpp: fopencookie"
  "${muestra}/libc.cpp: quotactl"
  # Qt's classes.
  "${muestra}/qt.cpp: QStorageInfo::QStorageInfo"
  "${muestra}/qt.cpp: QStorageInfo::bytesAvailable"
  "${muestra}/qt.cpp: QDir::operator=="
  "${muestra}/qt.cpp: QFile::QFile"
  "${muestra}/qt.cpp: QFile::open"
  # CaDiCaL's writers.
  "${muestra}/cadical.cpp: CaDiCaL::Solver::write_dimacs"
  "${muestra}/cadical.cpp: CaDiCaL::Solver::trace_proof"
  # A second open where one is allowed.
  "${muestra}/unavez.cpp: open, en 2 lugares (permitida en 1)")
set(sinuso
  "permitida sin uso: ${muestra}/bueno.cpp | lstat"
  "permitida sin uso: ${muestra}/bueno.cpp | unlink")
set(malos "malo|mira|lista|lee|vinculo|libc|qt|cadical|unavez")
set(faltan "")
foreach(e IN LISTS esperadas sinuso)
  if(NOT e IN_LIST nombradas)
    list(APPEND faltan "${e}")
  endif()
endforeach()
set(demas "")
foreach(n IN LISTS nombradas)
  if(NOT n MATCHES "^${muestra}/(${malos})\\.cpp: " AND NOT n IN_LIST sinuso)
    list(APPEND demas "${n}")
  endif()
endforeach()
if(resultado EQUAL 0 OR faltan OR demas)
  string(REPLACE ";" "\n" faltan "${faltan}")
  string(REPLACE ";" "\n" demas "${demas}")
  fallar("se esperaba un fallo que nombrara, entre otras,\n${faltan}\ny no\n${demas}\nsalio ${resultado}:\n${salida}")
endif()

file(STRINGS "${OBJETOS}" objetos)
list(FILTER objetos EXCLUDE REGEX "/(${malos})\\.cpp\\.o$")
string(REPLACE ";" "\n" lista "${objetos}")
file(WRITE "${listas}/muestra-sin-malo.txt" "${lista}\n")
file(STRINGS "${permitidas}" lineas REGEX "permitida\\.cpp")
string(REPLACE ";" "\n" lineas "${lineas}")
file(WRITE "${listas}/muestra-permitidas.txt" "${lineas}\n")
comprobar("${listas}/muestra-sin-malo.txt" "${muestra}/costura.cpp"
  "${listas}/muestra-permitidas.txt" resultado salida)
if(NOT resultado EQUAL 0)
  fallar("sin los objetos malos se esperaba que pasara; salio ${resultado}:\n${salida}")
endif()

list(FILTER objetos EXCLUDE REGEX "/costura\\.cpp\\.o$")
string(REPLACE ";" "\n" lista "${objetos}")
file(WRITE "${listas}/muestra-sin-costura.txt" "${lista}\n")
comprobar("${listas}/muestra-sin-costura.txt" "${muestra}/bueno.cpp"
  "${listas}/muestra-permitidas.txt" resultado salida)
if(resultado EQUAL 0 OR NOT salida MATCHES "${muestra}/bueno.cpp no muestra ninguna llamada de la lista")
  fallar("con una costura que no llama a nada se esperaba un fallo; salio ${resultado}:\n${salida}")
endif()
file(REMOVE_RECURSE "${listas}")
