#pragma once
// Why a data file could not be used, in words a user can act on. A record
// file, the index or a timetable may be replaced by something that is not a
// regular file (a folder, a named pipe, a link that leads nowhere), and the
// system's text for the open's code ("Es un directorio.", "El parámetro no es
// correcto.") would not say what is wrong with it.
#include <cstdint>
#include <string>
#include <string_view>

#include "durable/reemplazo.h"

namespace tarvelo {

// The reason a file at ruta could not be opened or read, given the errno of
// the call that failed and, when it had opened, the size of the open file
// (fstat of its descriptor; 0 when it did not open): that it does not fit in
// memory (ENOMEM with a size that Cabeenmemoria refuses, told with that
// size), that it is larger than a data file of its name can be (EFBIG with a
// size above Tamanomaximo, told with both), what the path is when it is not
// a regular file (looked at through its links), else the system's text for
// the code. The size is never taken from the path again: what is there now
// may be another file, and an ENOMEM of a file that fits (an allocation or a
// read that failed for want of memory) is the system's "No hay memoria
// suficiente.".
std::u16string Motivodearchivo(const std::string& ruta, int codigo, std::uint64_t tamano = 0);

// Why a file of the user's (a set file, a page) was not replaced: the
// refusal's own words (a file he may not write, one that is no file, a
// folder that refuses, named by `carpeta` as the caller shows paths, a file
// of another user's, named by `propietario`), else the system's text for the
// code.
std::u16string Motivodereemplazo(int codigo, Rechazo rechazo, std::u16string_view carpeta = {},
                                 std::u16string_view propietario = {});
inline constexpr char16_t kSololectura[] =
    u"El archivo es de sólo lectura para usted: no se reemplazó y quedó como estaba.";
inline constexpr char16_t kCarpetaenlugar[] = u"Es una carpeta, no un archivo.";
inline constexpr char16_t kNoesarchivo[] =
    u"No es un archivo común (es una tubería, un dispositivo o un socket): no se reemplazó.";
// A folder that lets the user make no file in it: this, the folder, and
// kEligeotracarpeta where no file was there, kSinescribirencima where one was.
inline constexpr char16_t kCarpetasinarchivosnuevos[] = u"La carpeta no le permite crear archivos:\n";
// A sticky folder (Rechazo::carpetaprotegida): this, the folder, kSinescribirencima.
inline constexpr char16_t kCarpetaprotegida[] =
    u"El archivo es de otro usuario, y la carpeta sólo permite reemplazarlo a su propietario o al de "
    u"la carpeta:\n";
inline constexpr char16_t kEligeotracarpeta[] = u"\nElija otra carpeta.";
// A symbolic link that leads into a folder that is not there
// (Rechazo::sincarpeta): this, then that folder.
inline constexpr char16_t kEnlacesincarpeta[] =
    u"El archivo es un enlace que lleva a una carpeta que no existe:\n";
// A file of another user's (Rechazo::deotrousuario): kArchivodeotrousuario,
// the owner's name, kNoesdeusted, the name again, kDejariadeserlo. The new
// file would be the saver's, and only root may give it back.
inline constexpr char16_t kArchivodeotrousuario[] = u"El archivo es del usuario ";
inline constexpr char16_t kNoesdeusted[] =
    u", no de usted. Tarvelo no escribe sobre un archivo: escribe uno nuevo a su lado y sólo lo pone en su "
    u"lugar cuando está completo, para que el anterior no se pierda si algo falla; pero ese archivo nuevo "
    u"sería de usted, y ";
inline constexpr char16_t kDejariadeserlo[] =
    u" dejaría de ser su propietario. El archivo quedó como estaba; guárdelo con otro nombre o en otra carpeta.";
// Why a file he may write is not written over where the folder refuses a
// new one, as cp would: so the old one is never lost half-way.
inline constexpr char16_t kSinescribirencima[] =
    u"\nAunque usted pueda modificar el archivo, Tarvelo no escribe sobre él: escribe uno nuevo a su "
    u"lado y sólo lo pone en su lugar cuando está completo, para que el anterior no se pierda si algo "
    u"falla. El archivo quedó como estaba; elija otra carpeta.";

// A file or folder and what went wrong with it: its path (a folder without
// its last "/"), a line break and the system's text for the code (ENOSPC: a
// full disk). What every notice of a failed call adds to its first
// sentence.
std::u16string Textodearchivoycausa(const std::string& ruta, int codigo);

// True when a file of this many bytes may be read whole into memory: it is
// no larger than the machine's physical memory. A larger one could never be
// held, and trying would only end the program.
bool Cabeenmemoria(std::uint64_t bytes);

// A size in bytes with its thousands marked as Spanish writes them:
// "107.374.182.400".
std::u16string Textodebytes(std::uint64_t bytes);

}  // namespace tarvelo
