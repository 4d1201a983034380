#pragma once
// The tree's teacher and subject nodes taken apart, and the records they name
// looked up in the shift's tables. Nodes hold nothing but their text, so a
// node finds its record by these rules alone; an index file made elsewhere
// may hold any text, and no text is ever read outside its bounds.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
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

// The two lookups above for many nodes of one shift: each answer is the one
// Buscarprofesordenodo or Buscarasignatura gives over these tables, found by
// key, so that checking a whole tree costs the size of the tables plus the
// size of the tree, never their product (an index file made elsewhere may
// hold any number of lines that name nobody).
class Buscadordenodos {
 public:
  Buscadordenodos(const std::vector<Profesor>& profesores, const std::vector<Asignatura>& registros);
  // The position of the stored teacher a teacher node names, -1 none.
  std::int32_t Profesordelnodo(std::u16string_view texto) const;
  // The position of the subject of the teacher numbered `profesor` that a
  // subject node's parts name, -1 none.
  std::int32_t Asignaturadelnodo(std::int32_t profesor, const Asignaturadenodo& asignatura) const;

 private:
  using Clavedeasignatura = std::tuple<std::int32_t, std::u16string, std::int32_t, std::u16string>;
  std::unordered_map<std::u16string, std::int32_t> porrotulo;
  std::map<std::pair<std::u16string, std::u16string>, std::int32_t> pornombre;
  std::map<Clavedeasignatura, std::int32_t> asignaturas;
};

}  // namespace tarvelo
