#pragma once
// What the page commands tell the user in the notice dialog: each pair is the
// notice's title and its text.
#include <string_view>

namespace tarvelo {

// Nothing to save: the viewer's list is empty.
inline constexpr std::u16string_view kTitulodelgrupo = u"Tarvelo del grupo";
inline constexpr std::u16string_view kSingrupoelegido =
    u"No hay un grupo seleccionado del que se pueda guardar su tarvelo.";
inline constexpr std::u16string_view kTitulodelosgrupos = u"Tarvelo de los grupos";
inline constexpr std::u16string_view kSingrupos =
    u"No hay grupos en este turno de los que se pueda guardar los tarvelos de clase.";

}  // namespace tarvelo
