/*
 * Fixed table of each shift's file names, handed out by reference to static storage, so the
 * pointers stay good after the call.
 */
#include "store/archivosdeturno.h"

namespace tarvelo {

const Archivosdeturno& Archivosdelturno(std::int32_t turno) {
  // The first name is split in two literals because \xB1 would otherwise take the "a" after it as
  // another hex digit.
  static const Archivosdeturno kTurnos[3] = {
      {"acma\xC3\xB1" "ana.dat", "mat1.dat", "tarvelo1.dat"},
      {"actarde.dat", "mat2.dat", "tarvelo2.dat"},
      {"acnoche.dat", "mat3.dat", "tarvelo3.dat"},
  };
  return kTurnos[turno == 1 ? 0 : turno == 2 ? 1 : 2];
}

std::vector<std::string> Ordenacionesdeturnos() {
  return {Archivosdelturno(1).ordenacion, Archivosdelturno(2).ordenacion, Archivosdelturno(3).ordenacion};
}

}  // namespace tarvelo
