#pragma once
// The main window started over a small school, for the tests of data entry:
// shift 1 with three teachers and five subjects (one free slot between them),
// shift 2 with one teacher and one subject, both shifts with a timetable true
// of their records, the index built from the records. The set counts as saved.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/TFEdit.h"
#include "store/registros.h"
#include "tests/app/datos.h"
#include "tests/app/invariantes.h"

namespace prueba {

class Escuela : public Conescuela {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The tree's nodes as "level text" lines, depth first.
  std::vector<std::string> Arbol() const;
  // Every promise of data entry, against the files as saved at the start.
  std::vector<std::string> Rotas() { return Invariantes(*f, guardada, ordenada); }
  std::vector<tarvelo::Profesor> Profesores(int turno = 1);
  std::vector<tarvelo::Asignatura> Asignaturas(int turno = 1);
  std::string Ruta(const char* nombre) const { return datos + nombre; }
  // A teacher entered on shift 1 through the teacher page's "Aplicar"
  // (names in UTF-8).
  void Entrarprofesor(const char* apellido, const char* nombre);
  // The subject page filled for a valid subject of the teacher or subject
  // chosen in the tree: the name, year and division given, 2 hours, at most
  // 1 a day, "Deseable", free Monday to Saturday 1ª.
  void Paginadeasignatura(const QString& nombre, const QString& anio, const QString& division);
  // The message of an index file that could not be saved after a change
  // was stored, a folder standing in the file's place.
  std::u16string Indicenoguardado() const;

  Fotografia guardada, ordenada;
};

}  // namespace prueba
