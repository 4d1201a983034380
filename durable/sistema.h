#pragma once
// The one seam: every system call the program makes on a file or folder
// of its own (record, index, timetable, journal and set files, pages, the
// report, the data folder's work copies and hidden folders, a file the user
// saves to) goes through these functions, looks, lists and reads as much as
// writes, syncs, links, moves, modes, owners, attributes and removals, so
// that one place sees them all. The few calls made elsewhere are listed,
// each with its reason, in scripts/llamadas_permitidas.txt; the test
// Llamadas fails on any other. A test installs a watcher (Vigilante) that
// is told of each call before it runs and after: before, it may let the
// call run, make it fail with an errno (a disk that refuses), shorten a
// read or a write (a file that ends early, a disk that fills up half-way),
// or end the process right there (a kill at that very call); after, it
// learns what the call did (the power-cut test records every change from
// it). Without a watcher each is the bare call, or for the few that are
// more than one (a folder's sync opens, syncs and closes it) the calls its
// comment names.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace tarvelo::sistema {

// One call, as the watcher sees it: only the fields the call has are set.
// The pointers are the caller's and live only during the call.
struct Llamada {
  const char* nombre = "";        // "open", "read", "pwrite", "fsync-carpeta", "lstat"...
  // The call may change a file or a folder (an open that may create or cut
  // one; every write, sync, cut, move, link, removal and change of mode). A
  // kill test counts these; reads, stats and closes change nothing.
  bool cambia = false;
  const char* ruta = nullptr;     // open (with O_TMPFILE: the folder the file is made in), mkostemp and
                                  // mkdtemp (the name made), mkdir, rename, renameat2 and link (the
                                  // source), unlink, rmdir, chmod, fsync-carpeta, lstat, stat,
                                  // opendir, readlink, faccessat, realpath, pathconf; fgetxattr,
                                  // fsetxattr: the attribute
  const char* destino = nullptr;  // rename, renameat2, link, linkat: the new name
  int fd = -1;                    // the descriptor used (linkat: the file named); open and mkostemp: the one made
  int banderas = 0;               // open, mkostemp, fcntl F_SETFL; faccessat: the access asked; lseek: whence;
                                  // dup2: the descriptor made
  mode_t modo = 0;                // open, mkdir, chmod, fchmod
  uid_t propietario = uid_t(-1);  // fchown: the owner given (-1: the owner kept)
  gid_t grupo = gid_t(-1);        // fchown: the group given (-1: the group kept)
  const void* datos = nullptr;    // write, pwrite, fsetxattr: the bytes given
  std::size_t cantidad = 0;       // read, pread, write, pwrite, readlink, fgetxattr, fsetxattr,
                                  // flistxattr: how many
  off_t posicion = 0;             // pread, pwrite, lseek: where; ftruncate: the size
  long long resultado = 0;        // after: what the call gave, -1 when it failed (mkdtemp: 0 or -1)
  int error = 0;                  // after: its errno when it failed
};

class Vigilante {
 public:
  virtual ~Vigilante() = default;
  // Runs before the call. 0 lets it run; an errno makes it fail with that
  // errno without running; kOmitirsincronizacion (benchmarks only) skips a
  // sync as if it were made. It may lower `cantidad` of a read or a write:
  // the call then moves at most that many bytes, as a short one does.
  virtual int Antes(Llamada& llamada);
  // Runs after the call, or after its refusal, with `resultado` and `error`
  // set; errno is as the call left it, before and after.
  virtual void Despues(const Llamada& llamada);
};

// Installs the watcher (nullptr: none) and gives the one it replaces. A
// watcher may be called from any thread (the generation run writes its
// timetable from one).
Vigilante* Ponervigilante(Vigilante* vigilante);

// For benchmarks only: a watcher that gives this for a sync ("fdatasync",
// "fsync", "fsync-carpeta") skips it and reports success, as if the disk had
// made it durable, so that a bench can time an action with and without
// them. Given for any other call it fails it with EINVAL. Never for the
// program: what it skips is what a power cut then loses.
inline constexpr int kOmitirsincronizacion = -1;

