/*
 * Checks how the form fills its tree from the index file, and when it writes that file itself. A
 * test puts some bytes, or nothing, at the index path, calls Cargarindice or Guardarindice, then
 * compares the tree's lines, its image numbers and the exact bytes left on disk. The fixture sets
 * up the form's data directory first, so that the form and the test work on the same file.
 */
#include <gtest/gtest.h>

#include "app/TFEdit.h"
#include "tests/app/datos.h"
#include "app/arbolindice.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "platform/excepciones.h"
#include "store/errores.h"
#include "store/indice.h"
#include "tests/support/carpetas.h"

namespace {

using tarvelo::Codificacion;
using tarvelo::Lineadeindice;

class IndiceDelFormulario : public prueba::ConEntorno {
 protected:
  IndiceDelFormulario() { form.Verificardirectoriodedatos(); }
  std::string Ruta() { return entorno.Datos() + "indice.dat"; }
  std::string Contenido() {
    std::vector<unsigned char> b = prueba::Leerbytes(Ruta());
    return std::string(b.begin(), b.end());
  }
  // Also checks on each node that the selected image equals the normal one, so comparing the
  // returned list covers both.
  std::vector<int> Imagenes() {
    std::vector<int> r;
    for (plataforma::Nodo* n : form.TreeView1->Nodos()) {
      EXPECT_EQ(n->ImageIndex(), n->SelectedIndex());
      r.push_back(n->ImageIndex());
    }
    return r;
  }
  // Declared before the form, so it is built first and destroyed last: the form never outlives the
  // dialog service.
  plataforma::Dialogosguionados dialogos;
  TFEdit form;
};

// The number is the node's depth: 0 for a shift, 1 for a teacher, 2 for a subject. The non-ASCII
// letters make the three encodings give different bytes.
const std::vector<Lineadeindice> kArbol = {{0, u"1 - Turno mañana"},
                                           {1, u"Núñez, Begoña"},
                                           {2, u"Matemática 3º \"A\""},
                                           {2, u"Señales 3º \"B\""},
                                           {0, u"2 - Turno tarde"},
                                           {0, u"3 - Turno noche"}};

TEST_F(IndiceDelFormulario, SinArchivoSeEscribenLosTresTurnosYNoSeCarga) {
  EXPECT_EQ(Imagenes(), (std::vector<int>{11, 11, 11}));
  form.Cargarindice();
  // The literal is split after \xB1 because a hex escape takes every hex digit that follows, and
  // the "a" of "ana" is one.
  EXPECT_EQ(Contenido(),
            "\xEF\xBB\xBF"
            "1 - Turno ma\xC3\xB1" "ana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
  EXPECT_EQ(prueba::Permisos(Ruta()), 0600u);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*form.TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_EQ(Imagenes(), (std::vector<int>{11, 11, 11}));
  EXPECT_TRUE(prueba::Campos(form).indicecargado);
}

TEST_F(IndiceDelFormulario, ElArchivoDeUnConjuntoNuevoDaTresTurnos) {
  prueba::Escribirtexto(Ruta(), std::string(tarvelo::kIndiceinicial));
  // With the tree emptied, the three shifts can only come from the file.
  form.TreeView1->Clear();
  form.Cargarindice();
  EXPECT_EQ(tarvelo::Lineasdelarbol(*form.TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_EQ(Imagenes(), (std::vector<int>{11, 11, 11}));
  EXPECT_EQ(Contenido(), tarvelo::kIndiceinicial);  // loading writes nothing
}

TEST_F(IndiceDelFormulario, ProfesoresYAsignaturasEnCadaFormaConSusImagenes) {
  // The tree is not cleared between passes, so each load must replace the nodes of the one before.
  for (Codificacion c : {Codificacion::utf8, Codificacion::ansi, Codificacion::utf16le}) {
    SCOPED_TRACE(int(c));
    prueba::Escribirtexto(Ruta(), tarvelo::Textodeindice(kArbol, c));
    form.Cargarindice();
    EXPECT_EQ(tarvelo::Lineasdelarbol(*form.TreeView1), kArbol);
    // The image follows the depth: 11 for 0, 3 for 1, 1 for 2.
    EXPECT_EQ(Imagenes(), (std::vector<int>{11, 3, 1, 1, 11, 11}));
  }
}

TEST_F(IndiceDelFormulario, UnArchivoVacioSeReescribeConElArbolYSeCarga) {
  prueba::Escribirtexto(Ruta(), "");
  form.Cargarindice();
  // Nothing was loaded before: the tree's lines go in the 8-bit code page.
  EXPECT_EQ(Contenido(), tarvelo::kIndiceinicial);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*form.TreeView1), tarvelo::Nodosdeturnos());
  // A tree saved with no nodes is a 0-byte file, rewritten by the next load.
  form.TreeView1->Clear();
  tarvelo::Guardararbol(*form.TreeView1, Ruta(), Codificacion::utf8);
  EXPECT_EQ(Contenido(), "");
  // The first form has an empty tree and an index already loaded; a new one starts with neither.
  TFEdit otro;
  otro.Verificardirectoriodedatos();
  otro.Cargarindice();
  EXPECT_EQ(Contenido(), tarvelo::kIndiceinicial);
  EXPECT_EQ(otro.TreeView1->Count(), 3);
}

TEST_F(IndiceDelFormulario, GuardarindiceNoTocaUnArchivoQueExiste) {
  // This text differs from the tree's lines, so an overwrite would show.
  prueba::Escribirtexto(Ruta(), "Otro\r\n");
  form.Guardarindice();
  EXPECT_EQ(Contenido(), "Otro\r\n");
}

TEST_F(IndiceDelFormulario, UnArchivoMalformadoDaUnErrorSinCaerse) {
  prueba::Escribirtexto(Ruta(), "\xEF\xBB\xBF" "A\r\n\t\t\tB\r\n");
  // Through the boundary, as a handler would run it.
  EXPECT_FALSE(plataforma::Ejecutar(&form, [&] { form.Cargarindice(); }));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"El archivo de índice está dañado: la línea 2 tiene un nivel no válido.");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Tarvelo");
  EXPECT_FALSE(prueba::Campos(form).indicecargado);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*form.TreeView1), tarvelo::Nodosdeturnos());  // the tree as it was
  EXPECT_EQ(Contenido(), "\xEF\xBB\xBF" "A\r\n\t\t\tB\r\n");      // and the file too
}

}  // namespace
