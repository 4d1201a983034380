// The main window's tree and the index file: saved and loaded in each of the
// file's forms, every node with the picture of its level; a malformed file
// leaves the tree as it was.
#include "app/arbolindice.h"

#include <gtest/gtest.h>

#include "platform/arbol.h"
#include "store/errores.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

class ArbolEnArchivo : public prueba::ConEntorno {
 protected:
  std::string Ruta() { return entorno.Raiz() + "/indice.dat"; }
  const std::vector<Lineadeindice> lineas = {{0, u"1 - Turno mañana"},
                                             {1, u"Núñez, Begoña"},
                                             {2, u"Señales 3º \"B\""},
                                             {0, u"2 - Turno tarde"}};
};

TEST_F(ArbolEnArchivo, GuardaYCargaEnLasTresFormas) {
  for (Codificacion c : {Codificacion::utf8, Codificacion::ansi, Codificacion::utf16le,
                         Codificacion::utf16be}) {
    SCOPED_TRACE(int(c));
    plataforma::Arbol a;
    Ponerlineasenarbol(a, lineas);
    Guardararbol(a, Ruta(), c);
    std::vector<unsigned char> b = prueba::Leerbytes(Ruta());
    EXPECT_EQ(std::string(b.begin(), b.end()), Textodeindice(lineas, c));
    EXPECT_EQ(prueba::Permisos(Ruta()), 0600u);
    plataforma::Arbol otro;
    EXPECT_EQ(Cargararbol(otro, Ruta()), c);
    EXPECT_EQ(Lineasdelarbol(otro), lineas);
    for (plataforma::Nodo* n : otro.Nodos()) {
      EXPECT_EQ(n->ImageIndex(), Imagendenivel(n->Level()));
      EXPECT_EQ(n->SelectedIndex(), Imagendenivel(n->Level()));
    }
    // Saved again in the form it was read in, the file is the same.
    Guardararbol(otro, Ruta(), c);
    EXPECT_EQ(prueba::Leerbytes(Ruta()), b);
  }
}

TEST_F(ArbolEnArchivo, UnArchivoMalformadoNoTocaElArbol) {
  prueba::Escribirtexto(Ruta(), "A\r\n\t\t\tB\r\n");
  plataforma::Arbol a;
  Ponerlineasenarbol(a, lineas);
  try {
    Cargararbol(a, Ruta());
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Texto(), u"El archivo de índice está dañado: la línea 2 tiene un nivel no válido.");
  }
  EXPECT_EQ(Lineasdelarbol(a), lineas);
}

}  // namespace
}  // namespace tarvelo
