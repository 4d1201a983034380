/*
 * Lays a week out as a sheet table, column first, moved one place by the header row and column:
 * day 0, period 0 lands in [1][1].
 */
#include "export/tabla.h"

#include "store/semana.h"

namespace tarvelo {

Tabladeceldas Tabladesemana(const Celdas& celdas) {
  Tabladeceldas tabla;
  tabla[0][0] = kCeldavacia;
  for (int p = 0; p < kHoras; ++p) tabla[0][std::size_t(p + 1)] = nombresdehoras[std::size_t(p)];
  for (int d = 0; d < kDias; ++d) {
    auto& columna = tabla[std::size_t(d + 1)];
    columna[0] = nombresdedias[std::size_t(d)];
    for (int p = 0; p < kHoras; ++p) {
      const std::u16string& texto = celdas[std::size_t(d)][std::size_t(p)];
      // The explicit string gives both branches one type.
      columna[std::size_t(p + 1)] = texto.empty() ? std::u16string(kCeldavacia) : texto;
    }
  }
  return tabla;
}

}  // namespace tarvelo
