#pragma once
// The texts of the viewer's two lists, in the order the lists show them
// (Compararespanol). A choice in the viewer is one of these texts: the cell
// texts, the printed sheets and the exported pages find the records behind it
// by rebuilding the labels and comparing them exactly.
#include <span>
#include <string>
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

}  // namespace tarvelo
