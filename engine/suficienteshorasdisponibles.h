#pragma once
#include <vector>

#include "store/registros.h"

namespace tarvelo {

// Whether the subjects available at slot (d, p) have, taken together, at least
// as many distinct available slots as weekly hours. Tested after each such
// subject in the list's order, so an early shortage decides.
bool Suficienteshorasdisponibles(const std::vector<const Asignatura*>& lista, int d, int p);

}  // namespace tarvelo
