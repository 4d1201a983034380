#pragma once
// Replacing a file whole: the new bytes go to a new file beside it, which takes
// the old one's name only once every byte is on the disk, and the folder is
// synced after, so that a kill or a power cut leaves the old file or the new
// one, never a mix.
//
// What a replace by a new file means, as it means for the desktop's editors
// that save so: the file is a new one under the old name. A file that had
// other hard links is split from them (they keep the old bytes, the name
// saved to holds the new ones). Its owner, its mode, its group where the
// user may give it, its access ACL and its user extended attributes (user.*,
// as the one a browser notes where a file came from) are carried over
// (Permisos::Delusuario). Only root may give a file to another user: a user
// who may write another's file (a shared folder, a group's file, an ACL
// that names him) would make it his own and could leave its owner unable to
// read it, so such a save is refused (Rechazo::deotrousuario) and the file
// left as it was, not written over in place, for the reason below. Where
// the folder lets no new file be made, the file is not written over in place,
// as cp would write it: a write over the old bytes that a kill, a full disk or a power cut stops
// half-way leaves neither the old file nor the new one, and keeping the old
// bytes safe meanwhile would need a copy of them somewhere else and a
// journal to put them back, in a folder that is not ours. Such a save is
// refused with the folder named (Rechazo).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace tarvelo {

// Whose a replaced file is. The data folder's files are owner-only (0600)
// whatever the old one was. A file written where the user chose (a page, a
// set file) is made as open(..., 0666) makes a file in its folder (his
// umask, the folder's default ACL, the folder's group where the folder says
// so); one that replaces a file keeps that file's owner (or is refused),
// permission bits, access ACL, user extended attributes and, where the user
// may give it, its group. A save through a symbolic link
// replaces the file the link leads to (Buscardestino), and a file the user
// may not write (Puedeescribir) is refused, left as it is.
enum class Permisos { Privados, Delusuario };

// Why a replace of the user's file was refused; the old file, if any, is
// left as it was.
enum class Rechazo {
  ninguno,
  sololectura,  // its mode does not let him write it (EACCES)
  noesarchivo,  // a folder (EISDIR) or something else that is no regular file (EINVAL)
  // The folder lets him make no file in it (EACCES): no file was there...
  carpetasinnuevos,
  // ...or one was, which he may write but which cannot be replaced whole.
  carpetasinreemplazo,
  // A sticky folder (like /tmp) that lets only the file's owner or its own
  // replace the file, which is another user's (EPERM).
  carpetaprotegida,
  // A symbolic link leads into a folder that is not there (ENOENT).
  sincarpeta,
  // The file is another user's, and the new one cannot be given to him
  // (EPERM: only root may give a file away): replaced, it would be taken
  // from him.
  deotrousuario,
};

struct Resultadodereemplazo;

// Replaces a file as a whole: the bytes go to a new file in the same folder,
// which takes the old one's name only when every byte is written and on the
// disk; on any failure the old file stays whole and the new one goes.
//   Privados: the new file is owner-only, made by mkostemp as "." + the
//   file's name + "." + six letters or digits; a process killed in between
//   leaves it behind (Borrartemporales).
//   Delusuario: the new file is made without a name in the folder of the
//   file replaced (O_TMPFILE, mode 0666 as open gives it there), given at
//   once the old file's owner where the file system gave it another (a
//   refusal stops the save before a byte is written: Rechazo::deotrousuario,
//   or carpetaprotegida where a sticky folder would refuse the replace as
//   well), then, once written, the old file's group, its access ACL (which
//   gives the mode with it) or, where it had none, its mode and no ACL
//   either (not one the folder's default ACL gave the new file), and its
//   user extended attributes (a file system that keeps none, EOPNOTSUPP, is
//   no failure; any other failure to read or give them is), flushed, and
//   only then linked under such a name and renamed over the file; where the file
//   system makes no such file, it is made as for Privados and gets its mode
//   (Mododelusuario) once every byte is written. Either way no one else reads
//   it half written. A mode, a group or an ACL the file system refuses
//   (EPERM, EOPNOTSUPP, ENOSYS: a FAT stick, where no one owns a file and
//   modes are the mount's) is no failure: the file keeps what the file system gave it,
//   as a copy made there by cp would; an ACL refused gives the mode, its
//   group bits those the ACL granted the group (Modosinacl), never wider.
//   The temporary name is cut to fit the folder's longest name
//   (Nombretemporal), so that any name the folder takes can be saved.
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
  // The folder that refused the file (a refusal by the folder), without its
  // last "/"; else empty.
  const std::string& Carpetaquerechaza() const { return carpetaquerechaza; }
  // How it ended, for telling the user: `hecho` says whether it did.
  Resultadodereemplazo Resultado(bool hecho) const;

 private:
  void Abrirdelusuario();
  int Leeranterior();
  int Leeratributos(int archivo);
  bool Crearconnombre();
  int Darpropietario();
  int Darmodo();
  int Daratributos();
  int Darbits(mode_t m);
  int Quitaraclheredada();
  bool Darnombre();
  void Rechazarporcarpeta(Rechazo r);
  bool Porcarpetaprotegida() const;
  void Descartar();
  std::string destino;
  Permisos permisos;
  std::string temporal;
  int fd = -1;
  int error = 0;
  bool enlugar = false;
  bool sinnombre = false;  // made with O_TMPFILE, no name yet
  Rechazo rechazo = Rechazo::ninguno;
  std::string carpetaquerechaza;
  // The owner's name (Nombredeusuario) of a file refused as another user's
  // (Rechazo::deotrousuario); else empty.
  std::string propietarioquerechaza;
  bool existia = false;    // a file was there: its owner, mode, group, ACL and attributes are kept
  mode_t modo = 0;
  uid_t propietario = 0;
  gid_t grupo = 0;
  // The old file's access ACL: nothing where the file system keeps none,
  // empty where the file had none.
  std::optional<std::string> acl;
  // The old file's user extended attributes, each name with its value.
  std::vector<std::pair<std::string, std::string>> atributos;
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
  std::string carpeta;   // the folder that refused it (Rechazo::carpeta...) or is not there (sincarpeta), without its last "/"
  std::string propietario;  // Rechazo::deotrousuario: the owner's name, or his number
  bool operator==(const Resultadodereemplazo&) const = default;
};
// Reemplazararchivo of a file of the user's (Permisos::Delusuario).
Resultadodereemplazo Reemplazararchivodelusuario(const std::string& ruta, const void* datos,
                                                 std::size_t cantidad);

// The name of the new file beside a file named `nombre` (no folder in it),
// given the six letters or digits of its suffix: "." + the name + "." + the
// suffix, the name cut short, never in the middle of a UTF-8 character, so
// that the whole takes at most `maximo` bytes (at least its first character
// is kept).
std::string Nombretemporal(std::string_view nombre, std::string_view sufijo, std::size_t maximo);

// The longest name, in bytes, a temporary name may take in the folder: what
// the folder says (pathconf), and never more than 255, which every Linux file
// system takes (a FAT one counts its 255 in UTF-16 units, and tells more in
// bytes); 255 where it does not say.
std::size_t Largomaximodenombre(const std::string& carpeta);

// True for a name Reemplazoatomico gives its new file (no folder in it).
bool Esnombretemporal(std::string_view nombre);

// Removes from a folder (ending in "/") what replaces that never ended left
// there: entries named as Esnombretemporal says that are regular files owned
// by this user (a symbolic link is never followed, nor removed). Gives how
// many went; a folder that cannot be read gives 0.
int Borrartemporales(const std::string& carpeta);

}  // namespace tarvelo
