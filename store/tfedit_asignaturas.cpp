// The main form's subject file of the current shift and its table.
#include "app/TFEdit.h"
#include "store/archivosdeturno.h"
#include "store/tablasderegistros.h"

// The old descriptor is closed and set to -1 first, so a failed open leaves none held. Failure
// arrives as an exception, never as false.
bool TFEdit::Abrirarchivodeasignaturas() {
  tarvelo::Cerrararchivo(archivoasignaturas);
  archivoasignaturas = tarvelo::Abrirarchivoderegistros(
      directorio + tarvelo::Archivosdelturno(turno).asignaturas, tarvelo::kAperturaasignaturas);
  return true;
}

// Only a failed read is reported; having no open file passes silently.
void TFEdit::Leerasignaturas() {
  if (tarvelo::Leertabla(archivoasignaturas, asignaturas, cantidadasignaturas,
                         asignaturasliberadas) == tarvelo::Lectura::fallida)
    Fallodelectura(archivoasignaturas, tarvelo::kLecturaasignaturas);
}
