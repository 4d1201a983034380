/*
 * Spells out the expected files as hex, so that the accented letter and the line ends do not
 * depend on the encoding of this source.
 */
#include "tests/support/conjuntos.h"

#include "tests/support/carpetas.h"

namespace prueba {

std::vector<unsigned char> Indicenuevo() {
  return Hex(
      "31 20 2D 20 54 75 72 6E 6F 20 6D 61 F1 61 6E 61 0D 0A"
      "32 20 2D 20 54 75 72 6E 6F 20 74 61 72 64 65 0D 0A"
      "33 20 2D 20 54 75 72 6E 6F 20 6E 6F 63 68 65 0D 0A");
}

std::vector<unsigned char> Conjuntonuevo() {
  // The header's 2 + 15 + 14 + 11 = 42 bytes and the index's 52 make 94. The header spells that 52
  // out as text (35 32), so it has to change whenever Indicenuevo changes length.
  std::vector<unsigned char> r = Hex(
      "33 20"
      "61 63 6D 61 F1 61 6E 61 2E 64 61 74 20 30 20"
      "69 6E 64 69 63 65 2E 64 61 74 20 35 32 20"
      "6D 61 74 31 2E 64 61 74 20 30 20");
  std::vector<unsigned char> indice = Indicenuevo();
  r.insert(r.end(), indice.begin(), indice.end());
  return r;
}

}  // namespace prueba
