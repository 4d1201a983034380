#pragma once
// What the look-aheads share: the order of subjects by weekly hours per
// available slot, the day-rotation table and the slot-list helpers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/registros.h"

namespace tarvelo::referencia {

// a goes before b when a has more hours per available slot than b, compared as
// a.horassemanales * b.horasdisponibles > b.horassemanales * a.horasdisponibles
// (no division, so 0 available slots need no care).
bool Vaantes(const Asignatura& a, const Asignatura& b);

// Sorts positions in `registros` by that order by straight insertion: an entry
// that goes before the first one goes to the front, else it moves left past
// every entry it goes before and stops at the first it does not. The order is
// not a strict weak one (a subject with no hours and no slots ties with all),
// so this exact procedure, not a library sort, fixes the result.
void Ordenarporrazon(std::vector<std::int32_t>& lista, const std::vector<Asignatura>& registros);

// Row r visits the days r, r + 1, ..., 5, 0, ..., r - 1.
inline constexpr std::int32_t kRotaciondias[kDias][kDias] = {
    {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4, 5, 0, 1},
    {3, 4, 5, 0, 1, 2}, {4, 5, 0, 1, 2, 3}, {5, 0, 1, 2, 3, 4}};

// 54 flags by slot: 0 free, anything else taken or reserved.
using Mascara = unsigned char[kCeldas];

// Greedy placement of a scratch copy's remaining hours, the check both
// look-aheads share: six passes, pass r visiting the days in row r of the
// rotation table and each day's periods in order. A cell "2" counts as a class
// of the day, and so does `celdapropia` (the slot the subject under test would
// take; -1 for none). Each "1" cell is added to `celdas` (and to `otras` when
// given); while hours remain it takes one if the day is below the daily
// maximum and the slot is not reserved, else it only counts as lost. Once the
// hours left equal the cells left, every cell that takes an hour is reserved
// (closed to later passes and subjects) and leaves the copy. False as soon as
// more hours are left than cells, or when a pass ends with hours left.
// Each pass starts from the copy's available count, lowered by the cells it
// reserved already when `descontarreservadas`.
bool Colocacionvoraz(Asignatura& t, std::int32_t celdapropia, bool descontarreservadas,
                     Mascara& reservadas, std::vector<std::int32_t>& celdas,
                     std::vector<std::int32_t>* otras);

// Sorts a list of slot indices and drops repeats.
void Sinrepetidos(std::vector<std::int32_t>& celdas);

// Fewer slots than hours, comparing as unsigned numbers (a negative sum of
// hours counts as more than any number of slots).
inline bool Menosceldasquehoras(std::size_t celdas, std::int64_t horas) {
  return horas < 0 || celdas < static_cast<std::uint64_t>(horas);
}

}  // namespace tarvelo::referencia
