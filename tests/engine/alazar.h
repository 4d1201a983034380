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

// Small random schools where the search as written splits "Imperativa"
// blocks: mostly "Imperativa" subjects of 2 or 3 hours and a daily maximum of
// 3 or 4 over a short window of periods, beside one-hour subjects with a
// single period inside it (which they cannot do without, so they take it
// from a block's side), and teachers shared between groups, whose classes
// take periods away too. Records as the program writes them.
banco::Escuela Escuelaconbloques(std::uint64_t semilla);

}  // namespace prueba
