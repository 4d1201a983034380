#pragma once
// The saved set file: a text header, the decimal count of member files and a
// blank, then for each member its name, a blank, its size in decimal and a
// blank; then the members' bytes in the same order. Members are the ".dat"
// files of the data folder in ascending byte order of their names. Names in
// the header are Windows-1252, one byte per character ("acmañana.dat" holds
// 0xF1); on disk they are UTF-8. Sets are always built as, and opened from,
// the work copy "temp.tvl" in the data folder.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "durable/carpetas.h"
#include "store/errores.h"

namespace tarvelo {

inline constexpr char kArchivotemporal[] = "temp.tvl";
// The most members a set may list. The program's own sets hold at most ten
// files; a count far beyond that only comes from a damaged or hostile file.
inline constexpr std::uint64_t kMaximodemiembros = 1024;

// Member name (Windows-1252 bytes) to size. std::string compares bytes as
// unsigned values, which is the order of the members in a set.
using Listademiembros = std::map<std::string, std::uint64_t>;

// A name a set may carry: ends in ".dat", holds no blank, "/", "\", ":" and no
// control character, and fits a file name here. "temp.tvl", "." and ".." never
// pass, so nothing a set holds can land outside the data folder or on the work copy.
bool Nombredemiembrovalido(std::string_view nombre);
// The UTF-8 file name of a member name.
std::string Nombreendisco(std::string_view nombre);

// The members of the data folder (ending in "/"): every entry whose name
// ends in exactly ".dat", opened as the store opens a data file (links
// followed, only a regular file, never waiting on a named pipe), with the
// size of the file opened. Names the format cannot carry (a blank, a "\" or
// ":", a control character) are left out: they are not the program's files
// and would make the set unreadable. Any other entry must open: one that
// does not (a folder, a pipe, a socket, a device, a link that leads nowhere,
// a file that may not be read), or is larger than the machine's memory (the
// store never reads such a file), throws Error with Textodedatoilegible, its
// path and why; the save stops before anything is written. A name with a
// character that has no Windows-1252 byte, or that is not UTF-8, cannot be
// carried under its name: Error names it ("?" for that character) as
// packing names a member it cannot open. Throws Fallodesistema when the
// folder cannot be listed.
Listademiembros Listarmiembros(const std::string& carpeta);

// The header of a set of these members.
std::string Cabeceradeconjunto(const Listademiembros& lista);

// Packs the listed members of the folder into its work copy "temp.tvl"
// (owner-only; an old one is removed first). Each member is opened as
// Listarmiembros opens it and must still be a regular file; it is copied in
// chunks and exactly its listed size; one that ends early fails the packing,
// so no unread byte is ever written, and one whose read fails is named with
// Textodedatoilegible. On failure no work copy is left and Error carries the
// message, naming the work copy when it is the one that failed (an old one
// that cannot be removed: kTrabajoanteriorsinborrar).
void Generararchivodedatos(const std::string& carpeta, const Listademiembros& lista);

// One member of a checked set: where its bytes are in the file.
struct Miembrodeconjunto {
  std::string nombre;  // Windows-1252, as in the header
  std::uint64_t tamano;
  std::uint64_t posicion;
};

enum class Defectodeconjunto {
  ninguno,
  noesconjunto,  // empty, or not starting with the count's digits
  danado,        // a header that is cut short, malformed, or sizes that do not fit the file
  nombre,        // a member name a set may not carry
  ilegible,      // the disk did not let the header be read (error): nothing is known of the file
};

struct Contenidodeconjunto {
  Defectodeconjunto defecto = Defectodeconjunto::ninguno;
  int error = 0;  // ilegible: the errno of the read that failed
  std::vector<Miembrodeconjunto> miembros;  // ascending name order, when sound
  std::uint64_t largo = 0;  // bytes the set takes, header and members, when sound
};

// Reads and checks the whole header of an open set file of the given length
// before anything is written: count and sizes plain digits, at most
// kMaximodemiembros members, every pair whole, each name allowed and listed
// once (a repeat stops the reading at once), every member's bytes inside the
// file. Bytes after the last member are ignored. Reads with pread, so the
// file's offset stays where it was. Never allocates by a number read from the
// file beyond the capped count.
Contenidodeconjunto Leercabecera(int fd, std::uint64_t largo);

// The text the user is told for a defect of the set file `archivo` (its
// path, UTF-8): the defect's sentence, the file and what is wrong with it.
// (A header that could not be read is told as the read's failure, by the
// caller, with the system's text.)
std::u16string Textodedefecto(Defectodeconjunto defecto, const std::string& archivo);

// The first member of a checked set larger than a data file of its name can
// be (Tamanomaximo of its name on disk), or null: such a file is no school's,
// and it is never copied or unpacked.
const Miembrodeconjunto* Miembrodemasiado(const Contenidodeconjunto& contenido);

// What the members of a checked set come to together, when that is more
// than the data of a set can be (Tamanomaximodedatos, store/limites.h);
// else 0. Members of names the program does not use are unpacked and kept,
// as a save packs every ".dat" file of the data folder, but only within
// that bound: a set of a thousand members of 58 MB each is never copied.
std::uint64_t Conjuntodemasiado(const Contenidodeconjunto& contenido);

// Unpacks a checked set read from fd, the file `origen`: writes each member
// into the folder (ending in "/") as a new owner-only file, copying in
// chunks, its bytes on the disk. Opening gives it a private folder and swaps
// the members in afterwards. Throws Error naming the file that failed and
// why: a member not created (Textodemiembrosincrear) or not written
// (Textodemiembrosinescribir), `origen` not read (Textodeconjuntosinleer),
// a member larger than its name allows (Textodemiembrodemasiado) or members
// that come to more than a set's data can (Textodeconjuntodemasiado), before
// anything is written.
void Generararchivosauxiliares(int fd, const Contenidodeconjunto& contenido, const std::string& carpeta,
                               const std::string& origen);

}  // namespace tarvelo
