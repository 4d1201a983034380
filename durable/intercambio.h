#pragma once
// Replacing the working set so that a run killed at any step, or a power
// cut, leaves for the next start exactly the old set or exactly the new one.
// New files are made in a private folder first; a mark in the data folder
// names that folder, the folder the old ".dat" files are moved aside into,
// and the new files, before the first move; only then do the old files go
// aside and the new ones come in, and the folder of old files is taken out
// of the way (renamed into an unpacking folder) as the one step that makes
// the swap final, the swap's commit. The mark decides what follows: one
// whose folder of old files is still there is of a swap not committed, and
// is undone, by the window whose swap failed and by a start alike, with the
// same code; one whose folder is gone is of a swap that ended, and only the
// mark goes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "durable/diario.h"

namespace tarvelo {

// The hidden folders these operations make in the data folder. Files
// unpacked from a set file wait in ".tarvelo-XXXXXX" (six letters or
// digits): they are copies of the set file, and such a folder left behind
// with no mark naming it is simply deleted; so is the old set once a swap is
// final, renamed into one. The working set's own files moved aside wait in
// ".tarvelo-apartado-XXXXXX"; such a folder left behind with no mark naming
// it (a failed restore, which was told) holds the user's data, and its files
// are put back.
inline constexpr char kPrefijodesempaquetado[] = ".tarvelo-";
inline constexpr char kPrefijoapartado[] = ".tarvelo-apartado-";
// The mark of a swap under way: a small text file, never a ".dat" file, so
// no save packs it.
inline constexpr char kMarcadeintercambio[] = ".tarvelo-intercambio";
// The note of the set file the working set belongs to: a small hidden file
// beside the ".dat" files, never packed, whose bytes are the set commands'
// business (sets/nota.h). A swap carries it as one of the set's files: the
// old set's goes aside with the old files, and a new set's comes in with the
// new ones, so the note always names the set the data folder holds.
inline constexpr char kNotadeconjunto[] = ".tarvelo-conjunto";

// What the mark names: every entry a start needs to end the swap.
struct Marcadeintercambio {
  std::string apartado;              // folder name in the data folder ".tarvelo-apartado-..."
  std::string nuevos;                // folder name ".tarvelo-XXXXXX"; empty when the new set has no file
  std::vector<std::string> nombres;  // the new files' names (".dat")
  std::vector<std::string> viejos;   // the old set's files the swap found (its journal among them)
  bool operator==(const Marcadeintercambio&) const = default;
};

// The mark's text: a header line, the two folders, the new names, an empty
// line, the old names, each line ended by "\n".
std::string Textodemarca(const Marcadeintercambio& marca);
// The mark a text holds; nothing for a text that is not one of ours whole:
// another header, a line missing, a name that is not a plain entry of the
// data folder of its kind (a path, a control character, the wrong prefix or
// ending; a folder's name is its prefix and six letters or digits, as
// mkdtemp makes it), or a name listed twice. A mark read is exactly what
// Textodemarca gives back.
std::optional<Marcadeintercambio> Leertextodemarca(std::string_view texto);

// An unpacking folder's name: the prefix and exactly six letters or digits,
// as mkdtemp makes it (the journal's name, ".tarvelo-diario", is not one).
bool Escarpetadedesempaquetado(std::string_view nombre);

// A hidden, owner-only folder inside the data folder. Its name never ends in
// ".dat", so no save packs it and no clear touches it. Removed, with the files
// in it, when the object ends, unless Conservar ran.
class Carpetaprivada {
 public:
  explicit Carpetaprivada(const std::string& carpeta, const char* prefijo = kPrefijodesempaquetado);
  ~Carpetaprivada();
  Carpetaprivada(const Carpetaprivada&) = delete;
  Carpetaprivada& operator=(const Carpetaprivada&) = delete;

  bool Creada() const { return !ruta.empty(); }
  // Keeps the folder and what is in it: files that could not be put back.
  void Conservar() { conservar = true; }
  int Error() const { return error; }
  const std::string& Ruta() const { return ruta; }  // ends in "/"

