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
// Error "Se produjo un error al intentar abrir el archivo:\n" + the file and
// the system's text (Textodearchivoycausa).
void Creararchivoprotegido(const std::string& ruta);

// Makes sure the file exists, created as Creararchivoprotegido does when
// nothing is there (links followed: one that leads nowhere is nothing). A
// look at it that fails decides nothing: it throws Error "Se produjo un
// error al intentar abrir el archivo:\n" + the path, a line break and the
// system's text.
void Asegurararchivoprotegido(const std::string& ruta);

// Creates one folder (not its parents), 0700; false when the system refuses.
bool Creardirectorioprotegido(const std::string& ruta);
// What the user is told of a folder that could not be created (caption
// "Error", error icon, no owner).
std::u16string Textodecarpetanocreada(const std::string& ruta);

// Makes sure the timetable file of a shift exists in the data folder.
void Verificararchivodeturno(std::int32_t turno);

}  // namespace tarvelo
