#pragma once
// How large a data file of the program can be, by what its records can
// address. Set files and the data folder come from other people: a file
// beyond this is none a school made, and reading it would only fill the
// memory (a teacher file of 500 MB of zeros read whole, then copied into
// each engine of a generation run), so it is refused before it is read.
#include <cstdint>
#include <string_view>

#include "store/codigodegrupo.h"
#include "store/registros.h"

namespace tarvelo {

// The groups a shift can have: one per group code, and codes run from 0
// (year 1, "A") to (kAniomaximo - 1) * 26 + 26 (year 99, "26"): 2 575.
inline constexpr std::int64_t kGruposposibles = std::int64_t(kAniomaximo) * 26 + 1;

// The most records a shift's teacher or subject file can need: 139 050.
// A timetable holds, for each group, one subject position per slot of the
// week, and the subject checks never let a group's weekly hours pass its 54
// slots: every live subject is at least one class of that week and every
// teacher gives at least one, so a shift has no more live subjects, and no
// more teachers with a class, than 2 575 groups x 54 slots. Subject numbers
// (1 to 54 under each teacher) and teacher numbers (the smallest one free)
// follow the records, and a new record takes a free slot of its file before
// the file grows, so no file ever holds more records than the shift once had
// live. Positions stored as 32-bit numbers (the timetable's cells, the
// counts) could address far more; no school comes near this. At this bound
// a subject table is 139 050 x 424 bytes, about 59 MB, and a teacher table
// 139 050 x 124 bytes, about 17 MB.
inline constexpr std::int64_t kMaximoderegistros = kGruposposibles * kCeldas;

// Whether a table of this many records can be one of a shift.
constexpr bool Registrosadmitidos(std::int64_t cantidad) { return cantidad <= kMaximoderegistros; }

// The largest a file of the data folder named so (its name on disk, no
// folder) can be: a teacher or subject file, kMaximoderegistros whole records
// and less than one more (a trailing part of a record is never read); a
// timetable, one row of 216 bytes per group, no more groups than subject
// records; the index, kTamanomaximodeindice; any other ".dat" name, the
// largest of these.
std::uint64_t Tamanomaximo(std::string_view nombre);

// The most the data files of a set can come to together: each shift's
// teacher, subject and timetable files and the index, every one at its
// largest (about 323 MB). A set file's members, whatever their names, are
// held to it, so that no set makes the program write more than its own data
// can be.
std::uint64_t Tamanomaximodedatos();

// The name of a path without its folder.
std::string_view Nombresincarpeta(std::string_view ruta);

}  // namespace tarvelo
