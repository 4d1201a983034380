# The check that every system call on a file or a folder of the program's
# goes through durable/sistema.cpp, where a test sees it, fails it, shortens
# it or stops the run at it: not only what changes a file (open, write,
# sync, move, remove, mode) but what looks at one (the stat family, access),
# lists a folder, reads, follows a link, seeks, asks or sets a descriptor's
# flags, duplicates or closes one. It reads what the compiled objects call
# (their undefined symbols, `nm -u`, C++ names demangled), not the sources:
# however a call is spelt (split over lines, through a macro, a template,
# std::filesystem, Boost, Qt or syscall()), the object names what it calls.
#
# It lists what may be called, not only what may not: every function an
# object calls that no object of the program defines (the C library's, the
# C++ library's, Qt's, CaDiCaL's...) must be on the list of calls that touch
# no file (LIBRES, scripts/llamadas_libres.txt), and a name there is taken
# only if it is none of the known file calls below. So a file call nobody
# thought of (a C library entry point, a Qt class, a solver's writer) fails
# as unknown, whatever its name. Each call refused that an object makes is
# printed as
#   source: call
# and fails the check, unless the allow-list of exceptions names that object
# and that call (with how many places in it may call it, and its reason): a
# further place in that object that calls it fails too. An exception that no
# object needs fails it too, so the list only holds what is true. The seam's own object is not judged, but must show calls of
# the list: the proof that nm reads these objects.
#
#   cmake -DOBJETOS=<file> -DBINARIO=<build folder> -DCOSTURA=<source>
#         -DPERMITIDAS=<exceptions> -DLIBRES=<free calls> [-DNM=<nm>]
#         [-DOBJDUMP=<objdump>] -P scripts/llamadas.cmake
# OBJETOS lists the object files, one a line; an object is named by its
# source, its path under BINARIO without "CMakeFiles/<target>.dir/" and ".o".
cmake_minimum_required(VERSION 3.25)
if(NOT NM)
  find_program(NM nm REQUIRED)
endif()
if(NOT OBJDUMP)
  find_program(OBJDUMP objdump REQUIRED)
endif()

