#pragma once
// Small random schools for comparing the two engines: few groups and
// subjects, so the exact engine runs each in milliseconds, and records as a
// set file from elsewhere may hold them: subjects without hours or with more
// hours than periods, daily maxima of 0, below 0 or above 9, odd contiguity
// values, "Imperativa" with even maxima, one-subject groups, placed or unknown
// cells in the stored records, wrong stored counts and marks, free slots,
// subjects without a group, teacher or year, and group codes far apart.
#include <cstdint>

#include "bench/escuela.h"

namespace prueba {

banco::Escuela Escuelaalazar(std::uint64_t semilla);

}  // namespace prueba
