#include "entry/almacen_nombres.h"

namespace tarvelo {

bool Nombreescribible(std::u16string_view texto) {
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i];
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 1 == texto.size() || texto[i + 1] < 0xDC00 || texto[i + 1] >= 0xE000) return false;
      ++i;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return false;
    }
  }
  return true;
}

bool Apellidoseparable(std::u16string_view apellido) {
  return apellido.find(u", ") == std::u16string_view::npos;
}

}  // namespace tarvelo
