#pragma once
// What a search leaves besides the timetable file: the start record of its
// best solution and the counts of what it did. Both engines (the program's and
// the exact one the tests compare it with) give these same values.
#include <cstdint>
#include <vector>

namespace tarvelo {

// Where a solution was found, enough to rebuild it by replaying the fills.
struct Puntodepartida {
  std::int32_t dia = 0;
  std::int32_t hora = 0;
  std::int32_t codigogrupo = 0;  // group code of the first start, not its index
  // The second start, group code * 54 + day * 9 + period, or -1. Kept in 64
  // bits: a group code read from a set file may be large.
  std::int64_t segundacelda = -1;
  std::int32_t nivel = 20;
  std::vector<std::int32_t> orden;  // period order when it was found
  bool operator==(const Puntodepartida&) const = default;
};

// What one search did, for the bench and for comparing engines.
struct Contadores {
  std::int64_t arranques = 0;       // start cells tried
  std::int64_t llenados = 0;        // calls of Llenardesde and Llenartodos
  std::int64_t anticipaciones = 0;  // calls of Grupoviable and Profesorviable
  std::int64_t soluciones = 0;      // complete timetables found, kept or not
  bool operator==(const Contadores&) const = default;
};

}  // namespace tarvelo
