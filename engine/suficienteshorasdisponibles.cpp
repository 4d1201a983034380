#include "engine/suficienteshorasdisponibles.h"

#include <algorithm>
#include <cstdint>

#include "engine/razon.h"

namespace tarvelo {

bool Suficienteshorasdisponibles(const std::vector<const Asignatura*>& lista, int d, int p) {
  std::vector<std::int32_t> celdas;
  celdas.reserve(kCeldas);
  std::int64_t horas = 0;
  for (const Asignatura* a : lista) {
    if (a->disponibilidad[d][p] != kLibre) continue;
    horas += a->horassemanales;
    for (int c = 0; c < kCeldas; ++c)
      if (a->disponibilidad[c / kHoras][c % kHoras] == kLibre) celdas.push_back(c);
    Sinrepetidos(celdas);
    if (Menosceldasquehoras(celdas.size(), horas)) return false;
  }
  return !Menosceldasquehoras(celdas.size(), horas);
}

}  // namespace tarvelo
