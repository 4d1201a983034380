#pragma once
// The texts of the viewer's two lists, in the order the lists show them
// (Compararespanol). A choice in the viewer is one of these texts: the cell
// texts, the printed sheets and the exported pages find the records behind it
// by rebuilding the labels and comparing them exactly.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/registros.h"

namespace tarvelo {

// One "Apellido, Nombre" per teacher record whose surname is not empty, equal
// labels included.
std::vector<std::u16string> Listadeprofesores(std::span<const Profesor> profesores);

// The group label (3º "A") of every subject record with a group code (not -1),
// each label once: a label equal to one already taken, letter case aside, is
// left out.
std::vector<std::u16string> Listadeetiquetasdegrupo(std::span<const Asignatura> asignaturas);

struct Profesorhallado {
  std::int32_t numero = 0;         // the record's numero, whatever a file put there
  std::u16string nombrecompleto;   // first name, a blank, surname (as stored)
};

// The first record, in file order and whatever its numero, whose entry text
// (Etiquetadeprofesor, the text the list shows) equals the entry exactly:
// letter case and accents count, nothing is trimmed. A record without a
// surname has no entry in the list (Listadeprofesores), so it never matches:
// not even a free slot by the text ", ". Nothing when none matches: no
// number stands for "not found", since a file may hold any number.
std::optional<Profesorhallado> Buscarprofesor(std::span<const Profesor> profesores,
                                              std::u16string_view entrada);

}  // namespace tarvelo
