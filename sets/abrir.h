#pragma once
// Opening a set file, without the window: the data folder's working set is
// replaced by the set's members as one step, or not at all.
#include <optional>
#include <string>

#include "sets/mensajes.h"

namespace tarvelo {

struct Resultadodeapertura {
  bool cambiado = false;       // the data folder now holds the opened set
  std::optional<Aviso> aviso;  // what to tell the user: why it did not, or what was left over when it did
  // The swap failed and could not be undone: the data folder holds part of
  // each set until the next start ends the swap; the window must stop.
  bool detener = false;
};

// Checks the set file's whole header against its length where it lies, and
// only then copies the bytes the set takes (header and members, nothing after
// them) to the work copy "temp.tvl"; checks the copy again, unpacks it into a
// private owner-only folder and only then swaps the members in for the
// working set's ".dat" files. Whatever fails before the swap is done leaves
// every ".dat" file of the data folder as it was; the work copy never
// outlives the call, and nothing it throws leaves it (memory exhausted is
// told as the system's text).
//   no data folder, the file cannot be read or copied, the swap fails:
//                                     kErroralabrir + the system's text
//   the swap fails and cannot be undone: kErroralabrir + Textodeintercambioamedias
//                                     (detener)
//   a swap cut short before that cannot be ended: Textodeintercambiosinterminar
//   opened, but the swap's mark not removed: Textodemarcasinborrar (cambiado)
//   empty file, no count first:       kErrordelectura
//   damaged header, sizes past the end: kConjuntodanado
//   a name a set may not carry, a member that cannot be created: kMiembrosincrear
//   a member that cannot be written:  kMiembrosinescribir
Resultadodeapertura Ponerconjunto(const std::string& carpeta, const std::u16string& archivo);

}  // namespace tarvelo
