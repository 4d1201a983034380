#pragma once
// The blocked-slot mask: 1 where the subject being entered cannot take the
// slot, 0 where both the group and the teacher allow it.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "store/registros.h"

namespace tarvelo {

using Mascara = std::array<std::uint8_t, kCeldas>;

// Asks the group about every slot, day by day and period by period; the
// teacher only about the slots the group allows. Cells not yet reached when a
// check throws keep 0.
void Marcarhorasbloqueadas(Mascara& bloqueadas, const std::function<bool(int, int)>& grupopermite,
                           const std::function<bool(int, int)>& profesorpermite);

// The mask over a subject table for a group code and a teacher.
void Marcarhorasbloqueadas(Mascara& bloqueadas, std::span<const Asignatura> asignaturas,
                           std::int32_t grupo, std::int32_t profesor);

// The slots left free.
int Celdaslibres(const Mascara& bloqueadas);

}  // namespace tarvelo
