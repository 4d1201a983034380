#include "engine/entraconsiderandobmax.h"

#include <algorithm>
#include <cstdint>

namespace tarvelo {

bool Entraconsiderandobmax(const Asignatura& a) {
  // 64 bits: a record from a set file may hold any daily maximum.
  std::int64_t resto = a.horassemanales;
  for (int d = 0; d < kDias; ++d) {
    std::int32_t racha = 0;
    std::int32_t mejor = 0;
    for (int p = 0; p < kHoras; ++p) {
      if (a.disponibilidad[d][p] == kLibre) {
        ++racha;
        if (racha > mejor) mejor = racha;
        if (racha == a.maximodiario) break;
      } else if (a.contiguidad == kImperativa) {
        racha = 0;
      }
    }
    if (mejor > 0) {
      resto -= std::min(a.maximodiario, mejor);
      if (resto <= 0) return true;
    }
  }
  return resto <= 0;
}

}  // namespace tarvelo
