#pragma once
// What the working data set left in the data folder says by itself: whether
// it holds records, and the tree of shifts, teachers and subjects rebuilt
// from the record files when the index file cannot be used.
#include <array>
#include <string>
#include <vector>

#include "store/indice.h"
#include "store/registros.h"

namespace tarvelo {

// True when a teacher or subject file of any shift in the folder (ending in
// "/") has at least one byte: a run that did not close left its data there.
bool Hayregistrosdetrabajo(const std::string& carpeta);

// The records of one shift's two files, free slots included, in file order.
struct Registrosdeturno {
  std::vector<Profesor> profesores;
  std::vector<Asignatura> asignaturas;
};
// Shifts 1 to 3 at indexes 0 to 2.
using Registrosdelacarpeta = std::array<Registrosdeturno, 3>;

// Every whole record of the folder's record files; a missing or unreadable
// file gives none (a file that fails half-way, those read before).
Registrosdelacarpeta Leerregistros(const std::string& carpeta);

// True when some shift holds a stored teacher (Profesorguardado: numbered 1
// or more) or a stored subject (Asignaturaguardada: numbered other than 0),
// the subject counted even when no teacher of its number is stored.
bool Hayregistrosvivos(const Registrosdelacarpeta& registros);

// The index lines the records give: for each shift its node, under it every
// live teacher ("Apellido, Nombre"), under each teacher his live subjects
// (name, a blank, the group label). A subject whose teacher is not in the
// file is left out. Every text goes through Textodenodo and the tree stops at
// the index file's line limit (kLineasmaximasdeindice, the three shift nodes
// always in), so the lines read back as written.
std::vector<Lineadeindice> Indicedesderegistros(const Registrosdelacarpeta& registros);
// The same from the record files of a folder (ending in "/").
std::vector<Lineadeindice> Indicedesderegistros(const std::string& carpeta);

}  // namespace tarvelo
