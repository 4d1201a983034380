#include "app/arbolindice.h"

#include <QString>
#include <algorithm>
#include <optional>

#include "platform/arbol.h"
#include "store/errores.h"
#include "store/texto.h"

namespace tarvelo {

namespace {

using Lineas = std::vector<Lineadeindice>;

// The line just after a node's subtree.
std::size_t Fin(const Lineas& l, std::size_t nodo) {
  std::size_t j = nodo + 1;
  while (j < l.size() && l[j].nivel > l[nodo].nivel) ++j;
  return j;
}

// The children of a parent (the top nodes for none), in order.
std::vector<std::size_t> Hijos(const Lineas& l, std::optional<std::size_t> padre) {
  std::vector<std::size_t> hijos;
  const std::size_t fin = padre ? Fin(l, *padre) : l.size();
  for (std::size_t j = padre ? *padre + 1 : 0; j < fin; j = Fin(l, j)) hijos.push_back(j);
  return hijos;
}

bool Antes(const std::u16string& a, const std::u16string& b) {
  return plataforma::Arbol::Antes(QString::fromStdU16String(a), QString::fromStdU16String(b));
}

// Where a node of that text goes among these children, as the tree puts it
// (platform/arbol.h): after every one it does not sort before. They stand
// in order, so the place is found by halving.
std::size_t Lugar(const Lineas& l, const std::vector<std::size_t>& hijos, std::size_t fin,
                  const std::u16string& texto) {
  const auto i = std::upper_bound(hijos.begin(), hijos.end(), texto,
                                  [&](const std::u16string& t, std::size_t h) { return Antes(t, l[h].texto); });
  return i == hijos.end() ? fin : *i;
}

std::optional<std::size_t> Padre(const Lineas& l, std::size_t nodo) {
  for (std::size_t j = nodo; j-- > 0;)
    if (l[j].nivel < l[nodo].nivel) return j;
  return std::nullopt;
}

}  // namespace

Lineas Lineasconhijo(Lineas lineas, std::size_t padre, const std::u16string& texto) {
  const std::size_t lugar = Lugar(lineas, Hijos(lineas, padre), Fin(lineas, padre), texto);
  lineas.insert(lineas.begin() + std::ptrdiff_t(lugar), {lineas[padre].nivel + 1, texto});
  return lineas;
}

Lineas Lineassinnodo(Lineas lineas, std::size_t nodo) {
  lineas.erase(lineas.begin() + std::ptrdiff_t(nodo), lineas.begin() + std::ptrdiff_t(Fin(lineas, nodo)));
  return lineas;
}

Lineas Lineassinhijos(Lineas lineas, std::size_t nodo) {
  lineas.erase(lineas.begin() + std::ptrdiff_t(nodo + 1), lineas.begin() + std::ptrdiff_t(Fin(lineas, nodo)));
  return lineas;
}

Lineas Lineasconrotulo(Lineas lineas, std::size_t nodo, const std::u16string& texto) {
  lineas[nodo].texto = texto;
  const std::optional<std::size_t> padre = Padre(lineas, nodo);
  const std::vector<std::size_t> hermanos = Hijos(lineas, padre);
  const std::size_t i = std::size_t(std::find(hermanos.begin(), hermanos.end(), nodo) - hermanos.begin());
  const bool enorden = (i == 0 || !Antes(texto, lineas[hermanos[i - 1]].texto)) &&
                       (i + 1 == hermanos.size() || !Antes(lineas[hermanos[i + 1]].texto, texto));
  if (enorden) return lineas;
  // Out, then back in where the tree puts a node of that text.
  const Lineas bloque(lineas.begin() + std::ptrdiff_t(nodo), lineas.begin() + std::ptrdiff_t(Fin(lineas, nodo)));
  lineas = Lineassinnodo(std::move(lineas), nodo);
  // The parent comes before its children, so taking the block out leaves it where it was.
  const std::size_t lugar =
      Lugar(lineas, Hijos(lineas, padre), padre ? Fin(lineas, *padre) : lineas.size(), texto);
  lineas.insert(lineas.begin() + std::ptrdiff_t(lugar), bloque.begin(), bloque.end());
  return lineas;
}

std::vector<Lineadeindice> Lineasdelarbol(const plataforma::Arbol& arbol) {
  std::vector<Lineadeindice> lineas;
  for (const plataforma::Lineadearbol& l : arbol.Lineas()) lineas.push_back({l.nivel, l.texto});
  return lineas;
}

void Ponerlineasenarbol(plataforma::Arbol& arbol, const std::vector<Lineadeindice>& lineas) {
  std::vector<plataforma::Lineadearbol> nodos;
  nodos.reserve(lineas.size());
  for (const Lineadeindice& l : lineas) nodos.push_back({l.nivel, l.texto, Imagendenivel(l.nivel)});
  arbol.Cargarlineas(nodos);
}

void Guardararbol(const plataforma::Arbol& arbol, const std::string& ruta, Codificacion codificacion) {
  Escribirarchivodeindice(ruta, Lineasdelarbol(arbol), codificacion);
}

std::u16string Avisodeindicenoguardado(const std::string& ruta, int error) {
  return u"No se pudo guardar el índice de profesores y asignaturas (\"indice.dat\"):\n" +
         Convertiracadenaancha(ruta) + u"\n" + Textodeultimoerror(error) +
         u"\n\nEl árbol muestra lo que guardan los archivos; la próxima vez que se inicie Tarvelo, "
         u"el índice se reconstruirá a partir de ellos.";
}

Codificacion Cargararbol(plataforma::Arbol& arbol, const std::string& ruta) {
  Indiceleido leido = Leerarchivodeindice(ruta);
  Ponerlineasenarbol(arbol, leido.lineas);
  return leido.codificacion;
}

}  // namespace tarvelo
