// The score of a complete timetable and the rebuilding of the best one.
#include "engine/puntaje.h"

#include "engine/motor.h"

namespace tarvelo {

std::int32_t Motor::Calcularpuntaje() const {
  return Puntajedegrilla(
      grilla.data(), cantidadgrupos, [&](std::int32_t s) { return fijos[s].maximodiario; },
      [&](std::int32_t s) { return fijos[s].profesor; });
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

}  // namespace tarvelo
