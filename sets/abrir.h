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
// private owner-only folder, with the set's note (sets/nota.h), and only
// then swaps them in for the working set's ".dat" files and note. Whatever
// fails before the swap is done leaves every ".dat" file of the data folder
// as it was; the work copy never outlives the call, and nothing it throws
// leaves it. Every failure names the file or folder it happened on and why:
//   no data folder, the file cannot be read or copied, memory exhausted:
//                                     Textodeaperturafallida (kErroralabrir,
//                                     the file, the cause)
//   the swap fails:                   kErroralabrir + Textodeintercambiofallido
//   the swap fails and cannot be undone: kErroralabrir + Textodeintercambioamedias
//                                     (detener)
//   a swap cut short before that cannot be ended: Textodeintercambiosinterminar
//   opened, but the swap's mark not removed: Textodemarcasinborrar (cambiado)
//   a file that is no set, a damaged one, a name a set may not carry:
//                                     Textodedefecto
//   a member (or the note) that cannot be created: Textodemiembrosincrear
//   a member that cannot be written:  Textodemiembrosinescribir
//   the work copy that cannot be read: Textodeconjuntosinleer
Resultadodeapertura Ponerconjunto(const std::string& carpeta, const std::u16string& archivo);

}  // namespace tarvelo
