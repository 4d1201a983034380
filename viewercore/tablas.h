#pragma once
// What the viewer holds of one shift: its own read-only copy of the teacher
// and subject records (each at its file position, free slots included), the
// shift's groups, its generated timetable and the two lists shown for it.
// Print and export work on these tables only.
#include <cstdint>
#include <string>
#include <vector>

#include "store/registros.h"
#include "store/tablasderegistros.h"

namespace tarvelo {

struct Tablasdeconsulta {
  Tabladeprofesores profesores;
  Tabladeasignaturas asignaturas;
  // The group codes in ascending order (Listadegrupos): a code's position is
  // the group index of its row in the timetable.
  std::vector<std::int32_t> grupos;
  // grupos.size() * 54 cells by group index * 54 + slot; empty while no
  // timetable of the shift is held.
  std::vector<std::int32_t> ordenacion;
  // The texts of the teacher list and the group list, in list order.
  std::vector<std::u16string> listaprofesores;
  std::vector<std::u16string> listagrupos;
};

// True when a timetable is held and it has exactly the rows of the groups.
bool Hayordenacion(const Tablasdeconsulta& tablas);

// The record position that the timetable places at a group index and slot
// (day * 9 + period), or -1: for a free slot, and for anything that is not a
// position of a held subject record (values from a file that belongs to other
// data, an index out of range, no timetable held).
int Posicionencelda(const Tablasdeconsulta& tablas, int indicegrupo, int celda);

// The subject record at such a cell, or nullptr.
const Asignatura* Asignaturaencelda(const Tablasdeconsulta& tablas, int indicegrupo, int celda);

}  // namespace tarvelo
