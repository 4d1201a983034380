#pragma once
// What the bench's two school generators share: the records' names and group
// codes, and the last steps of a school (the stored counts of available
// periods, the entry checks, a few free record slots).
#include <cstdint>
#include <vector>

#include "bench/azar.h"
#include "bench/escuela.h"

namespace banco {

// Monday to Friday, periods "1ª" to "8ª": the week of the synthetic schools.
inline constexpr int kDiasescuela = 5;
inline constexpr int kPeriodos = 8;

// Teacher t (from 0) with his number t + 1 and a name of his own.
tarvelo::Profesor Profesordebanco(int t);
// The `indice`-th subject (from 0) of group `grupo` (index from 0, so many
// divisions a year), taught by teacher `profesor` (from 0) as his
// `numero`-th: name, division, year and group code; no periods, no hours.
tarvelo::Asignatura Asignaturadebanco(int grupo, int indice, int divisiones, int profesor,
                                      int numero);
// Stores each subject's count of available periods, holds every subject to
// the entry checks (std::logic_error if one fails them: a fault of the
// generator), adds a few free record slots, as deleting leaves them, and a
// free teacher slot, and keeps the hidden timetable: `celdas`, the hidden
// slots of each subject in turn (none: no timetable to keep).
void Cerrarescuela(Escuela& escuela, Azar& azar, const std::vector<std::vector<int>>& celdas);

}  // namespace banco
