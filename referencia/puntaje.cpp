// The score of a complete timetable and the rebuilding of the best one.
#include "referencia/motor.h"

namespace tarvelo::referencia {

std::int32_t Motor::Calcularpuntaje() const {
  const std::vector<Asignatura>& A = asignaturastrabajo;
  std::int32_t puntaje = 1000000;
  for (std::int32_t gi = 0; gi < cantidadgrupos; ++gi) {
    for (int d = 0; d < kDias; ++d) {
      // Same-subject pairs of the whole day; the pair that reaches the
      // subject's daily maximum earns 10 instead of 5.
      std::int32_t pares = 0;
      const std::int32_t base = gi * kCeldas + d * kHoras;
      for (int p = 0; p < kHoras - 1; ++p) {
        const std::int32_t x = grilla[base + p];
        const std::int32_t y = grilla[base + p + 1];
        if (x == kCeldalibre) continue;
        if (A[x].maximodiario > 1 && y == x) {
          ++pares;
          puntaje += pares == A[x].maximodiario ? 10 : 5;
        }
        if (y != kCeldalibre && A[x].profesor != -1 && A[y].profesor == A[x].profesor) puntaje += 1;
      }
    }
  }
  return puntaje;
}

void Motor::Reconstruirmejor(const Puntodepartida& r) {
  Reiniciarbusqueda();
  nivel = r.nivel;
  orden = r.orden;
  Llenardesde(r.dia, r.hora, r.codigogrupo);
  if (r.segundacelda != -1) {
    const std::int64_t c = r.segundacelda;
    Llenardesde(std::int32_t((c % kCeldas) / kHoras), std::int32_t(c % kHoras),
                std::int32_t(c / kCeldas));
  }
  Llenartodos();
}

}  // namespace tarvelo::referencia
