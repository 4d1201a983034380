// The fit checks that read the engine: one block a day for "Imperativa", and
// enough usable days for the hours left; and whether a timetable keeps every
// block whole.
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "engine/motor.h"

namespace tarvelo {

namespace {

std::int32_t Primero(std::uint32_t b) { return b ? std::countr_zero(b) : -1; }
std::int32_t Ultimo(std::uint32_t b) { return b ? 31 - std::countl_zero(b) : -1; }

}  // namespace

bool Motor::Respetacontiguidad(std::int32_t s, std::int32_t d, std::int32_t p) const {
  const Fijosdeasignatura& f = fijos[s];
  if (f.contiguidad != kImperativa) return true;
  const Estadodeasignatura& a = trabajo[s];
  const std::uint32_t libres = Deldia(a.libres, d);
  const std::uint32_t colocadas = Deldia(a.colocadas, d);
  const std::uint32_t ceros = kDiaentero & ~(libres | colocadas | Deldia(f.otras, d));
  const int primerlibre = Primero(libres), ultimolibre = Ultimo(libres);
  const int primercero = Primero(ceros);
  // A gap between the period and the day's available periods breaks the block
  // (only the day's first unavailable period is looked at).
  if (primerlibre >= 0 && primercero >= 0 && p < primerlibre && primercero > p &&
      primercero < primerlibre)
    return false;
  if (ultimolibre >= 0 && primercero >= 0 && p > ultimolibre && primercero > ultimolibre &&
      primercero < p)
    return false;
  if (colocadas == 0) return true;
  return std::abs(p - Primero(colocadas)) < f.maximodiario &&
         std::abs(p - Ultimo(colocadas)) < f.maximodiario;
}

bool Motor::Bloquesenteros() const {
  // A subject's classes are its cells "2": a day's are one block when, shifted
  // down to the first, they are a run of ones.
  for (std::size_t s = 0; s < trabajo.size(); ++s) {
    if (fijos[s].contiguidad != kImperativa) continue;
    for (int d = 0; d < kDias; ++d) {
      const std::uint32_t clases = Deldia(trabajo[s].colocadas, d);
      if (clases == 0) continue;
      const std::uint32_t racha = clases >> std::countr_zero(clases);
      if ((racha & (racha + 1)) != 0) return false;
    }
  }
  return true;
}

bool Motor::Diassuficientes(const Fijosdeasignatura& f, const Estadodeasignatura& t,
                            Celdas reservadas) {
  if (t.horassemanales <= 0) return true;
  // A daily maximum of 0 or less (only in a record from outside) can place
  // nothing: no number of days is enough.
  if (f.maximodiario <= 0) return false;
  const std::int64_t necesarios =
      (std::int64_t(t.horassemanales) + f.maximodiario - 1) / f.maximodiario;
  return Diasconceldas(t.libres & ~reservadas & f.diasdelgrupo) >= necesarios;
}

}  // namespace tarvelo
