#pragma once
// Saving the working set into a set file, without the window.
#include <optional>
#include <string>

#include "durable/reemplazo.h"
#include "sets/mensajes.h"

namespace tarvelo {

struct Resultadodeguardado {
  bool guardado = false;       // the file now holds the working set
  // ...but its folder's sync failed: a power cut may still take the file
  // back, so the set does not count as saved (the working set must stay).
  bool sinasegurar = false;
  std::optional<Aviso> aviso;  // what to tell the user
};

// Packs every ".dat" file of the data folder (ending in "/") into its work
// copy "temp.tvl" and copies that over the set file (Moveralugar). The file
// is either replaced whole or left as it was; it is the user's
// (Permisos::Delusuario): made as open(..., 0666) makes it in its folder, or
// keeping the owner, mode, group, ACL and user attributes of the file it
// replaces; through a symbolic link the file the link leads to is replaced;
// a file the user may not write, or another user's that he may write but
// not give back, is refused. Every failure is told as Textodeconjuntonoguardado: the
// set file's path, then what failed:
//   empty file name:           not saved, nothing shown
//   no data folder:            not saved, kSindatos alone
//   the folder not listed:     kErroralguardar + the folder and the system's text
//   a data file not readable:  Textodedatoilegible (its path and why); nothing
//                              is written
//   packing failure:           the packer's own text with the work copy and
//                              the cause (Textodetrabajo), a member's name +
//                              kMiembrosinabrir + why, kLargoincorrecto,
//                              Textodedatoilegible for a read that fails
//   the copy fails:            Motivodereemplazo (a refusal's words, naming
//                              the folder that refuses or the file's owner,
//                              else the system's
//                              text); Textodedatoilegible of the work
//                              copy when reading it failed. The work copy stays.
//   the note not written:      Textodenotasinanotar (the note's path and why);
//                              the work copy goes, the set file is untouched
//   memory exhausted:          the system's text
// Once packed, and before the set file is touched, the data folder's note
// names that file (Anotarantesdeguardar, sets/nota.h), so that a run cut at
// any later call starts under the name of the file that holds, or is to
// hold, the working set, never under that of a file holding other records.
// A save that fails after that puts the old note back (Restaurarnota); one
// that cannot is told after the failure (Textodenotasinrestaurar).
// A set file in place whose folder's sync failed holds the set (`guardado`)
// but is not known to last (`sinasegurar`), told with
// Textodeconjuntosinasegurar.
// Once the members are listed, each shift's timetable is judged against its
// records (Ordenacionesajenas): one that does not fit is left out of the set
// and, once the set is saved, deleted (Borrarordenaciones), told first in
// the message (Avisodeordenacionesdescartadas), with the file when it could
// not be deleted. A save that fails changes nothing.
Resultadodeguardado Guardarconjuntocomo(const std::string& carpeta, const std::u16string& archivo);

// How a finished file of the data folder came to the place the user chose.
struct Resultadodemovimiento {
  Resultadodereemplazo reemplazo;  // of the file he chose
  int lectura = 0;                 // errno of a read of the finished file that failed
};

// Copies a finished file of the data folder over another one, where the
// user chose, as Reemplazararchivodelusuario writes it, and removes it once
// the copy is in place (a removal that fails leaves it to the next save or
// start). A copy rather than a move, so that the file is made in its own
// folder as that folder makes files (default ACL, group).
Resultadodemovimiento Moveralugar(const std::string& origen, const std::string& destino);

}  // namespace tarvelo
