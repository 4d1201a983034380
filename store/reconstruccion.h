#pragma once
// What the working data set left in the data folder says by itself: whether
// it holds records, and the tree of shifts, teachers and subjects rebuilt
// from the record files when the index file cannot be used.
#include <string>
#include <vector>

#include "store/indice.h"

namespace tarvelo {

// True when a teacher or subject file of any shift in the folder (ending in
// "/") has at least one byte: a run that did not close left its data there.
bool Hayregistrosdetrabajo(const std::string& carpeta);

// The index lines the record files of the folder give: for each shift its
// node, under it every live teacher ("Apellido, Nombre"), under each teacher
// his live subjects (name, a blank, the group label). A missing or unreadable
// file gives no nodes; a subject whose teacher is not in the file is left out.
// Every text goes through Textodenodo and the tree stops at the index file's
// line limit (kLineasmaximasdeindice, the three shift nodes always in), so
// the lines read back as written.
std::vector<Lineadeindice> Indicedesderegistros(const std::string& carpeta);

}  // namespace tarvelo
