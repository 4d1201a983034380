/*
 * Each file-changing system call goes through a wrapper that first asks an optional function, set
 * with Ponerantesdellamar, whether the call may run. Preguntar hands that function the call's
 * name; a nonzero answer becomes errno, and the wrapper fails as the system call would, without
 * making it. With no function set, calls go straight to the system.
 */
#include "store/sistema.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tarvelo::sistema {
namespace {

// The generation run writes its timetable from a worker thread.
std::atomic<Antesdellamar> antes{nullptr};

// 0: the call may run; otherwise errno is set and the call must not run.
int Preguntar(const char* llamada) {
  // Loaded once into a local, so the null test and the call below use the same pointer even if
  // another thread replaces it in between.
  const Antesdellamar f = antes.load(std::memory_order_acquire);
  if (!f) return 0;
  const int e = f(llamada);
  if (e) errno = e;
  return e;
}

}  // namespace

void Ponerantesdellamar(Antesdellamar funcion) { antes.store(funcion, std::memory_order_release); }

int Abrir(const char* ruta, int banderas, mode_t modo) {
  // Only an open that may create or empty a file asks first; one with just O_WRONLY | O_APPEND
  // goes straight through.
  if ((banderas & (O_CREAT | O_TRUNC)) && Preguntar("open")) return -1;
  return open(ruta, banderas, modo);
}

// The template is rewritten in place with the name chosen, so it must be a writable buffer ending
// in XXXXXX.
int Crearunico(char* plantilla, int banderas) {
  if (Preguntar("mkostemp")) return -1;
  return mkostemp(plantilla, banderas);
}

char* Crearcarpetaunica(char* plantilla) {
  if (Preguntar("mkdtemp")) return nullptr;
  return mkdtemp(plantilla);
}

int Crearcarpeta(const char* ruta, mode_t modo) { return Preguntar("mkdir") ? -1 : mkdir(ruta, modo); }

ssize_t Escribir(int fd, const void* datos, std::size_t cantidad) {
  return Preguntar("write") ? -1 : write(fd, datos, cantidad);
}

ssize_t Escribiren(int fd, const void* datos, std::size_t cantidad, off_t posicion) {
  return Preguntar("pwrite") ? -1 : pwrite(fd, datos, cantidad, posicion);
}

int Sincronizardatos(int fd) { return Preguntar("fdatasync") ? -1 : fdatasync(fd); }

int Sincronizar(int fd) { return Preguntar("fsync") ? -1 : fsync(fd); }

int Sincronizarcarpeta(const char* ruta) {
  if (Preguntar("fsync-carpeta")) return -1;
  const int fd = open(ruta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int r = fsync(fd);
  // Closing may overwrite errno, so the code from fsync is kept and put back below. When fsync
  // succeeded but close failed, the result is -1 with close's own errno.
  const int e = errno;
  if (close(fd) != 0 && r == 0) return -1;
  errno = e;
  return r;
}

int Truncar(int fd, off_t tamano) { return Preguntar("ftruncate") ? -1 : ftruncate(fd, tamano); }

int Renombrar(const char* origen, const char* destino) {
  return Preguntar("rename") ? -1 : rename(origen, destino);
}

// An existing destination makes this fail with EEXIST, where Renombrar would replace it.
int Renombrarsinreemplazar(const char* origen, const char* destino) {
  return Preguntar("renameat2") ? -1 : renameat2(AT_FDCWD, origen, AT_FDCWD, destino, RENAME_NOREPLACE);
}

int Enlazar(const char* origen, const char* destino) { return Preguntar("link") ? -1 : link(origen, destino); }

int Borrar(const char* ruta) { return Preguntar("unlink") ? -1 : unlink(ruta); }

int Borraren(int carpeta, const char* nombre) {
  return Preguntar("unlinkat") ? -1 : unlinkat(carpeta, nombre, 0);
}

int Borrarcarpeta(const char* ruta) { return Preguntar("rmdir") ? -1 : rmdir(ruta); }

int Cambiarmodo(const char* ruta, mode_t modo) { return Preguntar("chmod") ? -1 : chmod(ruta, modo); }

int Cambiarmodoabierto(int fd, mode_t modo) { return Preguntar("fchmod") ? -1 : fchmod(fd, modo); }

}  // namespace tarvelo::sistema
