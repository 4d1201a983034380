/*
 * Pure functions that turn header buttons and stored slots into box numbers or ticks, and filter
 * typed keys.
 */
#include "app/casillas.h"

namespace tarvelo {

std::vector<int> Casillasdelinea(char16_t modo, std::int32_t valor) {
  std::vector<int> casillas;
  if (modo == u'd') {
    if (valor < 0 || valor >= kDias) return casillas;
    // Day 2 gives boxes 19 to 27.
    for (int n = valor * kHoras + 1; n <= valor * kHoras + kHoras; ++n) casillas.push_back(n);
  } else {
    // This bound also keeps valor - 5 from overflowing.
    if (valor < 6 - kCeldas || valor > kCeldas + 5) return casillas;
    // Tag 8 starts at box 3 and steps a day at a time: 3, 12, up to 48. Starts below 1 are stepped
    // over, not returned.
    for (int n = valor - 5; n <= kCeldas; n += kHoras)
      if (n >= 1) casillas.push_back(n);
  }
  return casillas;
}

std::array<bool, kCeldas> Marcasdeasignatura(const Asignatura& asignatura) {
  std::array<bool, kCeldas> marcas{};
  // Entry s belongs to box s + 1: entry 20 is day 2, period 2, box 21.
  for (int s = 0; s < kCeldas; ++s) marcas[std::size_t(s)] = asignatura.disponibilidad[s / kHoras][s % kHoras] != 0;
  return marcas;
}

bool Aceptaendivision(std::u16string_view texto, char16_t tecla) {
  const bool permitida = (tecla >= u'0' && tecla <= u'9') || tecla == u'\b' ||
                         (tecla >= u'a' && tecla <= u'z') || (tecla >= u'A' && tecla <= u'Z');
  return permitida && !(tecla == u'0' && texto.empty());
}

bool Aceptaennombre(char16_t tecla) { return tecla != u'\u00BA'; }

}  // namespace tarvelo
