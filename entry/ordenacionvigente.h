#pragma once
// Whether a shift's timetable survives a change of one of its stored subjects
// in place. The change keeps the subject's position and number, so the
// timetable's cells still name it; they are true of it only while they place
// it as the engine would: its weekly hours exactly, each in a period it has
// available and in its own group's row, at most its daily maximum on a day,
// in one unbroken block a day when it is "Imperativa", never beside another
// class of its teacher. A timetable that is not true of the records is never
// kept: the viewer, the sheets and the pages would show it as if it were.
#include <cstdint>
#include <span>
#include <string>

#include "store/registros.h"

namespace tarvelo {

// Whether the cells of a timetable (the whole file's) still hold once the
// subject at `posicion` of the shift's records `asignaturas` is `cambiada`:
// one row of 54 cells for each group the records then give, and the subject
// placed as the header says (a subject that is no longer live, nowhere).
// Only that subject is judged: the others are as they were.
bool Ordenacionvigente(std::span<const std::int32_t> celdas, std::span<const Asignatura> asignaturas,
                       std::int32_t posicion, const Asignatura& cambiada);

// Whether that change voids the shift's timetable file in the data folder
// (ending in "/"): when the file is there and no longer holds, or cannot be
// read (a timetable nobody can check is not kept). No file, nothing to void.
bool Anulaordenacion(const std::string& carpeta, std::int32_t turno, std::span<const Asignatura> asignaturas,
                     std::int32_t posicion, const Asignatura& cambiada);

}  // namespace tarvelo
