#pragma once
// Replacing the working set so that a run killed at any step leaves, for the
// next start, exactly the old set or exactly the new one. New files are made
// in a private folder first; a mark in the data folder names that folder,
// the folder the old ".dat" files are moved aside into, and the new files,
// before the first move; only then do the old files go aside and the new
// ones come in. A start that finds the mark finishes the swap (or, where a
// new file can no longer be found, undoes it) before anything else reads the
// data folder, and so does every set command.
#include <memory>
#include <string>
#include <vector>

#include "store/accesoaarchivos.h"
#include "store/diario.h"

namespace tarvelo {

// The hidden folders these operations make in the data folder. Files
// unpacked from a set file wait in ".tarvelo-XXXXXX": they are copies of the
// set file, and such a folder left behind with no mark naming it is simply
// deleted. The working set's own files moved aside wait in
// ".tarvelo-apartado-XXXXXX"; such a folder left behind with no mark naming
// it (a failed restore, which was told) holds the user's data, and its files
// are put back.
inline constexpr char kPrefijodesempaquetado[] = ".tarvelo-";
inline constexpr char kPrefijoapartado[] = ".tarvelo-apartado-";
// The mark of a swap under way: a small text file, never a ".dat" file, so
// no save packs it.
inline constexpr char kMarcadeintercambio[] = ".tarvelo-intercambio";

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
  std::string conservada;  // then the folder that still holds files of a set ("/" at the end)
};

// Tidies what a run that ended half-way, or a restore that failed, left in
// the data folder (ending in "/"). A swap cut short is first ended as its
// mark says (Terminarintercambio). Then unpacking folders that no mark names
// are deleted, and from a folder of moved-aside files that no mark names each
// ".dat" file goes back into the data folder when no entry of its name is
// there, one whose namesake there has the same bytes is deleted, and anything
// else stays; the folder goes once it is empty.
Restos Limpiarrestos(const std::string& carpeta);

// What a start does first, before it reads a file of the data folder: the
// new files of replaces that never ended are removed (Borrartemporales), and
// the work copy "temp.tvl" of a save or an open that never ended; then
// Limpiarrestos, then a change of the records cut short is ended
// (Terminarcambiopendiente, store/diario.h). The swap comes before the
// change: a set swapped out took its journal along.
struct Restosdelinicio {
  Restos restos;
  Resultadodependiente cambio;
};
Restosdelinicio Recogerrestosdelinicio(const std::string& carpeta,
                                       Accesoaarchivos& acceso = Accesodelsistema());

// Ends the swap whose mark is in the data folder, if there is one: it is
// finished (the new files in, the old ones discarded) when every new file is
// still in its private folder or already in the data folder, and undone (the
// new files out, the old ones back) otherwise. The mark goes only when it is
// done; a step that fails leaves the mark, and the folders it names, for the
// next try.
Restos Terminarintercambio(const std::string& carpeta);

// The names of the data folder's entries that belong to the working set:
// every name ending in exactly ".dat" that is not a folder. Throws
// Fallodesistema when the folder cannot be listed.
std::vector<std::string> Archivosdedatos(const std::string& carpeta);

struct Resultadodeintercambio {
  int error = 0;           // 0: the swap is done; otherwise its errno
  std::string ruta;        // a folder of the data folder where a new file goes, when that was the failure
  std::string conservada;  // a folder that still holds files of the old set after a failure
};

// Replaces the working set with the files of a private folder (every one, by
// name; `nuevos` empty and no names for an empty set), as the header says.
// Any step that fails before the last new file is in puts the old set back
// whole; the journal of a change of the records (store/diario.h) belongs to
// the old set and goes with it.
Resultadodeintercambio Intercambiar(const std::string& carpeta, const std::string& nuevos,
                                    const std::vector<std::string>& nombres);

// Tests make a move fail: the function takes the place of rename(2) in the
// moves above; nullptr goes back to rename(2).
using Funcionderenombrado = int (*)(const char* origen, const char* destino);
void Establecerrenombrado(Funcionderenombrado funcion);

}  // namespace tarvelo
