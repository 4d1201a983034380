#include "app/arbolindice.h"

#include "platform/arbol.h"

namespace tarvelo {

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

Codificacion Cargararbol(plataforma::Arbol& arbol, const std::string& ruta) {
  Indiceleido leido = Leerarchivodeindice(ruta);
  Ponerlineasenarbol(arbol, leido.lineas);
  return leido.codificacion;
}

}  // namespace tarvelo
