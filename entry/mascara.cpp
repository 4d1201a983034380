/*
 * Fills the blocked-slot mask by putting two questions to the slots; the overload over a subject
 * table only supplies those questions, so both forms share one loop.
 */
#include "entry/mascara.h"

#include <algorithm>

#include "entry/permitehora.h"

namespace tarvelo {

void Marcarhorasbloqueadas(Mascara& bloqueadas, const std::function<bool(int, int)>& grupopermite,
                           const std::function<bool(int, int)>& profesorpermite) {
  bloqueadas.fill(0);
  // Day 1, period 2 is cell 1 * kHoras + 2. The || skips the teacher's question once the group
  // refuses.
  for (int d = 0; d < kDias; ++d)
    for (int p = 0; p < kHoras; ++p)
      if (!grupopermite(d, p) || !profesorpermite(d, p)) bloqueadas[d * kHoras + p] = 1;
}

void Marcarhorasbloqueadas(Mascara& bloqueadas, std::span<const Asignatura> asignaturas,
                           std::int32_t grupo, std::int32_t profesor) {
  Marcarhorasbloqueadas(
      bloqueadas, [&](int d, int p) { return Grupopermitehora(asignaturas, grupo, d, p); },
      [&](int d, int p) { return Profesorpermitehora(asignaturas, profesor, d, p); });
}

int Celdaslibres(const Mascara& bloqueadas) {
  return int(std::count(bloqueadas.begin(), bloqueadas.end(), 0));
}

}  // namespace tarvelo
