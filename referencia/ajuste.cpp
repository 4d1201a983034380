// The fit checks that read the engine: one block a day for "Imperativa", and
// enough usable days for the hours left; and whether a grid keeps every block whole.
#include <cstdint>
#include <cstdlib>

#include "referencia/motor.h"

namespace tarvelo::referencia {

bool Motor::Respetacontiguidad(const Asignatura& a, std::int32_t d, std::int32_t p) const {
  if (a.contiguidad != kImperativa) return true;
  int primerlibre = -1, ultimolibre = -1, primercero = -1;
  int primercolocada = -1, ultimacolocada = -1;
  for (int q = 0; q < kHoras; ++q) {
    const char16_t v = a.disponibilidad[d][q];
    if (v == kLibre) {
      if (primerlibre < 0) primerlibre = q;
      ultimolibre = q;
    } else if (v == 0) {
      if (primercero < 0) primercero = q;
    } else if (v == kColocada) {
      if (primercolocada < 0) primercolocada = q;
      ultimacolocada = q;
    }
  }
  // A gap between the period and the day's available periods breaks the block
  // (only the day's first unavailable period is looked at).
  if (primerlibre >= 0 && primercero >= 0 && p < primerlibre && primercero > p &&
      primercero < primerlibre)
    return false;
  if (ultimolibre >= 0 && primercero >= 0 && p > ultimolibre && primercero > ultimolibre &&
      primercero < p)
    return false;
  if (primercolocada < 0) return true;
  return std::abs(p - primercolocada) < a.maximodiario &&
         std::abs(p - ultimacolocada) < a.maximodiario;
}

bool Motor::Bloquesenteros() const {
  for (std::int32_t gi = 0; gi < cantidadgrupos; ++gi)
    for (int d = 0; d < kDias; ++d) {
      const std::int32_t base = gi * kCeldas + d * kHoras;
      for (int p = 0; p < kHoras; ++p) {
        const std::int32_t s = grilla[base + p];
        if (s == kCeldalibre || asignaturastrabajo[s].contiguidad != kImperativa) continue;
        if (p + 1 < kHoras && grilla[base + p + 1] == s) continue;
        // The end of a run of s: no later class of s that day.
        for (int q = p + 2; q < kHoras; ++q)
          if (grilla[base + q] == s) return false;
      }
    }
  return true;
}

bool Motor::Diassuficientes(const Asignatura& a, const Mascara& ocupadas) const {
  if (a.horassemanales <= 0) return true;
  // A daily maximum of 0 or less (only in a record from outside) can place
  // nothing: no number of days is enough.
  if (a.maximodiario <= 0) return false;
  const std::int64_t necesarios =
      (std::int64_t(a.horassemanales) + a.maximodiario - 1) / a.maximodiario;
  std::int64_t utiles = 0;
  for (std::int32_t d : Diasdegrupo(a.grupo)) {
    for (int p = 0; p < kHoras; ++p) {
      if (a.disponibilidad[d][p] == kLibre && ocupadas[d * kHoras + p] == 0) {
        ++utiles;
        break;
      }
    }
  }
  return utiles >= necesarios;
}

}  // namespace tarvelo::referencia
