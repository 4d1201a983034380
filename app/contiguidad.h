#pragma once
// The contiguity list's grades: the index is Asignatura::contiguidad. Each
// explanation, like the list's hint while it is open, begins with a tab: the
// status bar shows such a text centred.
#include <array>
#include <string_view>

namespace tarvelo {

inline constexpr std::array<std::u16string_view, 3> kGradosdecontiguidad = {
    u"Indiferente", u"Deseable", u"Imperativa"};
inline constexpr std::array<std::u16string_view, 3> kExplicacionesdecontiguidad = {
    u"\tHoras no necesariamente consecutivas.", u"\tHoras preferentemente consecutivas.",
    u"\tHoras consecutivas."};
inline constexpr std::u16string_view kHintdecontiguidad = u"Grado de importancia de la contigüidad";

}  // namespace tarvelo
