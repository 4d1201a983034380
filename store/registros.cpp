/*
 * Blank records start as all-zero bytes, and labels are built from their fields through
 * Textodecampo.
 */
#include "store/registros.h"

#include <cstring>

#include "store/texto.h"

namespace tarvelo {

Profesor::Profesor() { std::memset(this, 0, sizeof(*this)); }

Asignatura::Asignatura() {
  std::memset(this, 0, sizeof(*this));
  // The memset leaves 0 here, while -1 is what stands for no teacher and no group.
  profesor = -1;
  grupo = -1;
  maximodiario = 1;
}

std::u16string Etiquetadeprofesor(const Profesor& p) {
  return Textodecampo(p.apellido) + u", " + Textodecampo(p.nombre);
}

std::u16string Etiquetadegrupo(const Asignatura& a) {
  return Entero(a.anio) + u"º \"" + Textodecampo(a.division) + u"\"";
}

}  // namespace tarvelo
