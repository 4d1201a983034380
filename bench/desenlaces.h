#pragma once
// `tarvelo-bench outcomes`: how the program's run ends on generated schools,
// with the complete search beside the race (as the program runs) or the race
// alone: a timetable (and who wrote it, and whether the checker passes it),
// the notice, a stop or an error; times and peak memory.
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "bench/escuela.h"

namespace banco {

struct Opcionesdedesenlaces {
  std::vector<Tamano> tamanos;
  std::vector<Variante> variantes;
  std::uint64_t desde = 1, hasta = 1;  // seeds
  bool completa = true;  // the complete search beside the race
  double limite = 0;     // seconds a run may take, 0 none
  std::optional<std::int32_t> ayudantes;  // each engine's helpers (none: the machine's)
};

// Prints one line per school on `detalle` and the tables on `salida`.
// Returns 1 when a written timetable failed the checker, else 0.
int Desenlaces(const Opcionesdedesenlaces& op, std::ostream& salida, std::ostream& detalle);

}  // namespace banco
