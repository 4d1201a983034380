#pragma once
// A small school written by hand into a shift's files, for the viewer's tests:
// two teachers (a free slot between them), six subject records (one a free
// slot) in three groups, and a timetable true of them (the viewer shows no
// other).
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/registros.h"
#include "tests/support/registros.h"
#include "tests/support/accesofallido.h"
#include "viewercore/lectores.h"

namespace prueba {

struct Escuela {
  std::vector<tarvelo::Profesor> profesores;
  std::vector<tarvelo::Asignatura> asignaturas;
  std::vector<std::int32_t> ordenacion;
};

// Teachers: 0 "Pérez, Ana" (1), 1 free, 2 "Álvarez, Luis" (2).
// Subjects: 0 Matemática (Ana, 1º "A"), 1 Lengua (Ana, 2º "B"), 2 free,
// 3 Historia (Luis, 1º "A"), 4 Física (Luis, 10º "1"), 5 Química (Ana, 10º "1").
// Groups by index: 0 = 1º "A" (code 0), 1 = 2º "B" (27), 2 = 10º "1" (235).
// Timetable: 1º "A" Monday 1st and 4th Matemática, Tuesday 1st Historia;
// 2º "B" Monday 3rd and Wednesday 5th Lengua; 10º "1" Monday 1st Física,
// Monday 2nd and Thursday 4th Química. Each subject's hours, periods and
// daily maximum are what the timetable places (Ajustaraordenacion).
Escuela Escueladeprueba();

// The same school with "Álvarez, Luis" numbered -1, a number only a set made
// elsewhere holds, and his Historia and Física under it. The viewer lists
// every teacher with a surname, whatever his number.
Escuela Escueladenumeroajeno();

// Slot of a day and period.
constexpr int Celda(int dia, int hora) { return dia * tarvelo::kHoras + hora; }

// What a viewer holds after loading the school: its records, groups,
// timetable and both lists.
tarvelo::Tablasdeconsulta Tablasdeescuela(const Escuela& escuela);

// Writes the three files of a shift into a folder (ending in "/").
void Escribirescuela(const std::string& carpeta, std::int32_t turno, const Escuela& escuela);

// A failure of one of a shift's files, for tables of cases.
struct Fallodearchivo {
  const char* nombre;
  const char* archivo;
  enum Como { falta, abrir, leer, corta, tamano } como;
  int codigo;   // the system's code of the call that fails
  long limite;  // bytes delivered before a short read ends, or the file's new size
  std::vector<std::u16string> mensajes;  // what the load says, "{ruta}" for the file's path
  bool cerrar;                           // the load asks a viewer on the screen to close
};
void PrintTo(const Fallodearchivo& f, std::ostream* os);
// Makes the failure happen in the folder (a file removed, or rewritten with
// another size) or in the file access it gives, which reads with the system
// otherwise.
Accesofallido Provocarfallo(const Fallodearchivo& f, const std::string& carpeta);
// The messages the load gives for the failure, the file's path in the folder
// in place of "{ruta}".
std::vector<std::u16string> Mensajesesperados(const Fallodearchivo& f, const std::string& carpeta);

}  // namespace prueba
