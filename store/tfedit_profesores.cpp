// The main form's teacher file of the current shift and its table.
#include "app/TFEdit.h"
#include "store/archivosdeturno.h"
#include "store/tablasderegistros.h"

bool TFEdit::Abrirarchivodeprofesores() {
  tarvelo::Cerrararchivo(archivoprofesores);
  archivoprofesores = tarvelo::Abrirarchivoderegistros(
      directorio + tarvelo::Archivosdelturno(turno).profesores, tarvelo::kAperturaprofesores);
  return true;
}

void TFEdit::Leerprofesores() {
  if (tarvelo::Leertabla(archivoprofesores, profesores, cantidadprofesores, profesoresliberados) ==
      tarvelo::Lectura::fallida)
    Fallodelectura(archivoprofesores, tarvelo::kLecturaprofesores);
}
