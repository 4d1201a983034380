/*
 * Pools the free slots of all subjects that are free at one slot and weighs them against their
 * summed hours.
 */
#include "engine/suficienteshorasdisponibles.h"

#include <cstdint>

#include "engine/celdas.h"

namespace tarvelo {

bool Suficienteshorasdisponibles(const std::vector<const Asignatura*>& lista, int d, int p) {
  Celdas celdas = 0;
  std::int64_t horas = 0;
  for (const Asignatura* a : lista) {
    if (a->disponibilidad[d][p] != kLibre) continue;
    horas += a->horassemanales;
    for (int c = 0; c < kCeldas; ++c)
      if (a->disponibilidad[c / kHoras][c % kHoras] == kLibre) celdas |= Bit(c);
    if (Menosceldasquehoras(celdas, horas)) return false;
  }
  // Also covers a list with no subject free there.
  return !Menosceldasquehoras(celdas, horas);
}

}  // namespace tarvelo
