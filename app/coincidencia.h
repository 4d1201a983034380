#pragma once
// Whether a tree of shifts, teachers and subjects shows what the record files
// hold, judged by the rules the main window finds a node's record with
// (app/nodos.h): the three shift nodes in their order, every live teacher of
// a shift named by one node under it, every live subject of his by one node
// under his, and no node that names nothing. Nodes hold only their text, so
// the tree is compared, node for node, with the tree those records rebuild
// to: two trees whose nodes name the same records match whatever their order.
// A tree rebuilt from records always matches them.
#include <vector>

#include "store/indice.h"
#include "store/reconstruccion.h"

namespace tarvelo {

// The tree's lines, depth first (Lineasdelarbol), against every shift's records.
bool Indicecoincide(const std::vector<Lineadeindice>& lineas, const Registrosdelacarpeta& registros);

}  // namespace tarvelo
