#pragma once
// The two questions behind the blocked-slot mask: if the subject being entered
// takes slot (dia, hora), can the other subjects of its group, and those of its
// teacher, still get their weekly hours? Each answer reads the table as it
// stands (a caller adds a temporary copy of a new subject, or sets a stored one
// aside with no weekly hours) and changes nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "store/registros.h"

namespace tarvelo {

// The subject with the least room to spare (most weekly hours per available
// slot) first; equivalent subjects keep their order.
void Ordenarporholgura(std::vector<const Asignatura*>& lista);

// The group's subjects: records of `grupo` with weekly hours, of any teacher.
// A code below 0 is no group and weighs nothing.
bool Grupopermitehora(std::span<const Asignatura> asignaturas, std::int32_t grupo,
                      int dia, int hora);
// The teacher's subjects: records of `profesor` with weekly hours and a group,
// of every group.
bool Profesorpermitehora(std::span<const Asignatura> asignaturas, std::int32_t profesor,
                         int dia, int hora);

}  // namespace tarvelo
