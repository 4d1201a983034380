/*
 * Builds each record by consuming input in statement order, so swapping two reads changes what
 * existing inputs produce.
 */
#include "tests/fuzz/fichas.h"

namespace fuzz {

tarvelo::Profesor Leerprofesor(Entrada& e) {
  tarvelo::Profesor p;
  Campo(e, p.apellido);
  Campo(e, p.nombre);
  p.numero = Pequeno(e);
  return p;
}

tarvelo::Asignatura Leerasignatura(Entrada& e) {
  tarvelo::Asignatura a;
  Campo(e, a.nombre);
  Campo(e, a.division);
  // Sign-extended from one byte: 0xFF gives -1.
  a.profesor = Pequeno(e);
  a.numero = Pequeno(e);
  a.anio = e.Entero32();
  a.grupo = Pequeno(e);
  return a;
}

}  // namespace fuzz
