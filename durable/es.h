#pragma once
// Small POSIX helpers shared by the store and the set code: whole reads and
// writes that retry interrupted and short calls, and a descriptor closed when
// it ends.
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// A system call on the data folder or on a set file failed (errno), and,
// where the thrower knows it, the path it failed on.
struct Fallodesistema {
  int codigo;
  std::string ruta = {};
};

}  // namespace tarvelo

namespace tarvelo::es {

// Reads up to n bytes (fewer only at the end of the file); -1 on an error, errno kept.
ssize_t Leer(int fd, char* destino, std::size_t n);
// The same from a position, without moving the file's offset.
ssize_t Leeren(int fd, char* destino, std::size_t n, std::uint64_t posicion);
// Writes all n bytes; 0 or the errno.
int Escribir(int fd, const char* datos, std::size_t n);
// Writes all n bytes at a position, without moving the file's offset; 0 or
// the errno (EIO for a write that moves nothing).
int Escribiren(int fd, const void* datos, std::size_t n, std::uint64_t posicion);
// Reads `cantidad` bytes from the descriptor's offset, going on after
// interrupted and short reads. Gives the number read: fewer only when the
// file ends (error 0) or a call fails (error its code).
std::size_t Leerexacto(int fd, void* destino, std::size_t cantidad, int& error);
// The open file's size (fstat), or -1 with error set.
std::int64_t Tamano(int fd, int& error);
// The file's bytes on the disk (fdatasync, again when interrupted); 0 or the errno.
int Sincronizardatos(int fd);
// The changes of names in a folder (created, renamed, linked, removed) on
// the disk: fsync of the folder (again when interrupted, as a file's), its
// path given with or without the final "/". 0 or the errno.
int Sincronizarcarpeta(const std::string& carpeta);
// The file cut or grown to `tamano` bytes (again when interrupted); 0 or the errno.
int Truncar(int fd, std::int64_t tamano);
// Copies the rest of a file, in chunks, to escribir(datos, n), which gives
// 0 or an errno; at most `limite` bytes, fewer when the file ends first.
// Gives 0 or the errno of the failure.
template <typename Escritura>
int Copiar(int origen, Escritura escribir,
           std::uint64_t limite = std::numeric_limits<std::uint64_t>::max()) {
  std::vector<char> bufer(64 * 1024);
  while (limite > 0) {
    ssize_t n = Leer(origen, bufer.data(), std::size_t(std::min<std::uint64_t>(limite, bufer.size())));
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (int e = escribir(bufer.data(), std::size_t(n))) return e;
    limite -= std::uint64_t(n);
  }
  return 0;
}

// The code that stands for "not a regular file" where a caller carries an
// errno (a failure's cause, a notice's text). Negative: no system call can
// give it, so a real EINVAL, EISDIR or ELOOP is never read as it.
inline constexpr int kNoregular = -2;

// What opening a file that must be a regular file found. Only ENOENT says
// that nothing is there (`falta`). `noregular`: there is an entry of
// another kind (a folder, a named pipe, a device, a socket, or, opened with
// O_NOFOLLOW, a symbolic link), known from a look at the entry itself,
// never from an open's code alone. Any other failure is `fallida`: it says
// nothing of what is there, and whoever asked stops and tells it.
struct Apertura {
  enum class Estado { abierta, falta, noregular, fallida };
  Estado estado = Estado::fallida;
  int fd = -1;     // abierta: the descriptor, the caller's to close
  int error = 0;   // falta: ENOENT; noregular: kNoregular; fallida: the errno
  bool Abierta() const { return estado == Estado::abierta; }
  bool Falta() const { return estado == Estado::falta; }
  bool Noregular() const { return estado == Estado::noregular; }
  bool Fallida() const { return estado == Estado::fallida; }
};

// Opens a file of the data folder that must be a regular file, never waiting
// on it: a named pipe in its place would hold open() until another process
// opened its other end. Anything else is refused (and closed again) as
// `noregular`. The descriptor comes back in blocking mode.
Apertura Abrirarchivoregular(const std::string& ruta, int banderas, int modo = 0);
// A file of the data folder opened that way, for reading or for reading and
// update, close-on-exec: the descriptor, or -1 with `error` set to ENOENT
// (nothing there), kNoregular (no regular file) or the errno of the failure.
int Abrirdatos(const std::string& ruta, bool escritura, int& error);

// A name that is one entry of a folder, never a path: not empty, not "."
// or "..", at most 255 bytes, with no "/" and no control character (a name
// read from a file made elsewhere is checked with this before it is used).
bool Esnombresimple(std::string_view nombre);

class Descriptor {
 public:
  explicit Descriptor(int fd_) : fd(fd_) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  bool Abierto() const { return fd >= 0; }
  // Closes now; 0 or the errno. An interrupted close is not made again: on
  // Linux the descriptor is gone all the same, and its number may already
  // be another's.
  int Cerrar();
  int fd;
};

}  // namespace tarvelo::es
