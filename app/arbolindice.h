#pragma once
// The main window's tree and the index file "indice.dat": the file's lines
// become nodes, each with the picture of its level, and the nodes become the
// file's lines again.
#include <string>
#include <vector>

#include "store/indice.h"

namespace plataforma {
class Arbol;
}

namespace tarvelo {

// The tree's nodes as index lines, depth first.
std::vector<Lineadeindice> Lineasdelarbol(const plataforma::Arbol& arbol);
// Replaces every node with the lines', each with Imagendenivel of its level.
void Ponerlineasenarbol(plataforma::Arbol& arbol, const std::vector<Lineadeindice>& lineas);

// The tree's lines after a change, worked out before the tree changes, as
// the tree itself places nodes (each node's children in Spanish order, a new
// one after those of equal text), so that the index a change writes down
// before it starts is the one the tree shows once it is done. Indexes are
// absolute (depth first) and must name a line.
//   Lineasconhijo: a new node with `texto` among the children of `padre`;
//   Lineassinnodo: the node and everything under it gone;
//   Lineassinhijos: everything under the node gone, the node kept;
//   Lineasconrotulo: the node given `texto`, moved with what is under it to
//   its place among its siblings when it no longer stands in order there.
std::vector<Lineadeindice> Lineasconhijo(std::vector<Lineadeindice> lineas, std::size_t padre,
                                         const std::u16string& texto);
std::vector<Lineadeindice> Lineassinnodo(std::vector<Lineadeindice> lineas, std::size_t nodo);
std::vector<Lineadeindice> Lineassinhijos(std::vector<Lineadeindice> lineas, std::size_t nodo);
std::vector<Lineadeindice> Lineasconrotulo(std::vector<Lineadeindice> lineas, std::size_t nodo,
                                           const std::u16string& texto);

// Writes the tree in the given form, replacing the file whole (owner-only).
// Throws Error when it cannot be written; the old file then stays.
void Guardararbol(const plataforma::Arbol& arbol, const std::string& ruta, Codificacion codificacion);
// What the user is told when the index file at ruta could not be saved with
// the system's error: the path and the reason, and that the tree shows what
// the files hold and is rebuilt from them at the next start.
std::u16string Avisodeindicenoguardado(const std::string& ruta, int error);

// Replaces the tree with the file's and gives the form the file was in. A
// file that cannot be read or is malformed throws Error and leaves the tree
// as it was.
Codificacion Cargararbol(plataforma::Arbol& arbol, const std::string& ruta);

}  // namespace tarvelo
