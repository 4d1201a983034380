#pragma once
// The score of a timetable: 1000000, plus 5 for each pair of consecutive
// periods of a group's day that hold the same subject (10 for the pair at
// which the day's count of such pairs reaches that subject's daily maximum;
// nothing for a subject of daily maximum 1), plus 1 for each such pair held by
// two subjects of one teacher (-1 is no teacher). The search keeps its best
// timetable by it; whoever else scores a timetable uses the same rule.
#include <cstdint>
#include <span>

#include "store/ordenacion.h"
#include "store/registros.h"

namespace tarvelo {

// What one group's day adds to the score: `celdas` holds its nine cells;
// `maximo(s)` and `profesor(s)` give a subject's daily maximum and teacher.
template <class Maximo, class Profesorde>
std::int32_t Puntajedeldia(const std::int32_t* celdas, Maximo maximo, Profesorde profesor) {
  std::int32_t puntaje = 0;
  // Same-subject pairs of the whole day; the pair that reaches the
  // subject's daily maximum earns 10 instead of 5.
  std::int32_t pares = 0;
  for (int p = 0; p < kHoras - 1; ++p) {
    const std::int32_t x = celdas[p];
    const std::int32_t y = celdas[p + 1];
    if (x == kCeldalibre) continue;
    const std::int32_t mx = maximo(x);
    if (mx > 1 && y == x) {
      ++pares;
      puntaje += pares == mx ? 10 : 5;
    }
    const std::int32_t px = profesor(x);
    if (y != kCeldalibre && px != -1 && profesor(y) == px) puntaje += 1;
  }
  return puntaje;
}

// The score of a whole timetable of `cantidadgrupos` rows of 54 cells.
template <class Maximo, class Profesorde>
std::int32_t Puntajedegrilla(const std::int32_t* grilla, std::int32_t cantidadgrupos,
                             Maximo maximo, Profesorde profesor) {
  std::int32_t puntaje = 1000000;
  for (std::int32_t g = 0; g < cantidadgrupos; ++g)
    for (int d = 0; d < kDias; ++d)
      puntaje += Puntajedeldia(grilla + g * kCeldas + d * kHoras, maximo, profesor);
  return puntaje;
}

// The same for a timetable of the given subject records (each cell free or a
// position in them).
inline std::int32_t Puntajedeordenacion(std::span<const Asignatura> asignaturas,
                                        std::span<const std::int32_t> grilla) {
  return Puntajedegrilla(
      grilla.data(), std::int32_t(grilla.size() / kCeldas),
      [&](std::int32_t s) { return asignaturas[std::size_t(s)].maximodiario; },
      [&](std::int32_t s) { return asignaturas[std::size_t(s)].profesor; });
}

}  // namespace tarvelo
