#pragma once
#include "store/registros.h"

namespace tarvelo {

// Whether a subject's remaining weekly hours fit its available periods: each
// day gives its available periods (its longest unbroken run of them for
// "Imperativa"), at most the daily maximum. Zero hours always fit.
bool Entraconsiderandobmax(const Asignatura& a);

}  // namespace tarvelo
