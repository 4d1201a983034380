/*
 * Tells header cells from body cells by their coordinates and takes the text from the fixed names
 * or the week's texts. The text Textodecelda gives becomes the selection for later drawings, so
 * every body cell with that text is highlighted.
 */
#include "viewercore/dibujo.h"

#include "store/semana.h"

namespace tarvelo {

Dibujodecelda Dibujarcelda(int columna, int fila, const Celdas& celdas, std::u16string_view seleccion) {
  Dibujodecelda d;
  if (columna < 0 || columna >= kColumnasdegrilla || fila < 0 || fila >= kFilasdegrilla) return d;
  if (columna == 0 || fila == 0) {
    d.fondo = Fondodecelda::fijo;
    d.margen = 1;
    if (columna == 0 && fila == 0) {
      d.estilo = Estilodecelda::negrita;
      d.texto = u"Hora";
    } else if (fila == 0) {
      d.texto = nombresdedias[std::size_t(columna - 1)];
    } else {
      d.texto = nombresdehoras[std::size_t(fila - 1)];
    }
    return d;
  }
  d.texto = celdas[std::size_t(columna - 1)][std::size_t(fila - 1)];
  d.margen = 2;
  // Without this test an empty selection would highlight every free cell.
  if (!d.texto.empty()) {
    d.estilo = Estilodecelda::normal;
    if (d.texto == seleccion) d.fondo = Fondodecelda::resaltado;
  }
  return d;
}

std::u16string Textodecelda(const Celdas& celdas, int columna, int fila) {
  if (columna < 1 || columna >= kColumnasdegrilla || fila < 1 || fila >= kFilasdegrilla) return {};
  return celdas[std::size_t(columna - 1)][std::size_t(fila - 1)];
}

int Anchodecolumnadedia(int anchodegrilla) {
  // Integer division comes before the subtraction: 899 - 44 = 855, 855 / 6 = 142, less 2 is 140.
  return (anchodegrilla - kAnchoprimeracolumna) / kDias - 2;
}

}  // namespace tarvelo
