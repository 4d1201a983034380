#include "durable/sistema.h"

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
std::atomic<Despuesdellamar> despues{nullptr};

// 0: the call may run; kOmitirsincronizacion (only where `omitible`): it is
// skipped and succeeds; otherwise errno is set and the call must not run.
int Preguntar(const char* llamada, bool omitible = false) {
  const Antesdellamar f = antes.load(std::memory_order_acquire);
  if (!f) return 0;
  int e = f(llamada);
  if (e == kOmitirsincronizacion && omitible) return e;
  if (e < 0) e = EINVAL;
  if (e) errno = e;
  return e;
}

// Tells the after-function what the call did, when one is installed.
inline void Contar(long long resultado, Llamadahecha h) {
  const Despuesdellamar f = despues.load(std::memory_order_acquire);
  if (!f) return;
  const int e = errno;
  h.resultado = resultado;
  h.error = resultado < 0 ? e : 0;
  f(h);
  errno = e;
}

// A sync: run, refused, or skipped as made.
int Sincronizarcon(const char* llamada, int (*sincronizar)(int), int fd) {
  const int p = Preguntar(llamada, true);
  const int r = p == kOmitirsincronizacion ? 0 : p ? -1 : sincronizar(fd);
  Contar(r, {.llamada = llamada, .fd = fd});
  return r;
}

// A call on one path that gives 0 or -1.
int Sobreruta(const char* llamada, const char* ruta, mode_t modo, int (*hacer)(const char*, mode_t)) {
  const int r = Preguntar(llamada) ? -1 : hacer(ruta, modo);
  Contar(r, {.llamada = llamada, .ruta = ruta, .modo = modo});
  return r;
}

// A call from one path to another that gives 0 or -1.
int Entrerutas(const char* llamada, const char* origen, const char* destino, int (*hacer)(const char*, const char*)) {
  const int r = Preguntar(llamada) ? -1 : hacer(origen, destino);
  Contar(r, {.llamada = llamada, .ruta = origen, .destino = destino});
  return r;
}

}  // namespace

void Ponerantesdellamar(Antesdellamar funcion) { antes.store(funcion, std::memory_order_release); }
void Ponerdespuesdellamar(Despuesdellamar funcion) { despues.store(funcion, std::memory_order_release); }

int Abrir(const char* ruta, int banderas, mode_t modo) {
  if (!(banderas & (O_CREAT | O_TRUNC))) return open(ruta, banderas, modo);
  const int r = Preguntar("open") ? -1 : open(ruta, banderas, modo);
  Contar(r, {.llamada = "open", .ruta = ruta, .fd = r, .banderas = banderas, .modo = modo});
  return r;
}

int Crearunico(char* plantilla, int banderas) {
  const int r = Preguntar("mkostemp") ? -1 : mkostemp(plantilla, banderas);
  Contar(r, {.llamada = "mkostemp", .ruta = plantilla, .fd = r, .banderas = banderas});
  return r;
}

char* Crearcarpetaunica(char* plantilla) {
  char* r = Preguntar("mkdtemp") ? nullptr : mkdtemp(plantilla);
  Contar(r ? 0 : -1, {.llamada = "mkdtemp", .ruta = plantilla});
  return r;
}

int Crearcarpeta(const char* ruta, mode_t modo) { return Sobreruta("mkdir", ruta, modo, mkdir); }

ssize_t Escribir(int fd, const void* datos, std::size_t cantidad) {
  const ssize_t r = Preguntar("write") ? -1 : write(fd, datos, cantidad);
  Contar(r, {.llamada = "write", .fd = fd, .datos = datos, .cantidad = cantidad});
  return r;
}

ssize_t Escribiren(int fd, const void* datos, std::size_t cantidad, off_t posicion) {
  const ssize_t r = Preguntar("pwrite") ? -1 : pwrite(fd, datos, cantidad, posicion);
  Contar(r, {.llamada = "pwrite", .fd = fd, .datos = datos, .cantidad = cantidad, .posicion = posicion});
  return r;
}

int Sincronizardatos(int fd) { return Sincronizarcon("fdatasync", fdatasync, fd); }

int Sincronizar(int fd) { return Sincronizarcon("fsync", fsync, fd); }

int Sincronizarcarpeta(const char* ruta) {
  const int p = Preguntar("fsync-carpeta", true);
  int r = p == kOmitirsincronizacion ? 0 : -1;
  if (p == 0) {
    const int fd = open(ruta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      r = fsync(fd);
      const int e = errno;
      if (close(fd) != 0 && r == 0) r = -1;
      else errno = e;
    }
  }
  Contar(r, {.llamada = "fsync-carpeta", .ruta = ruta});
  return r;
}

int Truncar(int fd, off_t tamano) {
  const int r = Preguntar("ftruncate") ? -1 : ftruncate(fd, tamano);
  Contar(r, {.llamada = "ftruncate", .fd = fd, .posicion = tamano});
  return r;
}

int Renombrar(const char* origen, const char* destino) { return Entrerutas("rename", origen, destino, rename); }

int Renombrarsinreemplazar(const char* origen, const char* destino) {
  return Entrerutas("renameat2", origen, destino, [](const char* o, const char* d) {
    return renameat2(AT_FDCWD, o, AT_FDCWD, d, RENAME_NOREPLACE);
  });
}

int Enlazar(const char* origen, const char* destino) { return Entrerutas("link", origen, destino, link); }

int Borrar(const char* ruta) {
  return Sobreruta("unlink", ruta, 0, [](const char* r, mode_t) { return unlink(r); });
}

int Borraren(int carpeta, const char* nombre) {
  const int r = Preguntar("unlinkat") ? -1 : unlinkat(carpeta, nombre, 0);
  Contar(r, {.llamada = "unlinkat", .ruta = nombre, .carpeta = carpeta});
  return r;
}

int Borrarcarpeta(const char* ruta) {
  return Sobreruta("rmdir", ruta, 0, [](const char* r, mode_t) { return rmdir(r); });
}

int Cambiarmodo(const char* ruta, mode_t modo) { return Sobreruta("chmod", ruta, modo, chmod); }

int Cambiarmodoabierto(int fd, mode_t modo) {
  const int r = Preguntar("fchmod") ? -1 : fchmod(fd, modo);
  Contar(r, {.llamada = "fchmod", .fd = fd, .modo = modo});
  return r;
}

}  // namespace tarvelo::sistema
