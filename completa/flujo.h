#pragma once
// A proof that no timetable exists, found at once where the solver could take
// ages: the subjects of one teacher, or of one group, that cannot be placed
// even on their own. On its own such a set only has to give each subject its
// weekly hours in its available periods, at most its daily maximum a day,
// with one class a period; that is a flow problem (hours from each subject,
// through its days, to the periods), solved exactly. The block rule of
// "Imperativa" is left out, so a set that fits may still fail together with
// it; one that does not fit fails under every rule.
#include <cstdint>
#include <functional>
#include <span>

#include "store/registros.h"

namespace tarvelo::completa {

// Whether the given subjects (positions in the records) can be placed side by
// side: each its weekly hours (none when they are 0 or less) in its available
// periods (a stored "2" counts as available), at most its daily maximum on a
// day (none when it is 0 or less), never two in one period.
bool Cabenjuntas(std::span<const Asignatura> asignaturas, std::span<const std::int32_t> cuales);

// Whether the live subjects of every group, and of every teacher over all
// groups, can be placed on their own. False proves that the records have no
// timetable. `parar`, asked between two sets, ends the check early with true
// (nothing proved).
bool Cadaconjuntocabe(std::span<const Asignatura> asignaturas,
                      const std::function<bool()>& parar = {});

}  // namespace tarvelo::completa
