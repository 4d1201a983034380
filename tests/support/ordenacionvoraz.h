#pragma once
// A timetable made the quick way for tests that need one that is true of its
// records without running a search: each live subject in file order takes
// the first periods it may, day by day (available, its group's cell free, its
// teacher free, under its daily maximum, one block a day when "Imperativa").
// It can fall short where a search would not; the oracle tells.
#include <cstdint>
#include <span>
#include <vector>

#include "store/registros.h"

namespace prueba {

// The cells, one row of 54 for each group of the records (Listadegrupos).
std::vector<std::int32_t> Ordenacionvoraz(std::span<const tarvelo::Asignatura> asignaturas);

// The other way round, for schools written by hand around a timetable: each
// live subject's weekly hours, available periods and daily maximum made what
// the cells place (its hours the cells that name it, its placed periods
// available, its maximum at least its busiest day's classes; periods it had
// available stay so). What no record can make true (a teacher in two places,
// a cell in another group's row, a value that is no live subject) stays.
void Ajustaraordenacion(std::vector<tarvelo::Asignatura>& asignaturas, std::span<const std::int32_t> celdas);

}  // namespace prueba
