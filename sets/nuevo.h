#pragma once
// Clearing the working set and starting a new one, without the window.
#include <optional>
#include <string>

#include "sets/mensajes.h"

namespace tarvelo {

// What replacing the working set by a new or an empty one gave.
struct Resultadodenuevo {
  bool hecho = false;          // the data folder holds the new set (or none)
  std::optional<Aviso> aviso;  // why not; or, done, what was left over (a mark not removed)
  // The swap failed and could not be undone: the next start ends it; the
  // window must stop, keeping every file.
  bool detener = false;
};

// Deletes every ".dat" file of the data folder (ending in "/"), all or
// nothing: a swap for an empty set (Intercambiar), so a failed clear, or a
// run killed in the middle of one, never leaves half a set behind; the
// set's note (sets/nota.h) goes with them. Other files ("temp.tvl", the
// log, "resumen.txt", "x.DAT") stay. It is the clear at closing, and says
// so. What to tell the user, when anything:
//   no data folder:      kSindirectoriodetrabajo
//   a file system error: kErroralvaciar + the file or folder and the system's
//                        text (Textodeintercambiofallido) + kSemostraran
//                        (unless files are named where they are kept)
//   not undone either:   kErroralvaciar + Textodeintercambioamedias (detener)
//   a swap cut short before that cannot be ended: Textodeintercambiosinterminar
//   done, the mark left: Textodemarcasinborrar
Resultadodenuevo Eliminararchivosdedatos(const std::string& carpeta);

// The 52 bytes of a new index file: the three shift lines, Windows-1252, CR LF.
std::string Indicenuevo();

// Replaces the working set with a new one, as one swap: shift 1's teacher
// and subject files empty and the new index file, owner-only. What to tell
// the user as Eliminararchivosdedatos, after kErroralcrear and without
// kSemostraran; a folder where one of the three files goes is named
// (kErroralcrear + Textodeentradaocupada).
Resultadodenuevo Ponerconjuntonuevo(const std::string& carpeta);

}  // namespace tarvelo
