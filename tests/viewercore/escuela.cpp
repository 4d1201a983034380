/*
 * Builds a small school in memory, writes it as a shift's three files, and works out the tables a
 * load of it should give. For the failure cases it also turns a description into a changed file or
 * a failing file access, and into the messages to expect. A test writes the school first and
 * provokes the failure afterwards, since the failure acts on files already there.
 */
#include "tests/viewercore/escuela.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/texto.h"
#include "tests/support/carpetas.h"
#include "tests/support/ordenacionvoraz.h"
#include "viewercore/listas.h"

namespace prueba {

using namespace tarvelo;

Escuela Escueladeprueba() {
  Escuela e;
  e.profesores = {Hacerprofesor(u"P\u00E9rez", u"Ana", 1), Profesor(),
                  Hacerprofesor(u"\u00C1lvarez", u"Luis", 2)};
  // The second argument is the teacher's number, not his position: Ana is number 1 at position 0.
  e.asignaturas = {Hacerasignatura(u"Matem\u00E1tica", 1, 1, 1, u"A"),
                   Hacerasignatura(u"Lengua", 1, 2, 2, u"B"),
                   Asignatura(),
                   Hacerasignatura(u"Historia", 2, 1, 1, u"A"),
                   Hacerasignatura(u"F\u00EDsica", 2, 2, 10, u"1"),
                   Hacerasignatura(u"Qu\u00EDmica", 1, 3, 10, u"1")};
  // Cells hold subject positions, and 0 is a real one (Matemática), so the table must start out
  // filled with kCeldalibre.
  e.ordenacion.assign(3 * kCeldas, kCeldalibre);
  // Each group has a row of 54 cells: group 1, Wednesday 5th is 54 + 2 * 9 + 4 = 76.
  auto poner = [&](int grupo, int celda, int asignatura) { e.ordenacion[grupo * kCeldas + celda] = asignatura; };
  poner(0, Celda(0, 0), 0);
  poner(0, Celda(0, 3), 0);
  poner(0, Celda(1, 0), 3);
  poner(1, Celda(0, 2), 1);
  poner(1, Celda(2, 4), 1);
  poner(2, Celda(0, 0), 4);
  poner(2, Celda(0, 1), 5);
  poner(2, Celda(3, 3), 5);
  // Must follow the last poner: a cell placed later would not agree with the subjects' hours, and
  // the load would refuse the timetable.
  Ajustaraordenacion(e.asignaturas, e.ordenacion);
  return e;
}

Escuela Escueladenumeroajeno() {
  Escuela e = Escueladeprueba();
  // The teacher and his two subjects change together to stay linked; the timetable holds positions
  // and needs no change.
  e.profesores[2].numero = -1;
  e.asignaturas[3].profesor = -1;
  e.asignaturas[4].profesor = -1;
  return e;
}

Tablasdeconsulta Tablasdeescuela(const Escuela& escuela) {
  Tablasdeconsulta t;
  t.profesores = {escuela.profesores, std::int32_t(escuela.profesores.size()),
                  escuela.profesores.empty()};
  t.asignaturas = {escuela.asignaturas, std::int32_t(escuela.asignaturas.size()),
                   escuela.asignaturas.empty()};
  t.grupos = Listadegrupos(t.asignaturas.registros);
  t.ordenacion = escuela.ordenacion;
  t.listaprofesores = Listadeprofesores(t.profesores.registros);
  t.listagrupos = Listadeetiquetasdegrupo(t.asignaturas.registros);
  return t;
}

void Escribirescuela(const std::string& carpeta, std::int32_t turno, const Escuela& escuela) {
  const Archivosdeturno& n = Archivosdelturno(turno);
  Escribirbytes(carpeta + n.profesores, Bytesde(escuela.profesores));
  Escribirbytes(carpeta + n.asignaturas, Bytesde(escuela.asignaturas));
  Escribirbytes(carpeta + n.ordenacion, Bytesde(escuela.ordenacion));
}

void PrintTo(const Fallodearchivo& f, std::ostream* os) { *os << f.nombre; }

std::vector<std::u16string> Mensajesesperados(const Fallodearchivo& f, const std::string& carpeta) {
  const std::u16string ruta = tarvelo::Utf8aUtf16(carpeta + f.archivo);
  std::vector<std::u16string> r = f.mensajes;
  // Only the first "{ruta}" of a message is replaced, 6 being its length; a message without it
  // stays as it is.
  for (std::u16string& m : r)
    if (const std::size_t i = m.find(u"{ruta}"); i != std::u16string::npos) m.replace(i, 6, ruta);
  return r;
}

Accesofallido Provocarfallo(const Fallodearchivo& f, const std::string& carpeta) {
  switch (f.como) {
    case Fallodearchivo::falta: std::remove((carpeta + f.archivo).c_str()); break;
    case Fallodearchivo::tamano:
      Escribirbytes(carpeta + f.archivo, std::vector<unsigned char>(std::size_t(f.limite), 0));
      break;
    case Fallodearchivo::abrir: return Accesofallido(f.archivo, Accesofallido::abrir, f.codigo);
    case Fallodearchivo::leer: return Accesofallido(f.archivo, Accesofallido::leer, f.codigo);
    case Fallodearchivo::corta: return Accesofallido(f.archivo, Accesofallido::corta, f.codigo, f.limite);
  }
  // Reached by the two cases that change the disk, which need no failing access.
  return Accesofallido(f.archivo, Accesofallido::ninguno);
}

}  // namespace prueba
