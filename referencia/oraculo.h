#pragma once
// An independent check of a written timetable against the subject records it
// was made from. It knows nothing of how the engine searches: only what a
// timetable must be for the school to use it.
#include <cstdint>
#include <string>
#include <vector>

#include "store/registros.h"

namespace oraculo {

// Every fault found, one line each; empty when the timetable is sound:
// - the file holds one row of 54 cells for each group of the shift;
// - each cell is free or a live subject of that row's group;
// - every live subject is placed exactly its weekly hours, only in its
//   available periods ("1"; a stored "2" counts as available, as the program
//   reads it), at most its daily maximum on one day, and in one unbroken block
//   a day when its contiguity is "Imperativa";
// - no teacher has two classes in one period.
std::vector<std::string> Verificar(const std::vector<tarvelo::Asignatura>& asignaturas,
                                   const std::vector<std::int32_t>& celdas);
// The same for the bytes of a timetable file.
std::vector<std::string> Verificarbytes(const std::vector<tarvelo::Asignatura>& asignaturas,
                                        const std::vector<unsigned char>& bytes);

// Only the split blocks, one line each: the days on which an "Imperativa"
// subject's classes in the cells are not one unbroken run of periods.
std::vector<std::string> Bloquespartidos(const std::vector<tarvelo::Asignatura>& asignaturas,
                                         const std::vector<std::int32_t>& celdas);
// The cells of a timetable file's bytes (a last part of a cell is left out).
std::vector<std::int32_t> Celdasdebytes(const std::vector<unsigned char>& bytes);

}  // namespace oraculo
