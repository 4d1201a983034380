#include "store/codigodegrupo.h"

#include "store/texto.h"

namespace tarvelo {

std::int32_t Formuladegrupo(std::int32_t anio, std::int32_t d) { return anio * 26 - 26 + d; }

Codigocalculado Calcularcodigodegrupo(std::u16string_view anio, std::u16string_view division) {
  std::int32_t y = Textoaentero(anio, 0);
  // The year edit takes two digits: 1 to 99.
  if (y < 1 || y > 99) return {Fallodegrupo::anio, 0};
  std::int32_t n = Textoaentero(division, 0);
  if (n == 0 && division != u"0") {
    // Not a number: exactly one capital letter.
    if (division.size() == 1 && division[0] >= u'A' && division[0] <= u'Z')
      return {Fallodegrupo::ninguno, Formuladegrupo(y, division[0] - u'A')};
    return {Fallodegrupo::divisionletras, 0};
  }
  if (n < 1) return {Fallodegrupo::divisioncero, 0};
  if (n > 26) return {Fallodegrupo::divisionmayor, 0};
  return {Fallodegrupo::ninguno, Formuladegrupo(y, n)};
}

}  // namespace tarvelo
