/*
 * Finds the subject record behind a timetable cell in two steps, position then record, checking
 * each index before it is used.
 */
#include "viewercore/tablas.h"

namespace tarvelo {

bool Hayordenacion(const Tablasdeconsulta& tablas) {
  // With no groups 0 == 0 * 54 would hold, hence the test for empty.
  return !tablas.ordenacion.empty() && tablas.ordenacion.size() == tablas.grupos.size() * kCeldas;
}

int Posicionencelda(const Tablasdeconsulta& tablas, int indicegrupo, int celda) {
  if (!Hayordenacion(tablas) || indicegrupo < 0 ||
      std::size_t(indicegrupo) >= tablas.grupos.size() || celda < 0 || celda >= kCeldas)
    return -1;
  // Group 2, slot 10 reads element 2 * 54 + 10 = 118.
  std::int32_t posicion = tablas.ordenacion[std::size_t(indicegrupo) * kCeldas + std::size_t(celda)];
  if (posicion < 0 || std::size_t(posicion) >= tablas.asignaturas.registros.size()) return -1;
  return posicion;
}

const Asignatura* Asignaturaencelda(const Tablasdeconsulta& tablas, int indicegrupo, int celda) {
  int posicion = Posicionencelda(tablas, indicegrupo, celda);
  return posicion < 0 ? nullptr : &tablas.asignaturas.registros[std::size_t(posicion)];
}

}  // namespace tarvelo