# --- The known file calls -------------------------------------------------
# Refused even where the list of free calls would take them (only an
# exception of an object lets one be). A C library call, by its exact symbol: every name glibc gives it (the
# *64 ones, the __*_chk ones a fortified build calls, the old __xstat
# family), since an object names whichever its headers chose. open is
# refused whatever its flags, which no symbol shows: an open that only reads
# goes through sistema::Abrir too, which counts only the ones that may create
# or cut. So does what a shell or a raw system call could do in its place.
set(rechazadas_c
  # Open, make.
  open open64 openat openat64 __open_2 __open64_2 __openat_2 __openat64_2 creat creat64
  __open __open64 __openat __openat64 __libc_open __libc_open64 openat2
  open_by_handle_at name_to_handle_at
  fopen fopen64 freopen freopen64 fdopen tmpfile tmpfile64 fopencookie
  posix_spawn_file_actions_addopen posix_spawn_file_actions_adddup2
  posix_spawn_file_actions_addclose posix_spawn_file_actions_addchdir_np
  posix_spawn_file_actions_addfchdir_np posix_spawn_file_actions_addclosefrom_np
  mkstemp mkstemp64 mkostemp mkostemp64 mkstemps mkstemps64 mkostemps mkostemps64 mkdtemp
  mkdir mkdirat mknod mknodat mkfifo mkfifoat
  # Write, sync, cut.
  write writev pwrite pwrite64 pwritev pwritev64 pwritev2 pwritev64v2 __write __libc_write
  dprintf vdprintf __dprintf_chk __vdprintf_chk
  aio_read aio_read64 aio_write aio_write64 aio_fsync aio_fsync64 aio_cancel aio_cancel64
  aio_error aio_error64 aio_return aio_return64 aio_suspend aio_suspend64 lio_listio lio_listio64
  vmsplice tee
  sendfile sendfile64 copy_file_range splice
  truncate truncate64 ftruncate ftruncate64 fallocate fallocate64 posix_fallocate posix_fallocate64
  fsync fdatasync sync_file_range syncfs sync
  # Move, link, remove.
  rename renameat renameat2 link linkat symlink symlinkat
  unlink unlinkat remove rmdir
  # Mode, owner, times, extended attributes (ACLs among them), read or set.
  chmod fchmod fchmodat lchmod chown fchown lchown fchownat
  utime utimes futimes lutimes futimesat utimensat futimens
  setxattr lsetxattr fsetxattr removexattr lremovexattr fremovexattr
  getxattr lgetxattr fgetxattr listxattr llistxattr flistxattr
  acl_get_file acl_get_fd acl_set_file acl_set_fd acl_delete_def_file
  acl_extended_file acl_extended_file_nofollow acl_extended_fd
  # Look: the stat family and access.
  stat stat64 lstat lstat64 fstat fstat64 fstatat fstatat64 statx
  __xstat __xstat64 __lxstat __lxstat64 __fxstat __fxstat64 __fxstatat __fxstatat64
  statfs statfs64 fstatfs fstatfs64 statvfs statvfs64 fstatvfs fstatvfs64
  access faccessat euidaccess eaccess
  pathconf fpathconf
  # List a folder.
  opendir fdopendir readdir readdir64 readdir_r readdir64_r rewinddir seekdir telldir closedir
  scandir scandir64 scandirat scandirat64 getdents getdents64 getdirentries getdirentries64
  nftw nftw64 ftw ftw64 glob glob64
  fts_open fts_read fts_children fts_close fts64_open fts64_read fts64_children fts64_close
  # Read, from a descriptor or a stream (no FILE of ours can be had without
  # fopen or fdopen, refused above, but its reads are refused all the same).
  read readv pread pread64 preadv preadv64 preadv2 preadv64v2 readahead __read __libc_read
  __read_chk __pread_chk __pread64_chk
  fread fread_unlocked __fread_chk __fread_unlocked_chk fgets fgets_unlocked __fgets_chk
  __fgets_unlocked_chk fgetc fgetc_unlocked getc getc_unlocked _IO_getc getline getdelim __getdelim
  fscanf __isoc99_fscanf __isoc23_fscanf vfscanf __isoc99_vfscanf __isoc23_vfscanf
  fseek fseeko fseeko64 ftell ftello ftello64 rewind fgetpos fgetpos64 fsetpos fsetpos64 fclose
  mmap mmap64 posix_fadvise posix_fadvise64
  # Follow a link.
  readlink readlinkat realpath canonicalize_file_name __readlink_chk __readlinkat_chk __realpath_chk
  # A descriptor's offset, flags, lock, copies, end.
  lseek lseek64 llseek fcntl fcntl64 ioctl flock lockf lockf64
  dup dup2 dup3 close close_range closefrom __close
  # Watch a file, or run one.
  inotify_add_watch fanotify_mark
  execv execve execvp execvpe execl execle execlp fexecve posix_spawn posix_spawnp
  # The working folder changed.
  chdir fchdir chroot
  syscall system popen)
