// The main window's tree and the index file: saved and loaded in each of the
// file's forms, every node with the picture of its level; a malformed file
// leaves the tree as it was.
#include "app/arbolindice.h"

#include <gtest/gtest.h>

#include <functional>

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

// The lines a change writes down before it starts are the lines the tree
// shows once it is done: each worked out on lines, and done on a real tree.
TEST(Lineasdecambio, SonLasQueElArbolMuestraDespues) {
  // A tree loaded unsorted (an index made elsewhere) with equal texts,
  // accents, capitals and "ñ": the tree keeps each level in order as it
  // loads, so it holds 0 the morning, 1 Abad (2 Lengua), 3 Nuñez, 4 Núñez
  // (5 arte, 6 Música, 7 Química), 8 Núñez again, 9 the afternoon (10
  // Zapata), 11 the night.
  const std::vector<Lineadeindice> inicial = {
      {0, u"1 - Turno mañana"}, {1, u"Núñez, Begoña"}, {2, u"Química 5º \"A\""}, {2, u"arte 1º \"B\""},
      {2, u"Música 2º \"C\""}, {1, u"Nuñez, Ana"},     {1, u"Abad, Juan"},         {2, u"Lengua 1º \"A\""},
      {1, u"Núñez, Begoña"},    {0, u"2 - Turno tarde"}, {1, u"Zapata, Rita"},       {0, u"3 - Turno noche"}};
  struct Caso {
    const char* nombre;
    std::function<std::vector<Lineadeindice>(const std::vector<Lineadeindice>&)> lineas;
    std::function<void(plataforma::Arbol&)> arbol;
  };
  const auto nodo = [](plataforma::Arbol& a, int i) { return a.Item(i); };
  const std::vector<Caso> casos = {
      {"profesor al principio", [](const auto& l) { return Lineasconhijo(l, 0, u"Aaron, Eva"); },
       [&](auto& a) { a.AddChild(nodo(a, 0), QStringLiteral("Aaron, Eva")); }},
      {"profesor entre iguales", [](const auto& l) { return Lineasconhijo(l, 0, u"Núñez, Begoña"); },
       [&](auto& a) { a.AddChild(nodo(a, 0), QStringLiteral("Núñez, Begoña")); }},
      {"profesor con eñe", [](const auto& l) { return Lineasconhijo(l, 0, u"Ñandú, Ana"); },
       [&](auto& a) { a.AddChild(nodo(a, 0), QStringLiteral("Ñandú, Ana")); }},
      {"profesor al final", [](const auto& l) { return Lineasconhijo(l, 9, u"Zubiri, Ana"); },
       [&](auto& a) { a.AddChild(nodo(a, 9), QStringLiteral("Zubiri, Ana")); }},
      {"asignatura", [](const auto& l) { return Lineasconhijo(l, 4, u"Física 3º \"A\""); },
       [&](auto& a) { a.AddChild(nodo(a, 4), QStringLiteral("Física 3º \"A\"")); }},
      {"asignatura de un profesor sin ellas", [](const auto& l) { return Lineasconhijo(l, 8, u"Dibujo 1º \"A\""); },
       [&](auto& a) { a.AddChild(nodo(a, 8), QStringLiteral("Dibujo 1º \"A\"")); }},
      {"sin un profesor y sus asignaturas", [](const auto& l) { return Lineassinnodo(l, 4); },
       [&](auto& a) { a.Delete(nodo(a, 4)); }},
      {"sin una asignatura", [](const auto& l) { return Lineassinnodo(l, 6); },
       [&](auto& a) { a.Delete(nodo(a, 6)); }},
      {"sin el ultimo nodo", [](const auto& l) { return Lineassinnodo(l, 11); },
       [&](auto& a) { a.Delete(nodo(a, 11)); }},
      {"turno sin nada", [](const auto& l) { return Lineassinhijos(l, 0); },
       [&](auto& a) {
         while (nodo(a, 0)->Count() > 0) a.Delete(nodo(a, 0)->Item(0));
       }},
      {"renombrada en su lugar", [](const auto& l) { return Lineasconrotulo(l, 5, u"arte 1º \"C\""); },
       [&](auto& a) { nodo(a, 5)->SetText(QStringLiteral("arte 1º \"C\"")); }},
      {"renombrada que se mueve", [](const auto& l) { return Lineasconrotulo(l, 5, u"Zoología 1º \"B\""); },
       [&](auto& a) { nodo(a, 5)->SetText(QStringLiteral("Zoología 1º \"B\"")); }},
      {"profesor renombrado con lo suyo", [](const auto& l) { return Lineasconrotulo(l, 4, u"Zapata, Abel"); },
       [&](auto& a) { nodo(a, 4)->SetText(QStringLiteral("Zapata, Abel")); }},
  };
  for (const Caso& c : casos) {
    plataforma::Arbol a;
    Ponerlineasenarbol(a, inicial);
    const std::vector<Lineadeindice> antes = Lineasdelarbol(a);
    const std::vector<Lineadeindice> calculadas = c.lineas(antes);
    c.arbol(a);
    EXPECT_EQ(calculadas, Lineasdelarbol(a)) << c.nombre;
    EXPECT_NE(calculadas, antes) << c.nombre;
  }
}

}  // namespace
}  // namespace tarvelo