 private:
  std::string ruta;
  int error = 0;
  bool conservar = false;
};

// What tidying the data folder found and did.
struct Restos {
  // Files of a set a failed restore left aside came back, or a swap could
  // not be ended: the data folder holds what no saved set holds. (A swap
  // ended leaves one whole set, and a start judges it as any other.)
  bool cambiado = false;
  int error = 0;           // a swap cut short could not be ended: its errno
  std::string conservada;  // then the folder that still holds files of a set ("/" at the end), if one does
  // The file or folder whose call failed, when a call did ("/" at a folder's end).
  std::string archivo;
  // The mark names folders and files that are not where a swap leaves
  // them, or a folder it names holds what no swap puts there (or the mark
  // cannot be read as ours): it is kept, nothing is moved or deleted, and
  // `error` is set (EINVAL when nothing failed but the fit). `archivo` is
  // then the entry that does not fit (empty for a mark not ours), and
  // `falta` says it is an old file the mark names that is nowhere.
  bool noencaja = false;
  bool falta = false;
  // The swap had ended (or has just ended) whole, but its mark could not be
  // removed: nothing is wrong with the data, the user is told, and a later
  // tidy removes it (or the next swap replaces it).
  int errormarca = 0;
  // What `error` stopped: a swap cut short that could not be ended
  // (`terminar`), or, before anything was moved or deleted and with no swap
  // known to be cut short, the look at the mark (`mirarmarca`: whether
  // there is one is not known) or the listing of the data folder (`listar`).
  enum class Parada { terminar, mirarmarca, listar };
  Parada parada = Parada::terminar;
};

// Tidies what a run that ended half-way, or a restore that failed, left in
// the data folder (ending in "/"). A swap cut short is first ended as its
// mark says (Terminarintercambio). Then unpacking folders that no mark names
// are deleted, and from a folder of moved-aside files that no mark names each
// ".dat" file (and a journal) goes back into the data folder when no entry of
// its name is there, one whose namesake there has the same bytes is deleted,
// and anything else stays; the folder goes once it is empty.
Restos Limpiarrestos(const std::string& carpeta);

// What a start does first, before it reads a file of the data folder: the
// new files of replaces that never ended are removed (Borrartemporales), and
// the work copies `copias` of a save or an open that never ended; then
// Limpiarrestos, then a change cut short is ended from its journal
// (Terminartransaccionpendiente, durable/diario.h; `derivados` are the files
// a damaged journal voids, and a journal larger than `largomaximodediario`
// is set aside unread). The swap comes before the change: a set swapped
// out took its journal along, and a swap undone brings it back.
struct Restosdelinicio {
  Restos restos;
  Resultadodependiente cambio;
};
Restosdelinicio Recogerrestosdelinicio(const std::string& carpeta, const std::vector<std::string>& copias,
                                       const std::vector<std::string>& derivados,
                                       std::uint64_t largomaximodediario = kSincota);

// Ends the swap whose mark is in the data folder, if there is one. A mark
// whose folder of old files is gone is of a swap that ended: only the mark
// goes. Otherwise the swap was never committed and is undone (the new copies
// out, the old files back); a working file is deleted only when what
// replaces it is in hand. Before the first move every file the mark names,
// and every entry of the data folder, the folder of old files and the folder
// of new files, is checked against what a swap (or its undo) cut at any
// call leaves; anything else does not fit (`noencaja`), and nothing moves.
// The mark goes only when it is done; a step that fails leaves the mark,
// and the folders it names, for the next try.
Restos Terminarintercambio(const std::string& carpeta);

// The names of the data folder's entries that belong to the working set:
// every name ending in exactly ".dat" that is not a folder. Throws
// Fallodesistema when the folder cannot be listed. (A swap moves the
// journal and the set's note along with them.)
std::vector<std::string> Archivosdedatos(const std::string& carpeta);

struct Resultadodeintercambio {
  int error = 0;           // 0: the swap is done; otherwise its errno
  std::string ruta;        // an entry of the data folder where a new file goes, when that was the failure
  // Otherwise the file or folder whose call failed ("/" at a folder's end):
  // the one the user is told of with the cause.
  std::string archivo;
  // With `sinterminar`, or a swap cut short that could not be ended first:
  // the folder that still holds files of the old set (only one that is there).
  std::string conservada;
  // The swap failed and could not be undone either, or its final step is
  // not known to be on the disk: the mark stays and the next start ends the
  // swap (the caller must keep its folder of new files, and the window must
  // not go on over a set that is half one, half the other, or may be either).
  bool sinterminar = false;
  // A swap cut short left a mark that does not fit the folders: `archivo`
  // and `falta` as in Restos.
  bool noencaja = false;
  bool falta = false;
  // Done (or undone) whole, but the mark could not be removed, or the folder
  // not synced at the end: told, nothing else.
  int errormarca = 0;
};

// Replaces the working set with the files of a private folder (every one, by
// name: ".dat" files and the new set's note; `nuevos` empty and no names for
// an empty set), as the header says.
// Any step that fails before the swap is committed undoes it as a start
// would (the new copies deleted: their set file or the command still has
// them); the journal of a change (durable/diario.h) and the note of the set
// belong to the old set and go with it. Every move is on the disk (the folders synced) before a
// later step counts on it: the old files are aside before a new one comes
// in, the new ones are in before the old are discarded, and the commit is
// synced before the mark goes; a commit whose sync fails is taken back.
Resultadodeintercambio Intercambiar(const std::string& carpeta, const std::string& nuevos,
                                    const std::vector<std::string>& nombres);

}  // namespace tarvelo
