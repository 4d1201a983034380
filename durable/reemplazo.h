#pragma once
// Replacing a file whole: the new bytes go to a new file beside it, which takes
// the old one's name only once every byte is on the disk, and the folder is
// synced after, so that a kill or a power cut leaves the old file or the new
// one, never a mix.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelo {

// Whose a replaced file is. The data folder's files are owner-only (0600)
// whatever the old one was. A file written where the user chose (a page) is
// his: it keeps the mode of the file it replaces, else gets the one his umask
// gives (Mododelusuario).
enum class Permisos { Privados, Delusuario };

// Replaces a file as a whole: the bytes go to a new owner-only file in the
// same folder, named "." + the file's name + "." + six letters or digits,
// which is renamed over the old one only when every byte is written; on any
// failure the old file stays whole and the new one is removed. A process
// killed in between leaves that new file behind (Borrartemporales). A file
// of the user's gets its mode only once every byte is written, so that no one
// else reads it half written.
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

 private:
  void Descartar();
  std::string destino;
  Permisos permisos;
  std::string temporal;
  int fd = -1;
  int error = 0;
  bool enlugar = false;
};

// Writes a whole file through Reemplazoatomico; gives 0 or the errno of the
// failure. With `enlugar`, whether the new file is in place all the same (its
// folder's sync failed).
int Reemplazararchivo(const std::string& ruta, const void* datos, std::size_t cantidad,
                      bool* enlugar = nullptr, Permisos permisos = Permisos::Privados);

// True for a name Reemplazoatomico gives its new file (no folder in it).
bool Esnombretemporal(std::string_view nombre);

// Removes from a folder (ending in "/") what replaces that never ended left
// there: entries named as Esnombretemporal says that are regular files owned
// by this user (a symbolic link is never followed, nor removed). Gives how
// many went; a folder that cannot be read gives 0.
int Borrartemporales(const std::string& carpeta);

}  // namespace tarvelo
