#pragma once
// The texts of one timetable sheet, shared by the printed sheets and the
// exported pages, and the shift's title both put on them.
#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

constexpr int kColumnasdetabla = 7;  // the period labels, then the six days
constexpr int kFilasdetabla = 10;    // the day names, then the nine periods

// [column][row]: column 0 holds the period labels (rows 1 to 9), row 0 the
// day names (columns 1 to 6); day d, period p is at [d + 1][p + 1]. Its shape
// is its type: a table is always whole, so every reader may take any entry.
using Tabladeceldas =
    std::array<std::array<std::u16string, kFilasdetabla>, kColumnasdetabla>;

// "Turno Mañana" for 1, "Turno Tarde" for 2, "Turno Noche" for any other value.
std::u16string Nombredeturno(std::int32_t turno);

}  // namespace tarvelo
