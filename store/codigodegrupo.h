#pragma once
// The group code: (year - 1) * 26 + d, d being a numeric division's own number
// (1..26) or a letter's distance from "A" (0..25). The overlaps this gives
// ("1" and "B" of one year, "26" of year y and "A" of year y + 1) are kept on
// purpose: codes are stored in the subject files and saved sets rely on them.
#include <cstdint>
#include <string_view>

namespace tarvelo {

constexpr std::int32_t kSingrupo = -1;

// Why a typed year and division give no code.
enum class Fallodegrupo {
  ninguno,
  anio,            // year not a whole number from 1 to 99
  divisioncero,    // division is a number below 1
  divisionletras,  // not a number and not one capital letter A-Z
  divisionmayor,   // number above 26
};

struct Codigocalculado {
  Fallodegrupo fallo;
  std::int32_t codigo;  // meaningful only when fallo is ninguno
};

// The code of a year and a division, both as typed on the subject page. The
// year is judged first: with a refused year the division is not looked at.
Codigocalculado Calcularcodigodegrupo(std::u16string_view anio, std::u16string_view division);

// What the subject page tells of a refused year or division: the text, the
// caption, whether it is a warning (else information) and whether the focus
// goes to the division.
struct Rechazodegrupo {
  std::u16string_view texto;
  std::u16string_view titulo;
  bool aviso;
  bool focoendivision;
};
// For a refusal (not Fallodegrupo::ninguno).
const Rechazodegrupo& Rechazode(Fallodegrupo fallo);

// The formula alone, for a year and division already known to be valid.
std::int32_t Formuladegrupo(std::int32_t anio, std::int32_t d);

}  // namespace tarvelo