# A C++ call, by its demangled name (a regular expression on it).
set(archivos "(remove|remove_all|rename|create_directory|create_directories|create_hard_link|create_symlink|create_directory_symlink|copy|copy_file|copy_directory|copy_symlink|resize_file|permissions|last_write_time)")
set(miradas "(status|symlink_status|exists|is_block_file|is_character_file|is_directory|is_empty|is_fifo|is_other|is_regular_file|is_socket|is_symlink|file_size|hard_link_count|canonical|weakly_canonical|read_symlink|equivalent|space|temp_directory_path|proximate|relative)")
set(std_fs "^std::(experimental::)?filesystem::(v1::)?(__cxx11::)?")
set(rechazadas_cxx
  # std::filesystem: what changes, looks, lists or follows; a path's own
  # parts and the working folder's name (getcwd) are no file's.
  "${std_fs}${archivos}\\("
  "${std_fs}${miradas}\\("
  "${std_fs}current_path\\("
  "${std_fs}(recursive_)?directory_iterator::"
  "${std_fs}directory_entry::refresh\\("
  # Boost.Filesystem, the same; its inline tests (exists, is_directory)
  # call detail::status, its iterators detail::directory_iterator_*.
  "^boost::filesystem::(detail::)?${archivos}\\("
  "^boost::filesystem::(detail::)?${miradas}\\("
  "^boost::filesystem::(detail::)?current_path\\(boost::filesystem::path"
  "^boost::filesystem::(detail::)?(recursive_)?(directory_iterator|dir_itr)_[a-z_]+\\("
  "^boost::filesystem::(detail::)?(creation_time|initial_path)\\("
  "^boost::filesystem::directory_entry::(m_get_status|m_get_symlink_status|refresh_impl)\\("
  # Streams on a file, or on a descriptor past the seam.
  "^std::basic_(i|o|io)?fstream<"
  "^std::basic_filebuf<"
  "^std::__basic_file<"
  "^__gnu_cxx::stdio_(sync_)?filebuf<"
  "^boost::iostreams::(file_descriptor(_source|_sink)?|mapped_file(_source|_sink)?|detail::(file_descriptor|mapped_file)_impl)::"
  # Qt: a file constructed or opened (its mode is no symbol), looked at,
  # listed, removed, moved, cut; folders made, removed or listed; files Qt
  # reads or writes itself for us (pictures, settings, translations, the
  # file dialogs' folders, the paths it looks up).
  "^QFile::(QFile|open|setFileName|exists|size|permissions|symLinkTarget|remove|rename|copy|link|resize|setPermissions|setFileTime|moveToTrash)\\("
  "^QFileDevice::(resize|setPermissions|setFileTime|fileTime|permissions|map)\\("
  "^QFileInfo::(exists|refresh|stat|size|isFile|isDir|isSymLink|isSymbolicLink|isJunction|isAlias|isShortcut|isBundle|isReadable|isWritable|isExecutable|isHidden|isRoot|canonicalFilePath|canonicalPath|symLinkTarget|readSymLink|junctionTarget|lastModified|lastRead|birthTime|metadataChangeTime|fileTime|permission|permissions|owner|ownerId|group|groupId)\\("
  "^QDir::(exists|entryList|entryInfoList|count|isEmpty|isReadable|canonicalPath|cd|cdUp|refresh|setCurrent|mkdir|mkpath|rmdir|rmpath|remove|rename|removeRecursively)\\("
  "^QDir::operator(\\[\\]|==|!=)\\("
  "^QStorageInfo::"
  "^QLocalSocket::(connectToServer|setServerName)\\("
  "^QDesktopServices::openUrl\\("
  "^(QDirIterator|QFileSystemModel|QFileSystemWatcher|QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QImageReader|QImageWriter|QMovie|QPdfWriter|QTextDocumentWriter)::"
  "^QFileDialog::(QFileDialog|getOpenFileName|getOpenFileNames|getOpenFileUrl|getOpenFileUrls|getSaveFileName|getSaveFileUrl|getExistingDirectory|getExistingDirectoryUrl|getOpenFileContent|saveFileContent)\\("
  "^QSettings::QSettings\\("
  "^(QImage|QPixmap|QPicture)::(save|load)\\("
  "^(QImage::QImage|QPixmap::QPixmap|QIcon::QIcon)\\(QString const&"
  "^QIcon::addFile\\("
  "^QFontDatabase::addApplicationFont\\("
  "^QMimeDatabase::mimeTypeForFile\\("
  "^QTranslator::load\\("
  "^(QLibrary|QPluginLoader)::(QLibrary|QPluginLoader|load|setFileName)\\("
  "^QStandardPaths::(locate|locateAll|findExecutable|writableLocation)\\("
  "^QPrinter::setOutputFileName\\("
  "^QProcess::setStandard(Input|Output|Error)File\\("
  "^QLocalServer::(listen|removeServer)\\(")


