#pragma once
// Clearing the working set and starting a new one, without the window.
#include <optional>
#include <string>

#include "sets/mensajes.h"

namespace tarvelo {

// Deletes every ".dat" file of the data folder (ending in "/"), all or
// nothing: they are moved aside first and come back when one cannot be, so a
// failed clear never leaves half a set behind. Other files ("temp.tvl", the
// log, "resumen.txt", "x.DAT") stay. Nothing, or what to tell the user:
//   no data folder:      kSindirectoriodetrabajo
//   a file system error: kErroralcrear + the system's text (+ Textodeapartados
//                        when a file moved aside could not be put back)
std::optional<Aviso> Eliminararchivosdedatos(const std::string& carpeta);

// The 52 bytes of a new index file: the three shift lines, Windows-1252, CR LF.
std::string Indicenuevo();

// The new index file of a new data set in the data folder, owner-only,
// replacing any other. Throws Fallodesistema when it cannot be written.
void Escribirindicenuevo(const std::string& carpeta);

}  // namespace tarvelo
