/*
 * Picks the shift's title by number, falling back to the night's.
 */
#include "viewer/tabladeceldas.h"

namespace tarvelo {

std::u16string Nombredeturno(std::int32_t turno) {
  return turno == 1 ? u"Turno Ma\u00F1ana" : turno == 2 ? u"Turno Tarde" : u"Turno Noche";
}

}  // namespace tarvelo
