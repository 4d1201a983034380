/*
 * Tests typed names, by a control character scan and by a search for comma plus space.
 */
#include "entry/almacen_nombres.h"

#include "store/texto.h"

namespace tarvelo {

bool Nombreescribible(std::u16string_view texto) { return Sincaracteresdecontrol(texto, false); }

bool Apellidoseparable(std::u16string_view apellido) {
  return apellido.find(u", ") == std::u16string_view::npos;
}

}  // namespace tarvelo
