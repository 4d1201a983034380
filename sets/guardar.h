#pragma once
// Saving the working set into a set file, without the window.
#include <optional>
#include <string>

#include "sets/mensajes.h"

namespace tarvelo {

struct Resultadodeguardado {
  bool guardado = false;       // the file now holds the working set
  std::optional<Aviso> aviso;  // what to tell the user
};

// Packs every ".dat" file of the data folder (ending in "/") into its work
// copy "temp.tvl" and moves that over the set file (across file systems it is
// copied whole and then renamed into place). The file is either replaced
// whole or left as it was; it is the user's: a new one gets the mode his
// umask gives, one replaced keeps its mode (Mododelusuario).
//   empty file name:           not saved, nothing shown
//   no data folder:            not saved, kSindatos
//   the folder not listed:     kErroralguardar + the system's text
//   a data file not readable:  Textodedatoilegible (its path and why); nothing
//                              is written
//   packing failure:           the packer's own text (kNoseabreelarchivotemporal,
//                              kErroralgenerar, a member's name + kMiembrosinabrir,
//                              kLargoincorrecto, Textodedatoilegible for a read
//                              that fails)
//   the move fails:            the system's text; the work copy stays in the data folder
//   memory exhausted:          the system's text
// Once the members are listed, each shift's timetable is judged against its
// records (Ordenacionesajenas): one that does not fit is left out of the set
// and, once the set is saved, deleted (Borrarordenaciones), told first in
// the message (Avisodeordenacionesdescartadas), with the file when it could
// not be deleted. A save that fails changes nothing.
Resultadodeguardado Guardarconjuntocomo(const std::string& carpeta, const std::u16string& archivo);

// Moves a finished file of the data folder over another one, where the user
// chose, giving it the mode Mododelusuario says. Gives 0 or the errno.
int Moveralugar(const std::string& origen, const std::string& destino);

}  // namespace tarvelo
