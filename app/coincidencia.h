#pragma once
// Whether a tree of shifts, teachers and subjects is the one the record files
// give: the three shift nodes in their order, and under each the lines the
// records rebuild to (Indicedesderegistros), text for text, each teacher's
// subjects under his node. Only the order of teachers in a shift and of a
// teacher's subjects may differ, as the tree sorts them and the file keeps
// its own; a node that names its record in other capitals or with a year
// written otherwise ("03" for 3) is a line the records do not give. The tree
// the program writes is always the records' own, so it always matches.
#include <string>
#include <vector>

#include "store/indice.h"
#include "store/reconstruccion.h"

namespace tarvelo {

// The tree's lines, depth first (Lineasdelarbol), against every shift's
// records. A shift whose files could not be read is not judged: its lines
// are taken as the tree has them.
bool Indicecoincide(const std::vector<Lineadeindice>& lineas, const Registrosdelacarpeta& registros);

// What the user is told of record files that are there but cannot be read:
// each one's path and reason, and what that means for its shift; empty when
// every file could be read.
std::u16string Avisodeilegibles(const std::vector<Archivoilegible>& ilegibles);

// What the notice of a rebuilt tree says of record files that end in part of
// a record: each one's path, its length in whole records and bytes over, and
// that only its whole records are used; empty when there is none.
std::u16string Avisodecortados(const std::vector<Archivocortado>& cortados);

}  // namespace tarvelo
