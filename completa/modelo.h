#pragma once
// The rules that every timetable of a shift keeps, as a formula for a
// complete solver: one variable per live subject with hours and per slot it
// has available, true when the subject's class is there. The rules are those
// the timetable checker holds every written timetable to:
// - each live subject gets exactly its weekly hours (none when they are 0 or
//   less), only in its available periods (a stored "2" counts as available);
// - at most its daily maximum on one day (none at all when the maximum is 0
//   or less);
// - "Imperativa": a day's classes form one unbroken block;
// - a group has one class at a time, and so has a teacher (a subject whose
//   teacher is -1 has none);
// - records that are not live subjects take no slot.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "completa/formula.h"
#include "store/registros.h"

namespace tarvelo::completa {

struct Modelo {
  // The shift's groups in the timetable file's order (their codes).
  std::vector<std::int32_t> grupos;
  // Of variable v, at v - 1: its subject (position in the records) and slot.
  struct Lugar {
    std::int32_t asignatura;
    std::int32_t celda;
  };
  std::vector<Lugar> lugares;
  // Of each subject, the variable of each slot (0: the subject cannot be there).
  std::vector<std::array<int, kCeldas>> variables;
  // Of each subject, its group's index (-1 when it takes no slot).
  std::vector<std::int32_t> indicedegrupo;
  Formula formula;
};

// The model of the records. `parar`, asked after each subject's rules, ends
// the building early; the formula is then incomplete and must not be solved.
Modelo Construirmodelo(std::span<const Asignatura> asignaturas,
                       const std::function<bool()>& parar = {});

// The timetable a solution gives: group index * 54 + slot, -1 free, else the
// subject's position in the records. `valor(v)` tells whether variable v holds.
std::vector<std::int32_t> Grilladesolucion(const Modelo& modelo,
                                           const std::function<bool(int)>& valor);

// The values that a timetable gives the model's variables, as literals to
// assume; none when the timetable holds a class the model has no variable for
// (a record that is not a live subject, a period it does not have, another
// group's row) or has the wrong number of cells.
std::optional<std::vector<int>> Supuestosdegrilla(const Modelo& modelo,
                                                  std::span<const std::int32_t> grilla);

}  // namespace tarvelo::completa