// open(2). Only a regular file of ours should be opened for reading through
// es::Abrirarchivoregular, which never waits on a pipe. With O_TMPFILE the
// path is a folder and the file made there has no name until
// Enlazardescriptor gives it one.
int Abrir(const char* ruta, int banderas, mode_t modo = 0);
ssize_t Leer(int fd, void* destino, std::size_t cantidad);                       // read(2)
ssize_t Leeren(int fd, void* destino, std::size_t cantidad, off_t posicion);     // pread(2)
int Estado(int fd, struct stat* estado);                                         // fstat(2)
int Cerrar(int fd);                                                              // close(2)
int Duplicaren(int fd, int destino);                                             // dup2(2)
// Looks at a name: they change nothing, and a failure other than ENOENT
// says nothing of whether the entry is there.
int Mirar(const char* ruta, struct stat* estado);            // lstat(2): the entry itself, links not followed
int Mirarsiguiendo(const char* ruta, struct stat* estado);   // stat(2): where its links lead
off_t Posicionar(int fd, off_t posicion, int desde);         // lseek(2)
int Banderas(int fd);                                        // fcntl(2) F_GETFL
int Ponerbanderas(int fd, int banderas);                     // fcntl(2) F_SETFL
// A folder's names, as opendir(3), readdir(3) and closedir(3): each entry
// is one call a watcher may fail. Leercarpeta gives nullptr at the end with
// errno 0, or on a failure with errno set.
DIR* Abrircarpeta(const char* ruta);
dirent* Leercarpeta(DIR* carpeta);
int Cerrarcarpeta(DIR* carpeta);
ssize_t Leervinculo(const char* ruta, char* destino, std::size_t cantidad);  // readlink(2)
// faccessat(2) with AT_EACCESS: whether this process may, as the system
// judges it (ACLs and read-only mounts weighed).
int Acceso(const char* ruta, int modo);
// realpath(3): the path with every link resolved, malloc'd; nullptr with errno.
char* Rutareal(const char* ruta);
// pathconf(3) _PC_NAME_MAX: the longest name, in bytes, a folder takes;
// -1 with errno 0 where the system sets no limit, -1 with errno on a failure.
long Largodenombre(const char* carpeta);
// An extended attribute of an open file (the access ACL is one):
// fgetxattr(2) and fsetxattr(2).
ssize_t Leeratributo(int fd, const char* nombre, void* destino, std::size_t cantidad);
int Poneratributo(int fd, const char* nombre, const void* datos, std::size_t cantidad);
// The names of an open file's extended attributes, each ended by a NUL:
// flistxattr(2).
ssize_t Listaratributos(int fd, char* destino, std::size_t cantidad);
// mkostemp(3): a new file from the template, its six X replaced.
int Crearunico(char* plantilla, int banderas);
// mkdtemp(3): a new 0700 folder from the template.
char* Crearcarpetaunica(char* plantilla);
int Crearcarpeta(const char* ruta, mode_t modo);          // mkdir(2)
ssize_t Escribir(int fd, const void* datos, std::size_t cantidad);  // write(2)
ssize_t Escribiren(int fd, const void* datos, std::size_t cantidad, off_t posicion);  // pwrite(2)
int Sincronizardatos(int fd);                             // fdatasync(2)
int Sincronizararchivo(int fd);                           // fsync(2)
// fsync(2) of a folder, opened for it and closed again: what was created,
// renamed, linked or removed in it is on the disk once this gives 0. Any
// step that depends on such a change of a name comes after this. 0, or -1
// with errno (of the open, the sync or the close).
int Sincronizarcarpeta(const char* ruta);
int Truncar(int fd, off_t tamano);                        // ftruncate(2)
int Renombrar(const char* origen, const char* destino);   // rename(2)
// renameat2(2) with RENAME_NOREPLACE: an entry already at the destination is
// never replaced (EEXIST).
int Renombrarsinreemplazar(const char* origen, const char* destino);
int Enlazar(const char* origen, const char* destino);     // link(2)
// linkat(2) of an open file (one made with O_TMPFILE has no other name) to a
// new name, through /proc/self/fd, which needs no privilege; the name must
// not exist (EEXIST).
int Enlazardescriptor(int fd, const char* destino);
int Borrar(const char* ruta);                             // unlink(2)
int Borrarcarpeta(const char* ruta);                      // rmdir(2)
int Cambiarmodo(const char* ruta, mode_t modo);           // chmod(2)
int Cambiarmodoabierto(int fd, mode_t modo);              // fchmod(2)
// fchown(2) of the group alone, the owner kept.
int Cambiargrupo(int fd, gid_t grupo);
// fchown(2) of the owner alone, the group kept: only one with the power to
// (root) may give a file to another user (EPERM).
int Cambiarpropietario(int fd, uid_t propietario);

}  // namespace tarvelo::sistema
