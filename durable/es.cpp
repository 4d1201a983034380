/*
 * Makes whole operations out of single system calls, all reached through sistema::. Reads and
 * writes carry on over short counts, and these, the flushes and the truncation are made again when
 * a signal cuts them (EINTR). Failures come back as an errno value, returned or put in `error`,
 * except in Leer and Leeren, which return -1 and leave errno set. Opening admits regular files
 * only and hands over a bare descriptor, which the caller must see closed.
 */
#include "durable/es.h"
#include "durable/sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvelo::es {
namespace {

// `leer` is given the count so far, from which it works out its place. A result short of n means
// end of file: with n = 10 over 7 bytes, one read may give 7, the next 0, and 7 is returned. An
// error gives -1 even after some bytes were read.
template <typename Lectura>
ssize_t Leertodo(std::size_t n, Lectura leer) {
  std::size_t total = 0;
  while (total < n) {
    ssize_t r = leer(total);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    total += std::size_t(r);
  }
  return ssize_t(total);
}

}  // namespace

ssize_t Leer(int fd, char* destino, std::size_t n) {
  return Leertodo(n, [&](std::size_t hecho) { return sistema::Leer(fd, destino + hecho, n - hecho); });
}

ssize_t Leeren(int fd, char* destino, std::size_t n, std::uint64_t posicion) {
  return Leertodo(n, [&](std::size_t hecho) {
    return sistema::Leeren(fd, destino + hecho, n - hecho, off_t(posicion + hecho));
  });
}

int Escribir(int fd, const char* datos, std::size_t n) {
  while (n > 0) {
    ssize_t w = sistema::Escribir(fd, datos, n);
    if (w < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, and retrying it could loop forever, so it counts as EIO.
    if (w <= 0) return w < 0 ? errno : EIO;
    datos += w;
    n -= std::size_t(w);
  }
  return 0;
}

// On failure the bytes already written stay in the file, and the caller is not told how many.
int Escribiren(int fd, const void* datos, std::size_t n, std::uint64_t posicion) {
  const auto* p = static_cast<const char*>(datos);
  while (n > 0) {
    ssize_t w = sistema::Escribiren(fd, p, n, off_t(posicion));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? errno : EIO;
    p += w;
    posicion += std::uint64_t(w);
    n -= std::size_t(w);
  }
  return 0;
}

// Keeps the partial count on failure, so a short count with `error` 0 is end of file.
std::size_t Leerexacto(int fd, void* destino, std::size_t cantidad, int& error) {
  auto* p = static_cast<char*>(destino);
  std::size_t leidos = 0;
  error = 0;
  while (leidos < cantidad) {
    const ssize_t n = sistema::Leer(fd, p + leidos, cantidad - leidos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    leidos += std::size_t(n);
  }
  return leidos;
}

std::int64_t Tamano(int fd, int& error) {
  struct stat st;
  if (sistema::Estado(fd, &st) != 0) {
    error = errno;
    return -1;
  }
  error = 0;
  return std::int64_t(st.st_size);
}

int Sincronizardatos(int fd) {
  int r;
  do r = sistema::Sincronizardatos(fd);
  while (r != 0 && errno == EINTR);
  return r != 0 ? errno : 0;
}

int Sincronizarcarpeta(const std::string& carpeta) {
  std::string ruta = carpeta;
  while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  int r;
  do r = sistema::Sincronizarcarpeta(ruta.c_str());
  while (r != 0 && errno == EINTR);
  return r != 0 ? errno : 0;
}

bool Esnombresimple(std::string_view nombre) {
  if (nombre.empty() || nombre == "." || nombre == ".." || nombre.size() > 255) return false;
  // The cast lets UTF-8 names through: the first byte of "ñ", 0xC3, would be -61 as a signed char,
  // below 0x20.
  for (char c : nombre)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

int Truncar(int fd, std::int64_t tamano) {
  int r;
  do r = sistema::Truncar(fd, off_t(tamano));
  while (r != 0 && errno == EINTR);
  return r != 0 ? errno : 0;
}

namespace {

// Whether the entry an open refused with `codigo` is of another kind than a
// regular file. Some opens refuse an entry for its kind: a folder opened to
// write (EISDIR), a socket or a device with nothing behind it (ENXIO), a
// symbolic link under O_NOFOLLOW (ELOOP). Each of those codes has other
// causes too (a loop of links on the way, a device that went), so only a
// look at the entry, as the open saw it, says so.
bool Refusadoporsuclase(const std::string& ruta, int banderas, int codigo) {
  const bool nosigue = (banderas & O_NOFOLLOW) != 0;
  if (codigo != EISDIR && codigo != ENXIO && !(codigo == ELOOP && nosigue)) return false;
  struct stat st;
  const int r = nosigue ? sistema::Mirar(ruta.c_str(), &st) : sistema::Mirarsiguiendo(ruta.c_str(), &st);
  // The open's own errno then stands.
  if (r != 0) return false;
  return codigo == ELOOP ? S_ISLNK(st.st_mode) : !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
}

}  // namespace

Apertura Abrirarchivoregular(const std::string& ruta, int banderas, int modo) {
  Apertura a;
  const auto sin = [&a](Apertura::Estado estado, int error) {
    a.estado = estado;
    a.error = error;
    return a;
  };
  // Without O_NONBLOCK, opening a pipe that has no writer would wait. The kind is then checked on
  // the descriptor, not the path, so the entry cannot be swapped in between.
  const int fd = sistema::Abrir(ruta.c_str(), banderas | O_NONBLOCK, mode_t(modo));
  if (fd < 0) {
    // Saved first, since the look at the entry may overwrite errno.
    const int e = errno;
    if (e == ENOENT) return sin(Apertura::Estado::falta, ENOENT);
    if (Refusadoporsuclase(ruta, banderas, e)) return sin(Apertura::Estado::noregular, kNoregular);
    return sin(Apertura::Estado::fallida, e ? e : EIO);
  }
  int e = 0;
  bool regular = true;
  struct stat st;
  if (sistema::Estado(fd, &st) != 0) {
    e = errno;
  } else if (!S_ISREG(st.st_mode)) {
    regular = false;
  } else {
    const int estado = sistema::Banderas(fd);
    if (estado < 0 || sistema::Ponerbanderas(fd, estado & ~O_NONBLOCK) != 0) e = errno;
  }
  if (e || !regular) {
    sistema::Cerrar(fd);
    return regular ? sin(Apertura::Estado::fallida, e) : sin(Apertura::Estado::noregular, kNoregular);
  }
  a.estado = Apertura::Estado::abierta;
  a.fd = fd;
  return a;
}

int Abrirdatos(const std::string& ruta, bool escritura, int& error) {
  const Apertura a = Abrirarchivoregular(ruta, (escritura ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  error = a.error;
  return a.fd;
}

Descriptor::~Descriptor() { Cerrar(); }

// Never retried: on Linux the descriptor is freed even on EINTR, and its number may already be
// another file's. Setting -1 makes a second call, or the destructor's, do nothing.
int Descriptor::Cerrar() {
  if (fd < 0) return 0;
  int e = sistema::Cerrar(fd) != 0 ? errno : 0;
  fd = -1;
  return e;
}

}  // namespace tarvelo::es
