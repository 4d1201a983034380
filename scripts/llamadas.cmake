# The check that every system call on a file or a folder of the program's
# goes through durable/sistema.cpp, where a test sees it, fails it, shortens
# it or stops the run at it: not only what changes a file (open, write,
# sync, move, remove, mode) but what looks at one (the stat family, access),
# lists a folder, reads, follows a link, seeks, asks or sets a descriptor's
# flags, duplicates or closes one. It reads what the compiled objects call
# (their undefined symbols, `nm -u`, C++ names demangled), not the sources:
# however a call is spelt (split over lines, through a macro, a template,
# std::filesystem, Boost, Qt or syscall()), the object names what it calls.
# Each call refused below that an object makes is printed as
#   source: call
# and fails the check, unless the allow-list names that object and that call
# (with its reason). An entry of the list that no object needs fails it too,
# so the list only holds what is true. The seam's own object is not judged,
# but must show calls of the list: the proof that nm reads these objects.
#
#   cmake -DOBJETOS=<file> -DBINARIO=<build folder> -DCOSTURA=<source>
#         -DPERMITIDAS=<allow-list> [-DNM=<nm>] -P scripts/llamadas.cmake
# OBJETOS lists the object files, one a line; an object is named by its
# source, its path under BINARIO without "CMakeFiles/<target>.dir/" and ".o".
cmake_minimum_required(VERSION 3.25)
if(NOT NM)
  find_program(NM nm REQUIRED)
endif()

# --- What is refused ------------------------------------------------------
# A C library call, by its exact symbol: every name glibc gives it (the
# *64 ones, the __*_chk ones a fortified build calls, the old __xstat
# family), since an object names whichever its headers chose. open is
# refused whatever its flags, which no symbol shows: an open that only reads
# goes through sistema::Abrir too, which counts only the ones that may create
# or cut. So does what a shell or a raw system call could do in its place.
set(rechazadas_c
  # Open, make.
  open open64 openat openat64 __open_2 __open64_2 __openat_2 __openat64_2 creat creat64
  open_by_handle_at name_to_handle_at
  fopen fopen64 freopen freopen64 fdopen tmpfile tmpfile64
  mkstemp mkstemp64 mkostemp mkostemp64 mkstemps mkstemps64 mkostemps mkostemps64 mkdtemp
  mkdir mkdirat mknod mknodat mkfifo mkfifoat
  # Write, sync, cut.
  write writev pwrite pwrite64 pwritev pwritev64 pwritev2 pwritev64v2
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
  # List a folder.
  opendir fdopendir readdir readdir64 readdir_r readdir64_r rewinddir seekdir telldir closedir
  scandir scandir64 scandirat scandirat64 getdents getdents64
  nftw nftw64 ftw ftw64 glob glob64
  fts_open fts_read fts_children fts_close fts64_open fts64_read fts64_children fts64_close
  # Read, from a descriptor or a stream (no FILE of ours can be had without
  # fopen or fdopen, refused above, but its reads are refused all the same).
  read readv pread pread64 preadv preadv64 preadv2 preadv64v2 readahead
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
  dup dup2 dup3 close close_range closefrom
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
  "^QDir::operator\\[\\]\\("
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

# The name a symbol is allowed by: up to its arguments.
function(nombre_de simbolo resultado)
  string(FIND "${simbolo}" "(" parentesis)
  if(parentesis GREATER 0)
    string(SUBSTRING "${simbolo}" 0 ${parentesis} simbolo)
  endif()
  set(${resultado} "${simbolo}" PARENT_SCOPE)
endfunction()

function(es_rechazada simbolo resultado)
  set(${resultado} FALSE PARENT_SCOPE)
  if(simbolo IN_LIST rechazadas_c)
    set(${resultado} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(patron IN LISTS rechazadas_cxx)
    if(simbolo MATCHES "${patron}")
      set(${resultado} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# --- The allow-list: "source | call | why", one a line ------------------------
set(permitidas "")
file(STRINGS "${PERMITIDAS}" lineas ENCODING UTF-8)
foreach(linea IN LISTS lineas)
  if(linea MATCHES "^[ ]*(#|$)")
    continue()
  endif()
  if(NOT linea MATCHES "^([^ |]+) [|] ([^|]+) [|] .+[^ ]")
    message(FATAL_ERROR "${PERMITIDAS}: se esperaba \"fuente | llamada | motivo\": ${linea}")
  endif()
  string(STRIP "${CMAKE_MATCH_2}" llamada)
  list(APPEND permitidas "${CMAKE_MATCH_1}|${llamada}")
endforeach()

# --- The objects and what they call -----------------------------------------
file(STRINGS "${OBJETOS}" objetos)
list(REMOVE_DUPLICATES objetos)
set(nombres "")
foreach(objeto IN LISTS objetos)
  if(NOT EXISTS "${objeto}")
    message(FATAL_ERROR "falta ${objeto}: la comprobación mira lo compilado (cmake --build primero)")
  endif()
endforeach()
execute_process(COMMAND "${NM}" -u -C -A ${objetos}
  RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE errores)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "${NM} falló (${resultado}):\n${errores}")
endif()
string(REPLACE ";" "\\;" salida "${salida}")
string(REPLACE "\n" ";" salida "${salida}")

set(halladas "")
set(usadas "")
set(encostura FALSE)
foreach(linea IN LISTS salida)
  if(NOT linea MATCHES "^(.+\\.o):[ ]+U (.+)$")
    continue()
  endif()
  set(simbolo "${CMAKE_MATCH_2}")
  file(RELATIVE_PATH fuente "${BINARIO}" "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "CMakeFiles/[^/]+\\.dir/(\\./)?" "" fuente "${fuente}")
  string(REGEX REPLACE "\\.o$" "" fuente "${fuente}")
  es_rechazada("${simbolo}" rechazada)
  if(NOT rechazada)
    continue()
  endif()
  if(fuente STREQUAL COSTURA)
    set(encostura TRUE)
    continue()
  endif()
  nombre_de("${simbolo}" nombre)
  if("${fuente}|${nombre}" IN_LIST permitidas)
    list(APPEND usadas "${fuente}|${nombre}")
  else()
    list(APPEND halladas "${fuente}: ${nombre}")
  endif()
endforeach()

set(rotas 0)
list(REMOVE_DUPLICATES halladas)
list(SORT halladas)
foreach(h IN LISTS halladas)
  message("${h}")
  math(EXPR rotas "${rotas} + 1")
endforeach()
foreach(p IN LISTS permitidas)
  if(NOT p IN_LIST usadas)
    string(REPLACE "|" " | " p "${p}")
    message("permitida sin uso: ${p}")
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
