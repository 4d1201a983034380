#pragma once
// The order of the viewer's lists: Spanish, ignoring letter case. Letters
// compare by their base letter first ("Álvarez" among the A's, "ñ" a letter
// of its own after "n"), accents only between otherwise equal texts; blanks
// and punctuation come before digits, digits before letters, and numbers
// compare as text ("10º" before "2º"). This is the order a Spanish collator
// gives at secondary strength (accents count, case does not), for the Latin
// letters names are written with, so the lists read the same in the viewer,
// on the printed sheets and in the exported pages without needing Qt.
#include <string_view>

namespace tarvelo {

// Below 0, 0 or above 0 as a comes before, together with or after b.
int Compararespanol(std::u16string_view a, std::u16string_view b);

}  // namespace tarvelo
