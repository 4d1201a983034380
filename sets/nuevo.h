#pragma once
// Clearing the working set and starting a new one, without the window.
#include <optional>
#include <string>

#include "sets/mensajes.h"

namespace tarvelo {

// Deletes every ".dat" file of the data folder (ending in "/"), all or
// nothing: a swap for an empty set (Intercambiar), so a failed clear, or a
// run killed in the middle of one, never leaves half a set behind. Other
// files ("temp.tvl", the log, "resumen.txt", "x.DAT") stay. Nothing, or what
// to tell the user:
//   no data folder:      kSindirectoriodetrabajo
//   a file system error: kErroralcrear + the system's text (+ Textodeapartados
//                        when a file moved aside could not be put back)
std::optional<Aviso> Eliminararchivosdedatos(const std::string& carpeta);

// The 52 bytes of a new index file: the three shift lines, Windows-1252, CR LF.
std::string Indicenuevo();

// Replaces the working set with a new one, as one swap: shift 1's teacher
// and subject files empty and the new index file, owner-only. Nothing, or
// what to tell the user, as Eliminararchivosdedatos; a folder where one of
// the three files goes is named (kErroralcrear + Textodeentradaocupada).
std::optional<Aviso> Ponerconjuntonuevo(const std::string& carpeta);

}  // namespace tarvelo
