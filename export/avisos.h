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
inline constexpr std::u16string_view kTitulodelprofesor = u"Tarvelo del profesor";
inline constexpr std::u16string_view kSinprofesorelegido =
    u"Debe seleccionar el profesor del que se desee guardar su tarvelo de clase.";
inline constexpr std::u16string_view kTitulodelosprofesores = u"Tarvelo de los profesores";
inline constexpr std::u16string_view kSinprofesores =
    u"No hay profesores en este turno de los que se pueda guardar los tarvelos de clase.";

// The teacher chosen in the list has no record any more (the list no longer
// fits the shift's records): no page is made. Under kTitulodelprofesor.
inline constexpr std::u16string_view kProfesornohallado =
    u"El profesor elegido no se encuentra entre los datos de este turno.";

}  // namespace tarvelo
