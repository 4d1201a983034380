// The main form's record files of the current shift and their tables. A
// disk may fail one call and not the next: an open or a read that fails is
// tried once more before the shift is given up as unreadable.
#include "app/TFEdit.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/tablasderegistros.h"

namespace {

// Opens a record file, a second time when the first fails; the second
// failure is thrown.
int Abrirdosveces(const std::string& ruta, std::u16string_view textodefallo) {
  try {
    return tarvelo::Abrirarchivoderegistros(ruta, textodefallo);
  } catch (const tarvelo::Error&) {
  }
  return tarvelo::Abrirarchivoderegistros(ruta, textodefallo);
}

// Reads a table, a second time when the first read fails: Lectura::fallida
// only when both did, `error` the second's code.
template <class Registro>
tarvelo::Lectura Leerdosveces(int archivo, tarvelo::Tabladeregistros<Registro>& tabla, int& error) {
  const tarvelo::Lectura primera = tarvelo::Leertabla(archivo, tabla, error);
  if (primera != tarvelo::Lectura::fallida) return primera;
  return tarvelo::Leertabla(archivo, tabla, error);
}

}  // namespace

void TFEdit::Abrirarchivodeprofesores() {
  tarvelo::Cerrararchivo(archivoprofesores);
  archivoprofesores =
      Abrirdosveces(directorio + tarvelo::Archivosdelturno(turno).profesores, tarvelo::kAperturaprofesores);
}

void TFEdit::Leerprofesores() {
  int error = 0;
  if (Leerdosveces(archivoprofesores, profesores, error) == tarvelo::Lectura::fallida)
    Fallodelectura(archivoprofesores, tarvelo::kLecturaprofesores,
                   directorio + tarvelo::Archivosdelturno(turno).profesores, error);
}

void TFEdit::Abrirarchivodeasignaturas() {
  tarvelo::Cerrararchivo(archivoasignaturas);
  archivoasignaturas =
      Abrirdosveces(directorio + tarvelo::Archivosdelturno(turno).asignaturas, tarvelo::kAperturaasignaturas);
}

void TFEdit::Leerasignaturas() {
  int error = 0;
  if (Leerdosveces(archivoasignaturas, asignaturas, error) == tarvelo::Lectura::fallida)
    Fallodelectura(archivoasignaturas, tarvelo::kLecturaasignaturas,
                   directorio + tarvelo::Archivosdelturno(turno).asignaturas, error);
}

void TFEdit::Abrirturno() {
  Abrirarchivodeprofesores();
  Leerprofesores();
  if (cierreporfallodelectura) return;
  Abrirarchivodeasignaturas();
  Leerasignaturas();
}
