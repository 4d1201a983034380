#pragma once
// `tarvelo-bench compare`: both engines on the same generated schools, each
// run in a child process of its own so that its peak memory is its own.
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "bench/escuela.h"

namespace banco {

struct Opcionesdecomparacion {
  std::vector<Tamano> tamanos;
  std::uint64_t desde = 1, hasta = 1;  // seeds
  Variante variante = Variante::normal;
  double limite = 0;  // seconds a run may take, 0 none
  double parada = 0;  // above 0: also a race stopped after that many seconds
  // Runs per school: a mode alone, or the race (empty).
  std::vector<std::optional<std::int32_t>> modos = {0, 1, std::nullopt};
};

// Prints one line per run on `detalle` and the table on `salida`. Returns 1
// when the engines disagreed on a school in a mode run alone, else 0.
int Comparar(const Opcionesdecomparacion& op, std::ostream& salida, std::ostream& detalle);

}  // namespace banco
