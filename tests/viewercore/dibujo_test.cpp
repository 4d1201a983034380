/*
 * Checks what the grid draws at a place for a given selection, how a body cell's text is looked
 * up, and how a day column's width follows from the width passed in. The drawing and text calls
 * take a column and a row where 0 means the headings, so column 1, row 1 is c[0][0]. Their cases
 * share one example table, whose near-duplicates tell an exact match from a loose one.
 */
#include "viewercore/dibujo.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

Celdas Ejemplo() {
  Celdas c;
  c[0][0] = u"Lengua 1\u00BA \"A\"";
  c[0][1] = u"Lengua 1\u00BA \"A\"";
  c[3][4] = u"Lengua 1\u00BA \"A\"";
  c[1][0] = u"lengua 1\u00BA \"A\"";
  c[2][0] = u"Lengua 1\u00BA \"A\" ";
  c[5][8] = u"Historia";
  return c;
}

TEST(Dibujarcelda, CeldasFijas) {
  Celdas c = Ejemplo();
  struct Caso {
    int columna, fila;
    std::u16string texto;
    Estilodecelda estilo;
  } casos[] = {
      {0, 0, u"Hora", Estilodecelda::negrita},
      {1, 0, u"Lunes", Estilodecelda::igual},
      {6, 0, u"S\u00E1bado", Estilodecelda::igual},
      {0, 1, u"1\u00AA", Estilodecelda::igual},
      {0, 9, u"9\u00AA", Estilodecelda::igual},
  };
  // Two of the selections are themselves heading texts, so a match made before the cell is known
  // to be fixed would show up here as a highlight.
  for (const Caso& caso : casos) {
    // The selection never changes a fixed cell.
    for (std::u16string seleccion : {std::u16string(), std::u16string(u"Lunes"), std::u16string(u"Hora")}) {
      Dibujodecelda d = Dibujarcelda(caso.columna, caso.fila, c, seleccion);
      EXPECT_EQ(d.fondo, Fondodecelda::fijo);
      EXPECT_EQ(d.texto, caso.texto);
      EXPECT_EQ(d.estilo, caso.estilo);
      EXPECT_EQ(d.margen, 1);
    }
  }
}

// Which body cells are highlighted for a selection: exactly the non-empty
// cells with the same code units.
TEST(Dibujarcelda, Resaltado) {
  Celdas c = Ejemplo();
  const std::u16string lengua = u"Lengua 1\u00BA \"A\"";
  struct Caso {
    std::u16string seleccion;
    int columna, fila;
    Fondodecelda fondo;
  } casos[] = {
      {lengua, 1, 1, Fondodecelda::resaltado},
      {lengua, 1, 2, Fondodecelda::resaltado},
      {lengua, 4, 5, Fondodecelda::resaltado},
      {lengua, 2, 1, Fondodecelda::blanco},  // differs in case
      {lengua, 3, 1, Fondodecelda::blanco},  // a trailing blank
      {lengua, 6, 9, Fondodecelda::blanco},
      {lengua, 2, 2, Fondodecelda::blanco},  // empty
      {u"", 2, 2, Fondodecelda::blanco},     // empty with an empty selection
      {u"", 1, 1, Fondodecelda::blanco},
      {u"Historia", 6, 9, Fondodecelda::resaltado},
      {u"Historia", 1, 1, Fondodecelda::blanco},
  };
  for (const Caso& caso : casos) {
    Dibujodecelda d = Dibujarcelda(caso.columna, caso.fila, c, caso.seleccion);
    EXPECT_EQ(d.fondo, caso.fondo) << caso.columna << "," << caso.fila;
    EXPECT_EQ(d.margen, 2);
    // The headings take index 0, hence the -1: column 4, row 5 reads c[3][4].
    EXPECT_EQ(d.texto, c[caso.columna - 1][caso.fila - 1]);
    EXPECT_EQ(d.estilo, d.texto.empty() ? Estilodecelda::igual : Estilodecelda::normal);
  }
}

TEST(Dibujarcelda, FueraDeLaGrillaNoDibujaTexto) {
  Celdas c = Ejemplo();
  // The last two places have one coordinate at 0, yet the negative one must rule them out before
  // the 0 makes them headings.
  for (auto [col, fila] : {std::pair{7, 1}, {1, 10}, {-1, 0}, {0, -1}}) {
    Dibujodecelda d = Dibujarcelda(col, fila, c, u"");
    EXPECT_TRUE(d.texto.empty());
    EXPECT_EQ(d.fondo, Fondodecelda::blanco);
  }
}

TEST(Textodecelda, ElTextoDelCuerpoOVacio) {
  Celdas c = Ejemplo();
  EXPECT_EQ(Textodecelda(c, 6, 9), u"Historia");
  EXPECT_EQ(Textodecelda(c, 1, 1), u"Lengua 1\u00BA \"A\"");
  EXPECT_EQ(Textodecelda(c, 2, 2), u"");
  // Column 0 is a heading that Dibujarcelda fills with "1ª", but only body text is returned here.
  EXPECT_EQ(Textodecelda(c, 0, 1), u"");
  EXPECT_EQ(Textodecelda(c, 7, 1), u"");
}

TEST(Anchodecolumnadedia, RepartoDelAncho) {
  EXPECT_EQ(Anchodecolumnadedia(899), 140);
  EXPECT_EQ(Anchodecolumnadedia(905), 141);
  EXPECT_EQ(Anchodecolumnadedia(904), 141);
  EXPECT_EQ(Anchodecolumnadedia(898), 140);
  // A narrow width gives a negative result, not one held at 0.
  EXPECT_EQ(Anchodecolumnadedia(44), -2);
  EXPECT_EQ(Anchodecolumnadedia(40), -2);  // the division truncates toward zero
}

}  // namespace
}  // namespace tarvelo
