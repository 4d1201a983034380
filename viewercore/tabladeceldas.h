#pragma once
// The texts of one timetable as a sheet: 7 columns of 10 texts, column first.
// Column 0 holds a corner text and the period labels, row 0 the day names,
// and the text of day d and period p stands in column d + 1, row p + 1. The
// printed sheets and the exported pages are drawn from it; being of fixed
// size, it can never reach them incomplete.
#include <array>
#include <string>
#include <string_view>

#include "viewercore/celdas.h"

namespace tarvelo {

inline constexpr int kColumnasdeficha = kDias + 1;
inline constexpr int kFilasdeficha = kHoras + 1;

using Tabladeceldas = std::array<std::array<std::u16string, kFilasdeficha>, kColumnasdeficha>;

// The table of a week: the corner, the period labels, the day names and the
// 54 texts as they are given (by day, then period).
Tabladeceldas Tabladesemana(std::u16string_view esquina, const Celdas& semana);

}  // namespace tarvelo
