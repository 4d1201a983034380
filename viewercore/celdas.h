#pragma once
// The 54 texts the viewer's grid shows: the week of the teacher or the group
// chosen in the lists. Every value read from the shift's files is checked
// before it is used (Posicionencelda): a cell that does not name a held
// subject record shows as empty.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/registros.h"
#include "viewercore/tablas.h"

namespace tarvelo {

// By day (0 to 5), then period (0 to 8).
using Celdas = std::array<std::array<std::u16string, kHoras>, kDias>;

// A subject as the teacher view shows it: name, a blank and its group label,
// built from its own year and division (Matemática 3º "A").
std::u16string Textodeceldadeprofesor(const Asignatura& asignatura);

// A teacher's classes by slot (day * 9 + period): the record position of the
// subject of his (profesor equal to numero) that the timetable places there
// in any group; where two of them meet in one slot, the higher position; -1
// where he has none. Subjects without a name count only with sinnombre.
std::array<int, kCeldas> Clasesdeprofesor(const Tablasdeconsulta& tablas, std::int32_t numero, bool sinnombre);

// Those classes as the teacher view writes them (Textodeceldadeprofesor).
Celdas Semanadeprofesor(const Tablasdeconsulta& tablas, std::int32_t numero, bool sinnombre);

// The week the viewer shows for an entry of its teacher list: that of the
// record the entry was taken from (Buscarprofesor), its classes with a name.
// Empty when no record has that entry.
Celdas Celdasdeprofesor(const Tablasdeconsulta& tablas, std::u16string_view profesor);

// The group index of the chosen group label, or -1. The first subject record
// with a group code and exactly that label gives the code; there is no index
// when that record is not a group member by the rule the timetable's rows
// were written with (a year below 1, for one).
int Indicedegrupoelegido(const Tablasdeconsulta& tablas, std::u16string_view grupo);

// The week of a group index: the names of the subjects its timetable row
// holds; empty for an index out of range or when no timetable is held.
Celdas Celdasdeindice(const Tablasdeconsulta& tablas, int indice);

// The week of the group whose label is exactly the chosen text.
Celdas Celdasdegrupo(const Tablasdeconsulta& tablas, std::u16string_view grupo);

// The texts of the page in front: page 0 the teacher view, any other page the
// group view, each from the text its list shows.
Celdas Llenarceldas(const Tablasdeconsulta& tablas, int pagina, std::u16string_view profesor,
                    std::u16string_view grupo);

// A text of exactly one code unit, whatever its value (U+0000 included).
std::u16string Cadenadeuncaracter(char16_t c);

}  // namespace tarvelo
