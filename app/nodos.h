#pragma once
// The tree's teacher and subject nodes taken apart, and the records they name
// looked up in the shift's tables. Nodes hold nothing but their text, so a
// node finds its record by these rules alone; an index file made elsewhere
// may hold any text, and no text is ever read outside its bounds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/tablasderegistros.h"

namespace tarvelo {

// A teacher node's text split at its first ", ": the surname before it, the
// first name after it. Without ", " the surname is empty and the first name
// is the text from its second character.
struct Nombredenodo {
  std::u16string apellido;
  std::u16string nombre;
};
Nombredenodo Partirprofesor(std::u16string_view texto);

// A subject node's text (name, a blank, the year in one or two digits, "º",
// a blank, the division of one or two characters in double quotes) taken
// apart; nothing for a text that is not of that form.
struct Asignaturadenodo {
  std::u16string nombre;
  std::u16string anio;
  std::u16string division;
};
std::optional<Asignaturadenodo> Partirasignatura(std::u16string_view texto);

// Two names equal without regard to letter case, over at most 30 characters.
bool Mismonombre(std::u16string_view a, std::u16string_view b);

// The first stored teacher (Profesorguardado) whose surname and first name are
// these, without regard to letter case; -1 when there is none.
std::int32_t Buscarprofesor(const Tabladeprofesores& profesores, std::u16string_view apellido,
                            std::u16string_view nombre);

// The stored teacher a teacher node names: the first whose "Apellido, Nombre"
// is the node's text exactly, else Buscarprofesor on the text split by
// Partirprofesor; -1 when there is none. Teachers whose names differ only in
// the case of letters the stores do not fold each keep their own node. Every
// use of a teacher node finds his record by this: choosing the node, the
// current teacher's node, a subject's node renamed, deleting.
std::int32_t Buscarprofesordenodo(const Tabladeprofesores& profesores, std::u16string_view texto);

// The first subject (never a free slot) of the teacher numbered `profesor`
// with exactly this name, year (the text as a number, 0 when it is none) and
// division; -1 when there is none.
std::int32_t Buscarasignatura(const Tabladeasignaturas& asignaturas, std::int32_t profesor,
                              const Asignaturadenodo& asignatura);

}  // namespace tarvelo
