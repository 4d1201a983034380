#pragma once
// The group code: (year - 1) * 26 + d, d being a numeric division's own number
// (1..26) or a letter's distance from "A" (0..25). The overlaps this gives
// ("1" and "B" of one year, "26" of year y and "A" of year y + 1) are kept on
// purpose: codes are stored in the subject files and saved sets rely on them.
#include <cstdint>
#include <string_view>

namespace tarvelo {

constexpr std::int32_t kSingrupo = -1;

// The years a group code is made for: what the year edit's two digits hold.
// Codes are 32-bit: (year - 1) * 26 would overflow above year 82 595 524.
constexpr std::int32_t kAniomaximo = 99;
constexpr bool Aniodegrupo(std::int32_t anio) { return anio >= 1 && anio <= kAniomaximo; }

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
// year (read as Enterodeedicion reads it) is judged first: with a refused
// year the division is not looked at.
Codigocalculado Calcularcodigodegrupo(std::u16string_view anio, std::u16string_view division);

// A division is a number only when every character is an ASCII digit ("05" is
// 5); any other text, a letter among them, reads as 0. A sign or a
// hexadecimal prefix would join another division's group under a label that
// shows the text as typed.
std::int32_t Valordedivision(std::u16string_view division);
// The division's share d of the code (fallo ninguno, d in codigo): one capital
// letter A-Z gives 0 to 25, a number 1 to 26 itself. Refused: "0"
// (divisioncero), a number above 26 (divisionmayor), and any other text
// (divisionletras), also one character that is not a capital A-Z.
Codigocalculado Partededivision(std::u16string_view division);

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
