/*
 * Runs file system calls through one gate, Pasar, so that an installed watcher can refuse, shorten
 * or merely observe them. A wrapper packs its arguments into a Llamada and hands over a lambda
 * that makes the real call from that record, so what the watcher changed there takes effect.
 * Results keep the C convention: -1 or nullptr with errno set, whether the system or the watcher
 * said no. The watcher pointer is the one piece of shared state, atomic because calls come from
 * several threads. With none installed, the call goes straight to the system.
 */
#include "durable/sistema.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

namespace tarvelo::sistema {
namespace {

// The generation run writes its timetable from a worker thread.
std::atomic<Vigilante*> vigilante{nullptr};

// One call through the watcher: asks it first (unless none is installed),
// runs `hacer` when it may, and tells it what came of it. `hacer` gets the
// call as the watcher left it (a read or a write it shortened moves fewer
// bytes) and gives the call's result.
template <class Hacer>
long long Pasar(Llamada l, Hacer hacer, bool omitible = false) {
  // Loaded once, so Antes and Despues of one call reach the same watcher even if another thread
  // swaps it in between.
  Vigilante* v = vigilante.load(std::memory_order_acquire);
  if (!v) return hacer(l);
  const std::size_t pedida = l.cantidad;
  int e = v->Antes(l);
  // The watcher may lower the count but not raise it, since the caller's buffer is no larger than
  // asked: of a 4096-byte read, 100 stays 100, while 8000 becomes 4096 again.
  l.cantidad = std::min(l.cantidad, pedida);
  long long r;
  // A skipped sync reports success without running. A call that is not omitible takes the same
  // answer as a refusal below.
  if (e == kOmitirsincronizacion && omitible) {
    r = 0;
  } else if (e != 0) {
    // A refused call never reaches the system, so a refused close leaves its descriptor open. A
    // positive answer becomes errno as it is; a negative one is no errno, hence EINVAL.
    errno = e < 0 ? EINVAL : e;
    r = -1;
  } else {
    r = hacer(l);
  }
  // Saved before Despues, whose own calls may overwrite errno, and put back after it for the
  // caller.
  const int error = errno;
  l.resultado = r;
  l.error = r < 0 ? error : 0;
  v->Despues(l);
  errno = error;
  return r;
}

// An open that may create a file (O_TMPFILE too: the file is there, though
// nameless, and takes space) or cut one.
int Cambiacon(int banderas) {
  // O_TMPFILE contains the bits of O_DIRECTORY, so it is compared whole: a test for any common bit
  // would count a plain open of a folder as a change.
  return (banderas & (O_CREAT | O_TRUNC)) != 0 || (banderas & O_TMPFILE) == O_TMPFILE;
}

}  // namespace

// 0 lets the call run as it stands.
int Vigilante::Antes(Llamada&) { return 0; }
void Vigilante::Despues(const Llamada&) {}

// Gives back the watcher that was there; nullptr installs none. A call already under way in
// another thread may still use the old one, so it must outlive such calls.
Vigilante* Ponervigilante(Vigilante* nuevo) { return vigilante.exchange(nuevo, std::memory_order_acq_rel); }

int Abrir(const char* ruta, int banderas, mode_t modo) {
  // The new descriptor is stored in the record too, so that Despues can tie later calls on it to
  // this path.
  return int(Pasar({.nombre = "open", .cambia = bool(Cambiacon(banderas)), .ruta = ruta, .banderas = banderas,
                    .modo = modo},
                   [](Llamada& l) { return l.fd = open(l.ruta, l.banderas, l.modo); }));
}

ssize_t Leer(int fd, void* destino, std::size_t cantidad) {
  return ssize_t(Pasar({.nombre = "read", .fd = fd, .cantidad = cantidad},
                       [destino](const Llamada& l) { return read(l.fd, destino, l.cantidad); }));
}

ssize_t Leeren(int fd, void* destino, std::size_t cantidad, off_t posicion) {
  return ssize_t(Pasar({.nombre = "pread", .fd = fd, .cantidad = cantidad, .posicion = posicion},
                       [destino](const Llamada& l) { return pread(l.fd, destino, l.cantidad, l.posicion); }));
}

int Estado(int fd, struct stat* estado) {
  return int(Pasar({.nombre = "fstat", .fd = fd}, [estado](const Llamada& l) { return fstat(l.fd, estado); }));
}

int Cerrar(int fd) {
  return int(Pasar({.nombre = "close", .fd = fd}, [](const Llamada& l) { return close(l.fd); }));
}

int Duplicaren(int fd, int destino) {
  // The target descriptor travels in banderas; Posicionar and Acceso likewise put their `desde`
  // and `modo` there.
  return int(Pasar({.nombre = "dup2", .fd = fd, .banderas = destino},
                   [](const Llamada& l) { return dup2(l.fd, l.banderas); }));
}

int Mirar(const char* ruta, struct stat* estado) {
  return int(Pasar({.nombre = "lstat", .ruta = ruta}, [estado](const Llamada& l) { return lstat(l.ruta, estado); }));
}

int Mirarsiguiendo(const char* ruta, struct stat* estado) {
  return int(Pasar({.nombre = "stat", .ruta = ruta}, [estado](const Llamada& l) { return stat(l.ruta, estado); }));
}

off_t Posicionar(int fd, off_t posicion, int desde) {
  return off_t(Pasar({.nombre = "lseek", .fd = fd, .banderas = desde, .posicion = posicion},
                     [](const Llamada& l) { return lseek(l.fd, l.posicion, l.banderas); }));
}

int Banderas(int fd) {
  return int(Pasar({.nombre = "fcntl", .fd = fd}, [](const Llamada& l) { return fcntl(l.fd, F_GETFL); }));
}

int Ponerbanderas(int fd, int banderas) {
  // F_SETFL replaces the status flags as a set, so to change one, start from what Banderas gives.
  return int(Pasar({.nombre = "fcntl", .fd = fd, .banderas = banderas},
                   [](const Llamada& l) { return fcntl(l.fd, F_SETFL, l.banderas); }));
}

DIR* Abrircarpeta(const char* ruta) {
  DIR* abierta = nullptr;
  // The pointer leaves by capture, as Pasar carries only a number; a refusal leaves it nullptr.
  Pasar({.nombre = "opendir", .ruta = ruta}, [&](const Llamada& l) {
    abierta = opendir(l.ruta);
    return abierta ? 0 : -1;
  });
  return abierta;
}

dirent* Leercarpeta(DIR* carpeta) {
  dirent* entrada = nullptr;
  // readdir gives nullptr both at the end and on a failure: errno tells.
  Pasar({.nombre = "readdir", .fd = dirfd(carpeta)}, [&](const Llamada&) {
    // Cleared first, so that nullptr with errno still 0 means the end. Pasar keeps that 0 through
    // Despues, so the caller can make the same test.
    errno = 0;
    entrada = readdir(carpeta);
    return entrada || errno == 0 ? 0 : -1;
  });
  return entrada;
}

int Cerrarcarpeta(DIR* carpeta) {
  return int(Pasar({.nombre = "closedir", .fd = dirfd(carpeta)}, [carpeta](const Llamada&) { return closedir(carpeta); }));
}

ssize_t Leervinculo(const char* ruta, char* destino, std::size_t cantidad) {
  // readlink adds no closing zero and cuts silently: a result equal to `cantidad` may be a
  // shortened target.
  return ssize_t(Pasar({.nombre = "readlink", .ruta = ruta, .cantidad = cantidad},
                       [destino](const Llamada& l) { return readlink(l.ruta, destino, l.cantidad); }));
}

int Acceso(const char* ruta, int modo) {
  // AT_EACCESS asks for the effective user and group, the ones an open would be judged by, not the
  // real ones.
  return int(Pasar({.nombre = "faccessat", .ruta = ruta, .banderas = modo},
                   [](const Llamada& l) { return faccessat(AT_FDCWD, l.ruta, l.banderas, AT_EACCESS); }));
}

char* Rutareal(const char* ruta) {
  char* real = nullptr;
  Pasar({.nombre = "realpath", .ruta = ruta}, [&](const Llamada& l) {
    // With nullptr, realpath allocates the result, which the caller must free.
    real = realpath(l.ruta, nullptr);
    return real ? 0 : -1;
  });
  return real;
}

long Largodenombre(const char* carpeta) {
  return long(Pasar({.nombre = "pathconf", .ruta = carpeta}, [](const Llamada& l) {
    // pathconf gives -1 both for no limit and for a failure; errno still 0 means no limit.
    errno = 0;
    return pathconf(l.ruta, _PC_NAME_MAX);
  }));
}

ssize_t Leeratributo(int fd, const char* nombre, void* destino, std::size_t cantidad) {
  // The attribute's name travels in ruta. A `cantidad` of 0 reads nothing and gives the value's
  // size.
  return ssize_t(Pasar({.nombre = "fgetxattr", .ruta = nombre, .fd = fd, .cantidad = cantidad},
                       [destino](const Llamada& l) { return fgetxattr(l.fd, l.ruta, destino, l.cantidad); }));
}

int Poneratributo(int fd, const char* nombre, const void* datos, std::size_t cantidad) {
  // The final 0 lets fsetxattr create the attribute or replace it.
  return int(Pasar({.nombre = "fsetxattr", .cambia = true, .ruta = nombre, .fd = fd, .datos = datos,
                    .cantidad = cantidad},
                   [](const Llamada& l) { return fsetxattr(l.fd, l.ruta, l.datos, l.cantidad, 0); }));
}

ssize_t Listaratributos(int fd, char* destino, std::size_t cantidad) {
  // The names come one after another, each ended by a zero byte; a `cantidad` of 0 gives the room
  // they need.
  return ssize_t(Pasar({.nombre = "flistxattr", .fd = fd, .cantidad = cantidad},
                       [destino](const Llamada& l) { return flistxattr(l.fd, destino, l.cantidad); }));
}

int Crearunico(char* plantilla, int banderas) {
  // mkostemp writes the chosen name into `plantilla`, which must end in XXXXXX. As ruta points to
  // the same buffer, Despues sees the finished name.
  return int(Pasar({.nombre = "mkostemp", .cambia = true, .ruta = plantilla, .banderas = banderas},
                   [plantilla](Llamada& l) { return l.fd = mkostemp(plantilla, l.banderas); }));
}

char* Crearcarpetaunica(char* plantilla) {
  char* hecha = nullptr;
  Pasar({.nombre = "mkdtemp", .cambia = true, .ruta = plantilla}, [&](const Llamada&) {
    hecha = mkdtemp(plantilla);
    return hecha ? 0 : -1;
  });
  return hecha;
}

int Crearcarpeta(const char* ruta, mode_t modo) {
  return int(Pasar({.nombre = "mkdir", .cambia = true, .ruta = ruta, .modo = modo},
                   [](const Llamada& l) { return mkdir(l.ruta, l.modo); }));
}

ssize_t Escribir(int fd, const void* datos, std::size_t cantidad) {
  // May write fewer bytes than asked, even with no watcher, so the caller has to go on from the
  // count returned.
  return ssize_t(Pasar({.nombre = "write", .cambia = true, .fd = fd, .datos = datos, .cantidad = cantidad},
                       [](const Llamada& l) { return write(l.fd, l.datos, l.cantidad); }));
}

ssize_t Escribiren(int fd, const void* datos, std::size_t cantidad, off_t posicion) {
  return ssize_t(Pasar(
      {.nombre = "pwrite", .cambia = true, .fd = fd, .datos = datos, .cantidad = cantidad, .posicion = posicion},
      [](const Llamada& l) { return pwrite(l.fd, l.datos, l.cantidad, l.posicion); }));
}

int Sincronizardatos(int fd) {
  return int(Pasar({.nombre = "fdatasync", .cambia = true, .fd = fd},
                   [](const Llamada& l) { return fdatasync(l.fd); }, true));
}

int Sincronizararchivo(int fd) {
  return int(Pasar({.nombre = "fsync", .cambia = true, .fd = fd}, [](const Llamada& l) { return fsync(l.fd); },
                   true));
}

int Sincronizarcarpeta(const char* ruta) {
  // A rename or a new name lives in the folder, which a sync of the file need not cover. The
  // watcher sees one call, not the open and close inside.
  return int(Pasar(
      {.nombre = "fsync-carpeta", .cambia = true, .ruta = ruta},
      [](const Llamada& l) {
        const int fd = open(l.ruta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return -1;
        int r = fsync(fd);
        const int e = errno;
        // A failed close counts only when fsync succeeded, and then its errno stands; otherwise
        // the errno of fsync is put back.
        if (close(fd) != 0 && r == 0) r = -1;
        else errno = e;
        return r;
      },
      true));
}

int Truncar(int fd, off_t tamano) {
  return int(Pasar({.nombre = "ftruncate", .cambia = true, .fd = fd, .posicion = tamano},
                   [](const Llamada& l) { return ftruncate(l.fd, l.posicion); }));
}

int Renombrar(const char* origen, const char* destino) {
  return int(Pasar({.nombre = "rename", .cambia = true, .ruta = origen, .destino = destino},
                   [](const Llamada& l) { return rename(l.ruta, l.destino); }));
}

int Renombrarsinreemplazar(const char* origen, const char* destino) {
  return int(Pasar({.nombre = "renameat2", .cambia = true, .ruta = origen, .destino = destino},
                   [](const Llamada& l) {
                     // Fails with EEXIST where `destino` exists, checked and renamed in one step,
                     // so no file made in between is lost.
                     return renameat2(AT_FDCWD, l.ruta, AT_FDCWD, l.destino, RENAME_NOREPLACE);
                   }));
}

int Enlazar(const char* origen, const char* destino) {
  return int(Pasar({.nombre = "link", .cambia = true, .ruta = origen, .destino = destino},
                   [](const Llamada& l) { return link(l.ruta, l.destino); }));
}

int Enlazardescriptor(int fd, const char* destino) {
  return int(Pasar({.nombre = "linkat", .cambia = true, .destino = destino, .fd = fd}, [](const Llamada& l) {
    // Gives a name to a file opened with O_TMPFILE: descriptor 7 becomes /proc/self/fd/7, and
    // AT_SYMLINK_FOLLOW links the file behind it rather than the /proc entry. It needs /proc
    // mounted, and an existing `destino` gives EEXIST.
    const std::string propio = "/proc/self/fd/" + std::to_string(l.fd);
    return linkat(AT_FDCWD, propio.c_str(), AT_FDCWD, l.destino, AT_SYMLINK_FOLLOW);
  }));
}

int Borrar(const char* ruta) {
  return int(Pasar({.nombre = "unlink", .cambia = true, .ruta = ruta}, [](const Llamada& l) { return unlink(l.ruta); }));
}

int Borrarcarpeta(const char* ruta) {
  return int(Pasar({.nombre = "rmdir", .cambia = true, .ruta = ruta}, [](const Llamada& l) { return rmdir(l.ruta); }));
}

int Cambiarmodo(const char* ruta, mode_t modo) {
  return int(Pasar({.nombre = "chmod", .cambia = true, .ruta = ruta, .modo = modo},
                   [](const Llamada& l) { return chmod(l.ruta, l.modo); }));
}

int Cambiarmodoabierto(int fd, mode_t modo) {
  // Unlike the mode given to open or mkdir, this one is not narrowed by the umask.
  return int(Pasar({.nombre = "fchmod", .cambia = true, .fd = fd, .modo = modo},
                   [](const Llamada& l) { return fchmod(l.fd, l.modo); }));
}

int Cambiargrupo(int fd, gid_t grupo) {
  // An id of -1 leaves that half alone, so owner and group can fail separately. A change of either
  // may clear the set-user-ID and set-group-ID bits, so a mode holding them goes on afterwards.
  return int(Pasar({.nombre = "fchown", .cambia = true, .fd = fd, .grupo = grupo},
                   [](const Llamada& l) { return fchown(l.fd, uid_t(-1), l.grupo); }));
}

int Cambiarpropietario(int fd, uid_t propietario) {
  return int(Pasar({.nombre = "fchown", .cambia = true, .fd = fd, .propietario = propietario},
                   [](const Llamada& l) { return fchown(l.fd, l.propietario, gid_t(-1)); }));
}

}  // namespace tarvelo::sistema
