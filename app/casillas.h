#pragma once
// The availability grid's rules: which boxes a day or period button inverts,
// which boxes a stored subject ticks, and the filters of the subject page's
// name and division fields. Box n (1 to 54) shows slot n - 1: day (n - 1) / 9,
// period (n - 1) % 9.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/registros.h"

namespace tarvelo {

// The boxes a header button inverts, in order. Mode 'd': the column of day
// `valor` (0 to 5). Any other mode: the row of the period button whose Tag is
// `valor` (period + 6, so 6 to 14). A number outside 1 to 54 is never given.
std::vector<int> Casillasdelinea(char16_t modo, std::int32_t valor);

// The ticks of a stored subject: box n ticked when its slot is not 0.
std::array<bool, kCeldas> Marcasdeasignatura(const Asignatura& asignatura);

// The division field takes "0" to "9", "a" to "z", "A" to "Z" and backspace,
// but not "0" while the field is empty; every other character is refused
// (with a beep).
bool Aceptaendivision(std::u16string_view texto, char16_t tecla);

// The subject name field drops the masculine ordinal "º" (silently); the
// group label puts it after the year, and a name must not look like one.
bool Aceptaennombre(char16_t tecla);

}  // namespace tarvelo