# The calls of CaDiCaL's that read or write a file: known all the same,
# though the list of free calls names only the solver's calls the program
# makes.
list(APPEND rechazadas_cxx
  "^CaDiCaL::Solver::(read_dimacs|read_solution|write_dimacs|write_extension|trace_proof|close_proof_trace|flush_proof_trace|trace_api_calls|write)\\(")

# What no check of the list of free calls needs: data of a class (its type
# information, its table of virtual members), not a call; and what the
# sanitizer builds add to every object, their runtime's hooks.
function(es_dato simbolo resultado)
  if(simbolo MATCHES "^(typeinfo for|typeinfo name for|vtable for|VTT for|construction vtable for|guard variable for) "
      OR simbolo MATCHES "^__(asan|ubsan|tsan|lsan|msan|sanitizer|sancov)_")
    set(${resultado} TRUE PARENT_SCOPE)
  else()
    set(${resultado} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The name a symbol is allowed by: up to its arguments, a thunk by the
# member it leads to.
function(nombre_de simbolo resultado)
  string(REGEX REPLACE "^(non-)?virtual thunk to " "" simbolo "${simbolo}")
  string(FIND "${simbolo}" "(" parentesis)
  if(parentesis GREATER 0)
    string(SUBSTRING "${simbolo}" 0 ${parentesis} simbolo)
  endif()
  set(${resultado} "${simbolo}" PARENT_SCOPE)
endfunction()

# Whether a name is one of the list named `exactas` or matches a regular
# expression of the list named `patrones`.
function(en_lista nombre exactas patrones resultado)
  set(${resultado} FALSE PARENT_SCOPE)
  if(nombre IN_LIST ${exactas})
    set(${resultado} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(patron IN LISTS ${patrones})
    if(nombre MATCHES "${patron}")
      set(${resultado} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The entries of a list, one a line, blank lines and "#" comments aside;
# each must match `patron` (its form told as `forma` when one does not).
# Only what is before the reason counts, so a ";" in one is no matter.
function(leer_lista archivo patron forma resultado)
  set(entradas "")
  file(STRINGS "${archivo}" lineas ENCODING UTF-8)
  foreach(linea IN LISTS lineas)
    if(linea MATCHES "^[ ]*(#|$)")
      continue()
    endif()
    if(NOT linea MATCHES "${patron}")
      message(FATAL_ERROR "${archivo}: se esperaba \"${forma}\": ${linea}")
    endif()
    string(REPLACE ";" "," linea "${linea}")
    list(APPEND entradas "${linea}")
  endforeach()
  set(${resultado} "${entradas}" PARENT_SCOPE)
endfunction()

# --- The free calls: "call | why", one a line -------------------------------
# A call is a name (up to its arguments), or the start of names ending in
# "*" (a class's members, "QWidget::*").
set(libres_exactas "")
set(libres_prefijos "")
leer_lista("${LIBRES}" "^([^|]*[^ |]) [|] .*[^ ]" "llamada | motivo" entradas)
foreach(linea IN LISTS entradas)
  string(REGEX MATCH "^[^|]*[^ |]" llamada "${linea}")
  if(llamada MATCHES "^(.+)[*]$")
    string(REGEX REPLACE "([][+.*()^$?|\\{}])" "\\\\\\1" prefijo "${CMAKE_MATCH_1}")
    list(APPEND libres_prefijos "^${prefijo}")
  else()
    list(APPEND libres_exactas "${llamada}")
  endif()
endforeach()

# --- The exceptions: "source | call | places | why", one a line --------------
# places: how many places in the object may call it (its call sites in the
# compiled object, its relocations outside debugging information; an
# inlined function counts once for each place it was inlined into).
set(permitidas "")
set(forma "^([^ |]+) [|] ([^|]+) [|] ([1-9][0-9]*) [|] .+[^ ]")
leer_lista("${PERMITIDAS}" "${forma}" "fuente | llamada | lugares | motivo" entradas)
foreach(linea IN LISTS entradas)
  string(REGEX MATCH "${forma}" linea "${linea}")
  string(STRIP "${CMAKE_MATCH_2}" llamada)
  list(APPEND permitidas "${CMAKE_MATCH_1}|${llamada}")
  set("lugares_${CMAKE_MATCH_1}|${llamada}" "${CMAKE_MATCH_3}")
endforeach()

# --- The objects and what they call -----------------------------------------
file(STRINGS "${OBJETOS}" objetos)
list(REMOVE_DUPLICATES objetos)
foreach(objeto IN LISTS objetos)
  if(NOT EXISTS "${objeto}")
    message(FATAL_ERROR "falta ${objeto}: la comprobación mira lo compilado (cmake --build primero)")
  endif()
endforeach()
# What a tool prints, as a list of its lines; a tool that fails stops the
# check. The command follows the result's name.
function(salida_de resultado)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE r OUTPUT_VARIABLE s ERROR_VARIABLE errores)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${ARGV1} falló (${r}):\n${errores}")
  endif()
  string(REPLACE ";" "\\;" s "${s}")
  string(REPLACE "\n" ";" s "${s}")
  set(${resultado} "${s}" PARENT_SCOPE)
endfunction()

# What the program's objects define themselves: a call of one object to
# another's is judged where it is defined, by what that one calls.
salida_de(definidas "${NM}" --defined-only -C -A ${objetos})
set(propias "\n")
foreach(linea IN LISTS definidas)
  if(linea MATCHES "^.+\\.o:[0-9a-f]* [A-Za-z] (.+)$")
    string(APPEND propias "${CMAKE_MATCH_1}\n")
  endif()
endforeach()

function(fuente_de objeto resultado)
  file(RELATIVE_PATH fuente "${BINARIO}" "${objeto}")
  string(REGEX REPLACE "CMakeFiles/[^/]+\\.dir/(\\./)?" "" fuente "${fuente}")
  string(REGEX REPLACE "\\.o$" "" fuente "${fuente}")
  set(${resultado} "${fuente}" PARENT_SCOPE)
endfunction()

# Judges a symbol, once: juicio_<key> is whether it is let be (free, the
# program's own, or data), nombre_<key>
# the name it is allowed by (a macro, so that both stay for the next one).
macro(juzgar simbolo)
  string(MD5 clave "${simbolo}")
  if(NOT DEFINED "juicio_${clave}")
    nombre_de("${simbolo}" juzgado_nombre)
    en_lista("${simbolo}" rechazadas_c rechazadas_cxx juzgado_rechazada)
    if(NOT juzgado_rechazada)
      en_lista("${juzgado_nombre}" rechazadas_c rechazadas_cxx juzgado_rechazada)
    endif()
    set(juzgado_libre FALSE)
    if(NOT juzgado_rechazada)
      en_lista("${juzgado_nombre}" libres_exactas libres_prefijos juzgado_libre)
    endif()
    # What an object of the program defines is judged there; data is no call.
    string(FIND "${propias}" "\n${simbolo}\n" juzgado_propia)
    es_dato("${simbolo}" juzgado_dato)
    if(NOT juzgado_propia EQUAL -1 OR juzgado_dato)
      set(juzgado_libre TRUE)
    endif()
    set("juicio_${clave}" "${juzgado_libre}")
    set("nombre_${clave}" "${juzgado_nombre}")
  endif()
endmacro()

salida_de(salida "${NM}" -u -C -A ${objetos})
set(halladas "")
set(usadas "")
set(encostura FALSE)
foreach(linea IN LISTS salida)
  if(NOT linea MATCHES "^(.+\\.o):[ ]+[Uw] (.+)$")
    continue()
  endif()
  set(objeto "${CMAKE_MATCH_1}")
  set(simbolo "${CMAKE_MATCH_2}")
  juzgar("${simbolo}")
  if(juicio_${clave})
    continue()
  endif()
  fuente_de("${objeto}" fuente)
  if(fuente STREQUAL COSTURA)
    set(encostura TRUE)
    continue()
  endif()
  set(nombre "${nombre_${clave}}")
  if("${fuente}|${nombre}" IN_LIST permitidas)
    list(APPEND usadas "${fuente}|${nombre}")
    set("objeto_${fuente}" "${objeto}")
  else()
    list(APPEND halladas "${fuente}: ${nombre}")
  endif()
endforeach()

# The places that call an exception's call in its object: the relocations
# of its code and data that name a symbol of that name the check refuses
# (not a free overload of the same name).
function(lugares objeto nombre resultado)
  get_property(s GLOBAL PROPERTY "reubicaciones_${objeto}")
  if(NOT s)
    # Only the sections of code and data are read: the debugging
    # information's relocations are many and name no call.
    salida_de(secciones "${OBJDUMP}" -h "${objeto}")
    set(elegidas "")
    foreach(seccion IN LISTS secciones)
      if(NOT seccion MATCHES "^ +[0-9]+ ([^ ]+)")
        continue()
      endif()
      set(nombre_de_seccion "${CMAKE_MATCH_1}")
      if(NOT nombre_de_seccion MATCHES "^\\.(debug|eh_frame|comment|note|group)")
        list(APPEND elegidas -j "${nombre_de_seccion}")
      endif()
    endforeach()
    salida_de(s "${OBJDUMP}" -r -C ${elegidas} "${objeto}")
    set_property(GLOBAL PROPERTY "reubicaciones_${objeto}" "${s}")
  endif()
  set(n 0)
  foreach(linea IN LISTS s)
    if(linea MATCHES "^[0-9a-f]+ [A-Z0-9_]+ +(.+)$")
      string(REGEX REPLACE "[-+]0x[0-9a-f]+$" "" destino "${CMAKE_MATCH_1}")
      juzgar("${destino}")
      if(NOT juicio_${clave} AND nombre_${clave} STREQUAL nombre)
        math(EXPR n "${n} + 1")
      endif()
    endif()
  endforeach()
  set(${resultado} ${n} PARENT_SCOPE)
endfunction()

set(rotas 0)
list(REMOVE_DUPLICATES halladas)
list(SORT halladas)
foreach(h IN LISTS halladas)
  message("${h}")
  math(EXPR rotas "${rotas} + 1")
endforeach()
if(halladas)
  message("(ni pasan por ${COSTURA}, ni están en ${LIBRES} como llamadas que no tocan archivos, ni en ${PERMITIDAS})")
endif()
list(REMOVE_DUPLICATES usadas)
foreach(p IN LISTS permitidas)
  string(REPLACE "|" " | " legible "${p}")
  if(NOT p IN_LIST usadas)
    message("permitida sin uso: ${legible}")
    math(EXPR rotas "${rotas} + 1")
    continue()
  endif()
  string(REGEX MATCH "^[^|]+" fuente "${p}")
  string(REGEX REPLACE "^[^|]+[|]" "" nombre "${p}")
  lugares("${objeto_${fuente}}" "${nombre}" n)
  set(maximo "${lugares_${p}}")
  # Fewer places is no failure: a build that inlines less (a debug build)
  # calls from fewer places what an optimised one inlined into several.
  if(n GREATER maximo)
    message("${fuente}: ${nombre}, en ${n} lugares (permitida en ${maximo})")
    math(EXPR rotas "${rotas} + 1")
  endif()
endforeach()
if(NOT encostura)
  message("${COSTURA} no muestra ninguna llamada de la lista: nm no ve lo que llaman los objetos")
  math(EXPR rotas "${rotas} + 1")
endif()
if(rotas GREATER 0)
  message(FATAL_ERROR "${rotas} fallos: llamadas a archivos sin pasar por ${COSTURA}")
endif()
list(LENGTH objetos cuantos)
message("${cuantos} objetos: todas sus llamadas a archivos pasan por ${COSTURA}")
