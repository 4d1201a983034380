#pragma once
// Files and folders that only the current user may read or write: folders are
// made 0700, files 0600 and created atomically (never through a symbolic link).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelo {

// Creates a new file for writing, 0600 whatever the umask, never over an
// existing entry and never through a symbolic link; an absolute path only.
// Gives the descriptor (close-on-exec), or -1 with errno set.
int Abrirarchivoprotegido(const std::string& ruta);

// Makes sure the file exists; an existing file is left as it is. Throws
// Error "Se produjo un error al intentar abrir el archivo:\n" + the
// system's text.
void Creararchivoprotegido(const std::string& ruta);

// Creates one folder (not its parents), 0700; false when the system refuses.
bool Creardirectorioprotegido(const std::string& ruta);
// What the user is told of a folder that could not be created (caption
// "Error", error icon, no owner).
std::u16string Textodecarpetanocreada(const std::string& ruta);

// Makes sure the timetable file of a shift exists in the data folder.
void Verificararchivodeturno(std::int32_t turno);

// True when the path names an existing file or folder (symbolic links followed).
bool Existe(const std::string& ruta);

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
