#pragma once
// The names of the week grid's days and periods, as the viewer's grid, the
// printed sheets and the exported pages show them. Constant for the whole run.
#include <array>
#include <string_view>

#include "store/registros.h"

namespace tarvelo {

inline constexpr std::array<std::u16string_view, kDias> nombresdedias = {
    u"Lunes", u"Martes", u"Mi\u00E9rcoles", u"Jueves", u"Viernes", u"S\u00E1bado"};

// The digit and the feminine ordinal sign U+00AA ("1ª"), not the masculine
// one of group labels.
inline constexpr std::array<std::u16string_view, kHoras> nombresdehoras = {
    u"1\u00AA", u"2\u00AA", u"3\u00AA", u"4\u00AA", u"5\u00AA",
    u"6\u00AA", u"7\u00AA", u"8\u00AA", u"9\u00AA"};

}  // namespace tarvelo
