#pragma once
// A look at a name of ours, with its three answers: the entry is there (and
// what it is), nothing is there, or the look failed. Only ENOENT says that
// nothing is there; any other failure (EIO, EACCES, ENOTDIR, ELOOP...) says
// nothing of the entry, and whatever step asked must stop there and tell
// it, never take it for either answer.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace tarvelo {

struct Mirada {
  enum class Estado { hay, falta, fallida };
  Estado estado = Estado::falta;
  int error = 0;        // fallida: the errno of the look
  struct stat datos{};  // hay: what the look gave

  bool Hay() const { return estado == Estado::hay; }
  bool Falta() const { return estado == Estado::falta; }
  bool Fallida() const { return estado == Estado::fallida; }
  // There, and of that kind (false when absent or not known).
  bool Escarpeta() const { return Hay() && S_ISDIR(datos.st_mode); }
  bool Esregular() const { return Hay() && S_ISREG(datos.st_mode); }
};

// The entry itself (lstat), links not followed; a "/" at the path's end is
// left out, so that a folder's name is looked at as the entry it is (a file
// there is seen as a file, never refused with ENOTDIR). An empty or relative
// path names nothing of ours: absent.
Mirada Mirar(const std::string& ruta);
// What the path leads to (stat), links followed.
Mirada Mirarsiguiendo(const std::string& ruta);

}  // namespace tarvelo
