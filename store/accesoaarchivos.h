#pragma once
// The system calls that the shift's record and timetable files are opened,
// read and written with, in one place for the main window, the generation run
// and the viewer. Tests put a stand-in here to make an open, a read, a write
// or a flush fail as a disk would (they run as root, so permissions cannot).
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvelo {

class Accesoaarchivos {
 public:
  virtual ~Accesoaarchivos() = default;
  // A descriptor (close-on-exec) open for reading, or for reading and
  // writing; -1 with the system's code in error. Never creates a file. Only
  // a regular file opens, without waiting on a named pipe in its place: a
  // folder gives EISDIR, any other kind of file EINVAL.
  virtual int Abrir(const std::string& ruta, bool escritura, int& error);
  // Up to cantidad bytes: the number read, 0 at the end, or -1 with error set.
  virtual long Leer(int descriptor, void* datos, std::size_t cantidad, int& error);
  virtual void Cerrar(int descriptor);
  // Up to cantidad bytes at a position, the file's offset left alone: the
  // number written or read (0 at the end for a read), or -1 with error set.
  virtual long Escribiren(int descriptor, const void* datos, std::size_t cantidad,
                          std::int64_t posicion, int& error);
  virtual long Leeren(int descriptor, void* datos, std::size_t cantidad, std::int64_t posicion,
                      int& error);
  // The file's data on the disk (fdatasync); false with error set.
  virtual bool Sincronizar(int descriptor, int& error);
  // The file cut or grown to tamano bytes; false with error set.
  virtual bool Truncar(int descriptor, std::int64_t tamano, int& error);
  // The open file's size (fstat), or -1 with error set.
  virtual std::int64_t Tamano(int descriptor, int& error);
};

// The real system calls.
Accesoaarchivos& Accesodelsistema();

// Reads cantidad bytes from the descriptor's position, going on after
// interrupted and short reads. Gives the number read: fewer only when the
// file ends (error 0) or a call fails (error its code).
std::size_t Leerexacto(Accesoaarchivos& acceso, int descriptor, void* destino,
                       std::size_t cantidad, int& error);

}  // namespace tarvelo
