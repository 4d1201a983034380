#include "app/arbolindice.h"

#include "platform/arbol.h"
#include "store/errores.h"
#include "store/texto.h"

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
