#pragma once
// Where a file the user saves lands, and whether he may replace it. A save
// through a symbolic link replaces the file the link leads to, in that
// file's folder, and leaves the link a link, as the desktop's editors do; a
// file whose mode does not let the user write it is left alone.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace tarvelo {

// The links a save follows at most before it gives up (ELOOP), as the
// kernel follows in one path.
inline constexpr int kMaximodevinculos = 40;

struct Destino {
  std::string ruta;     // the file written: the path given, or where its links end
  bool existe = false;  // a regular file is there now
  mode_t modo = 0;      // ...its permission bits
  uid_t propietario = 0;  // ...its owner
  gid_t grupo = 0;      // ...its group
  // With ENOENT: the folder a link leads into, which is not there (no "/"
  // at its end); the link itself is, so its path would tell nothing.
  std::string sincarpeta;
};

// Follows the path's links, each read by itself (a relative one is taken
// from its own folder, that folder's own links resolved), until a name that
// is no link or none at all: a link that leads nowhere gives the name it
// leads to, which the save then makes. 0, or the errno: ELOOP for a loop or
// a chain longer than kMaximodevinculos, EISDIR for a folder, EINVAL for
// anything else that is no regular file (a pipe, a device: never replaced),
// ENOENT for a folder a link leads into that is not there (`sincarpeta`),
// the lstat's or readlink's own.
int Buscardestino(const std::string& ruta, Destino& destino);

// Whether this process may write the file, judged as the system judges an
// ordinary user: the write bit of the class the process is in (its owner,
// its group, the others). A user with the power to write anything (root)
// is judged by those bits too, so that he does not replace a file its mode
// keeps from writes without a word; anyone else is asked of the system
// (faccessat), which also weighs the file's ACL and a file system mounted
// read-only.
bool Puedeescribir(const Destino& archivo);

// The user's name for a user id, as the system's user database gives it
// (getpwuid_r); his number in decimal where it knows none, or cannot be
// asked.
std::string Nombredeusuario(uid_t usuario);

}  // namespace tarvelo
