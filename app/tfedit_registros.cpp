// The main form's record files of the current shift and their tables.
#include "app/TFEdit.h"
#include "store/archivosdeturno.h"
#include "store/tablasderegistros.h"

void TFEdit::Abrirarchivodeprofesores() {
  tarvelo::Cerrararchivo(archivoprofesores);
  archivoprofesores = tarvelo::Abrirarchivoderegistros(
      directorio + tarvelo::Archivosdelturno(turno).profesores, tarvelo::kAperturaprofesores);
}

void TFEdit::Leerprofesores() {
  int error = 0;
  if (tarvelo::Leertabla(archivoprofesores, profesores, error) == tarvelo::Lectura::fallida)
    Fallodelectura(archivoprofesores, tarvelo::kLecturaprofesores);
}

void TFEdit::Abrirarchivodeasignaturas() {
  tarvelo::Cerrararchivo(archivoasignaturas);
  archivoasignaturas = tarvelo::Abrirarchivoderegistros(
      directorio + tarvelo::Archivosdelturno(turno).asignaturas, tarvelo::kAperturaasignaturas);
}

void TFEdit::Leerasignaturas() {
  int error = 0;
  if (tarvelo::Leertabla(archivoasignaturas, asignaturas, error) == tarvelo::Lectura::fallida)
    Fallodelectura(archivoasignaturas, tarvelo::kLecturaasignaturas);
}

void TFEdit::Abrirturno() {
  Abrirarchivodeprofesores();
  Leerprofesores();
  Abrirarchivodeasignaturas();
  Leerasignaturas();
}
