#pragma once
// A bounded improvement pass over a timetable the solver found: the solver
// places classes wherever the rules let it, while the engines' score rewards
// a subject's classes (and a teacher's) on consecutive periods of a group's
// day. The pass moves a class to a free period of its group's row, or swaps
// two classes of one row, whenever every rule still holds and the score
// (the engines' own) rises, until no such change is left or it is told to stop.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "store/registros.h"

namespace tarvelo::completa {

// Improves `grilla` (a sound timetable of the records, every row 54 cells)
// in place and returns its score.
std::int32_t Mejorar(std::span<const Asignatura> asignaturas, std::vector<std::int32_t>& grilla,
                     const std::function<bool()>& parar);

}  // namespace tarvelo::completa
