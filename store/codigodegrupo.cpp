/*
 * Turns a typed year and division into one group code, or into the reason there is none, which
 * Rechazode maps to the text to show. Calcularcodigodegrupo checks the year, then Partededivision
 * reads the division through Valordedivision, and only when both pass does the formula run.
 */
#include "store/codigodegrupo.h"

#include "store/texto.h"

namespace tarvelo {

// Year 2 with division "1" gives 52 - 26 + 1 = 27. No range check here: the caller has done it.
std::int32_t Formuladegrupo(std::int32_t anio, std::int32_t d) { return anio * 26 - 26 + d; }

std::int32_t Valordedivision(std::u16string_view division) {
  if (division.empty()) return 0;
  // Growth stops once past 1000000, so the value never exceeds 10000009 and the cast back to 32
  // bits loses nothing.
  std::int64_t valor = 0;
  for (char16_t c : division) {
    if (c < u'0' || c > u'9') return 0;
    // Past any division there is: stop growing before 32 bits overflow.
    if (valor <= 1000000) valor = valor * 10 + (c - u'0');
  }
  return static_cast<std::int32_t>(valor);
}

Codigocalculado Partededivision(std::u16string_view division) {
  const std::int32_t n = Valordedivision(division);
  // 0 stands both for a zero and for text that is no number, so the text itself is looked at
  // again; an empty division falls through to `divisionletras`.
  if (n == 0) {
    if (division == u"0") return {Fallodegrupo::divisioncero, 0};
    // Not a number: exactly one capital letter.
    if (division.size() == 1 && division[0] >= u'A' && division[0] <= u'Z')
      return {Fallodegrupo::ninguno, division[0] - u'A'};
    return {Fallodegrupo::divisionletras, 0};
  }
  if (n > 26) return {Fallodegrupo::divisionmayor, 0};
  return {Fallodegrupo::ninguno, n};
}

Codigocalculado Calcularcodigodegrupo(std::u16string_view anio, std::u16string_view division) {
  const std::int32_t y = Enterodeedicion(anio);
  if (!Aniodegrupo(y)) return {Fallodegrupo::anio, 0};
  const Codigocalculado d = Partededivision(division);
  // Success is judged by `fallo`, never by `codigo`: "A" is valid and its share is 0.
  if (d.fallo != Fallodegrupo::ninguno) return d;
  return {Fallodegrupo::ninguno, Formuladegrupo(y, d.codigo)};
}

const Rechazodegrupo& Rechazode(Fallodegrupo fallo) {
  static const Rechazodegrupo kAnio{u"No ha ingresado un año válido", u"año", false, false};
  static const Rechazodegrupo kCero{u"La división debe ser un número mayor que cero.", u"División",
                                    false, true};
  static const Rechazodegrupo kLetras{
      u"El nombre de la división sólo acepta una única letra (o un número mayor que cero).",
      u"División", true, true};
  static const Rechazodegrupo kMayor{
      u"La división de este grupo debe ser una letra o un número comprendido entre \"1\" y "
      u"\"26\".",
      u"División", true, true};
  switch (fallo) {
    case Fallodegrupo::anio: return kAnio;
    case Fallodegrupo::divisioncero: return kCero;
    case Fallodegrupo::divisionmayor: return kMayor;
    // Takes `divisionletras`, and would also take `ninguno`, which callers must not pass.
    default: return kLetras;
  }
}

}  // namespace tarvelo
