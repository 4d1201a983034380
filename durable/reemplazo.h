#pragma once
// Replacing a file whole: the new bytes go to a new file beside it, which takes
// the old one's name only once every byte is on the disk, and the folder is
// synced after, so that a kill or a power cut leaves the old file or the new
// one, never a mix.
#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tarvelo {

// Whose a replaced file is. The data folder's files are owner-only (0600)
// whatever the old one was. A file written where the user chose (a page, a
// set file) is his: it is made as open(..., 0666) makes a file in its folder
// (his umask, the folder's default ACL, the folder's group where the folder
// says so); one that replaces a file keeps that file's permission bits and,
// where the user may give it, its group. A save through a symbolic link
// replaces the file the link leads to (Buscardestino), and a file the user
// may not write (Puedeescribir) is refused, left as it is.
enum class Permisos { Privados, Delusuario };

// Why a replace of the user's file was refused before anything was written.
enum class Rechazo {
  ninguno,
  sololectura,  // its mode does not let him write it (EACCES)
  noesarchivo,  // a folder (EISDIR) or something else that is no regular file (EINVAL)
};

// Replaces a file as a whole: the bytes go to a new file in the same folder,
// which takes the old one's name only when every byte is written and on the
// disk; on any failure the old file stays whole and the new one goes.
//   Privados: the new file is owner-only, made by mkostemp as "." + the
//   file's name + "." + six letters or digits; a process killed in between
//   leaves it behind (Borrartemporales).
//   Delusuario: the new file is made without a name in the folder of the
//   file replaced (O_TMPFILE, mode 0666 as open gives it there), given the
//   old file's mode and group, written and flushed, and only then linked
//   under such a name and renamed over the file; where the file system makes
//   no such file, it is made as for Privados and gets its mode (Mododelusuario)
//   once every byte is written. Either way no one else reads it half written.
class Reemplazoatomico {
 public:
  explicit Reemplazoatomico(std::string destino, Permisos permisos = Permisos::Privados);
  ~Reemplazoatomico();
  Reemplazoatomico(const Reemplazoatomico&) = delete;
  Reemplazoatomico& operator=(const Reemplazoatomico&) = delete;

  bool Abierto() const { return fd >= 0; }
  bool Escribir(const void* datos, std::size_t cantidad);
  // Flushes the bytes, renames the file into place and syncs the folder, so
  // that the new file outlasts a power cut. False on a failure: the old file
  // stays whole, unless the folder's sync failed after the rename
  // (EnLugar()): the new file is then in place, but may not last.
  bool Confirmar();
  bool Enlugar() const { return enlugar; }
  // errno of the first failure, 0 while none.
  int Error() const { return error; }
  Rechazo Rechazado() const { return rechazo; }
  // The file replaced: the one given, or where its links lead.
  const std::string& Destinofinal() const { return destino; }

 private:
  void Abrirdelusuario();
  bool Crearconnombre();
  int Darmodo();
  bool Darnombre();
  void Descartar();
  std::string destino;
  Permisos permisos;
  std::string temporal;
  int fd = -1;
  int error = 0;
  bool enlugar = false;
  bool sinnombre = false;  // made with O_TMPFILE, no name yet
  Rechazo rechazo = Rechazo::ninguno;
  bool existia = false;    // a file was there: its mode and group are kept
  mode_t modo = 0;
  gid_t grupo = 0;
};

// Writes a whole file through Reemplazoatomico; gives 0 or the errno of the
// failure. With `enlugar`, whether the new file is in place all the same (its
// folder's sync failed).
int Reemplazararchivo(const std::string& ruta, const void* datos, std::size_t cantidad,
                      bool* enlugar = nullptr, Permisos permisos = Permisos::Privados);

// How a replace of a file of the user's ended, for telling him.
struct Resultadodereemplazo {
  int error = 0;         // errno of the failure, 0 when none
  bool enlugar = false;  // the new file is in place (only its folder's sync may have failed)
  Rechazo rechazo = Rechazo::ninguno;
  bool operator==(const Resultadodereemplazo&) const = default;
};
// Reemplazararchivo of a file of the user's (Permisos::Delusuario).
Resultadodereemplazo Reemplazararchivodelusuario(const std::string& ruta, const void* datos,
                                                 std::size_t cantidad);

// True for a name Reemplazoatomico gives its new file (no folder in it).
bool Esnombretemporal(std::string_view nombre);

// Removes from a folder (ending in "/") what replaces that never ended left
// there: entries named as Esnombretemporal says that are regular files owned
// by this user (a symbolic link is never followed, nor removed). Gives how
// many went; a folder that cannot be read gives 0.
int Borrartemporales(const std::string& carpeta);

}  // namespace tarvelo
