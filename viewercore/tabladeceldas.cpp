/*
 * Lays out a week as a sheet by moving each day and period one place on, which frees column 0 and
 * row 0 for the labels.
 */
#include "viewercore/tabladeceldas.h"

#include "store/semana.h"

namespace tarvelo {

Tabladeceldas Tabladesemana(std::u16string_view esquina, const Celdas& semana) {
  Tabladeceldas tabla;
  tabla[0][0] = esquina;
  for (int p = 0; p < kHoras; ++p) tabla[0][std::size_t(p) + 1] = nombresdehoras[std::size_t(p)];
  for (int d = 0; d < kDias; ++d) {
    // A reference, so that the texts land in tabla.
    auto& columna = tabla[std::size_t(d) + 1];
    columna[0] = nombresdedias[std::size_t(d)];
    for (int p = 0; p < kHoras; ++p) columna[std::size_t(p) + 1] = semana[std::size_t(d)][std::size_t(p)];
  }
  return tabla;
}

}  // namespace tarvelo
