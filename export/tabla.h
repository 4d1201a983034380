#pragma once
// The sheet table of one page block, from the 54 texts of a week.
#include "viewer/celdas.h"
#include "viewer/tabladeceldas.h"

namespace tarvelo {

// A cell that holds no class, and what an empty cell text shows.
inline constexpr std::u16string_view kCeldavacia = u"&nbsp;";

// Column 0: "&nbsp;", then the period labels "1ª" to "9ª"; column d + 1: the
// day name of d, then the texts of day d, periods 0 to 8, an empty text
// replaced by "&nbsp;".
Tabladeceldas Tabladesemana(const Celdas& celdas);

}  // namespace tarvelo
