#pragma once
// The week as a 54-bit set: bit day * 9 + period. The engine keeps each
// subject's available and placed cells this way, so the look-aheads count and
// reserve slots with a few word operations instead of sorted slot lists.
#include <bit>
#include <cstdint>

#include "store/registros.h"

namespace tarvelo {

using Celdas = std::uint64_t;

inline constexpr Celdas kSemana = (Celdas(1) << kCeldas) - 1;
inline constexpr std::uint32_t kDiaentero = (1u << kHoras) - 1;

inline constexpr Celdas Bit(std::int32_t k) { return Celdas(1) << k; }
inline constexpr bool Tiene(Celdas c, std::int32_t k) { return (c >> k) & 1; }
// The nine periods of a day, period 0 in bit 0.
inline constexpr std::uint32_t Deldia(Celdas c, std::int32_t d) {
  return std::uint32_t(c >> (d * kHoras)) & kDiaentero;
}
inline constexpr Celdas Aldia(std::uint32_t periodos, std::int32_t d) {
  return Celdas(periodos) << (d * kHoras);
}
// Counting bits without the processor's instruction, which a build for every
// x86-64 cannot assume (the library's fallback is a call per count).
inline constexpr std::int32_t Cuantas(Celdas c) {
  c = c - ((c >> 1) & 0x5555555555555555ull);
  c = (c & 0x3333333333333333ull) + ((c >> 2) & 0x3333333333333333ull);
  c = (c + (c >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return std::int32_t((c * 0x0101010101010101ull) >> 56);
}

// Periods 0 to 7 and period 8 of every day.
inline constexpr Celdas kBajos = (0xFFull * 0x0040201008040201ull) & kSemana;
inline constexpr Celdas kAltos = (0x100ull * 0x0040201008040201ull) & kSemana;
static_assert((kBajos | kAltos) == kSemana && (kBajos & kAltos) == 0);
// The number of days with at least one cell in `c`.
inline constexpr std::int32_t Diasconceldas(Celdas c) {
  // Adding 255 to a day's periods 0 to 7 reaches its period 8 exactly when
  // one of them is set, and never carries into the next day.
  return Cuantas((c | ((c & kBajos) + kBajos)) & kAltos);
}

// Periods desde..hasta of a day, clamped to 0..8 (empty when none is left).
inline constexpr std::uint32_t Periodosentre(std::int64_t desde, std::int64_t hasta) {
  if (desde < 0) desde = 0;
  if (hasta > kHoras - 1) hasta = kHoras - 1;
  if (desde > hasta) return 0;
  return (kDiaentero >> (kHoras - 1 - hasta)) & ~((1u << desde) - 1);
}

// Fewer slots than hours, comparing as unsigned numbers (a negative sum of
// hours counts as more than any number of slots).
inline bool Menosceldasquehoras(Celdas celdas, std::int64_t horas) {
  return horas < 0 || std::uint64_t(Cuantas(celdas)) < std::uint64_t(horas);
}

// Of each value of a day's nine bits: how many are set, and the longest run
// of consecutive periods.
struct Tablasdeldia {
  std::uint8_t cuenta[1u << kHoras];
  std::uint8_t racha[1u << kHoras];
  constexpr Tablasdeldia() : cuenta(), racha() {
    for (std::uint32_t b = 0; b < (1u << kHoras); ++b) {
      std::uint8_t n = 0, mejor = 0, total = 0;
      for (int q = 0; q < kHoras; ++q) {
        n = (b >> q) & 1 ? std::uint8_t(n + 1) : 0;
        if (n > mejor) mejor = n;
        total = std::uint8_t(total + ((b >> q) & 1));
      }
      cuenta[b] = total;
      racha[b] = mejor;
    }
  }
};
inline constexpr Tablasdeldia kTablasdeldia;
inline std::int32_t Cuantasdia(std::uint32_t periodos) { return kTablasdeldia.cuenta[periodos]; }

// Whether `horas` weekly hours fit the available cells `libres`: each day
// gives its available periods (its longest unbroken run of them for
// "Imperativa"), at most the daily maximum. The same answer as
// Entraconsiderandobmax on a record with these cells, hours and maximum.
inline bool Entra(Celdas libres, std::int32_t horas, std::int32_t maximo, bool imperativa) {
  std::int64_t resto = horas;
  for (int d = 0; d < kDias; ++d) {
    const std::uint32_t b = Deldia(libres, d);
    if (b == 0) continue;
    // The record's scan stops a day once its run reaches the maximum.
    std::int32_t mejor = imperativa ? kTablasdeldia.racha[b] : kTablasdeldia.cuenta[b];
    if (maximo >= 1 && mejor > maximo) mejor = maximo;
    resto -= mejor < maximo ? mejor : maximo;
    if (resto <= 0) return true;
  }
  return resto <= 0;
}

}  // namespace tarvelo
