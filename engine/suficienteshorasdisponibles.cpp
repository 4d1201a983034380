#include "engine/suficienteshorasdisponibles.h"

#include <cstdint>

#include "engine/celdas.h"

namespace tarvelo {

bool Suficienteshorasdisponibles(const std::vector<const Asignatura*>& lista, int d, int p) {
  Celdas celdas = 0;
  std::int64_t horas = 0;
  // Fewer slots than hours, comparing as unsigned numbers (a negative sum of
  // hours counts as more than any number of slots).
  auto Faltan = [&] { return horas < 0 || std::uint64_t(Cuantas(celdas)) < std::uint64_t(horas); };
  for (const Asignatura* a : lista) {
    if (a->disponibilidad[d][p] != kLibre) continue;
    horas += a->horassemanales;
    for (int c = 0; c < kCeldas; ++c)
      if (a->disponibilidad[c / kHoras][c % kHoras] == kLibre) celdas |= Bit(c);
    if (Faltan()) return false;
  }
  return !Faltan();
}

}  // namespace tarvelo
