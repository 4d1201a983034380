// The drawing of one sheet on a recording canvas: the measures, the titles and
// the date, every cell's rectangle and text, and the order they are drawn in.
#include "print/ficha.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "store/fechahora.h"
#include "tests/support/impresoraanotada.h"

namespace tarvelo {
namespace {

using prueba::Trazo;

constexpr std::time_t kMomento = 1797429909;  // 16/12/2026 14:05:09 UTC
const std::u16string kFecha = u"16/12/2026 14:05:09";

class Ficha : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    Establecerreloj([] { return kMomento; });
    // The measures of the worked example: m = 30, h = 21, c = 121, i = 5.
    impresora.anchos = {{u"XXX", 30}, {std::u16string(kAnchodecelda), 121}, {u"i", 5}};
    impresora.alto = 21;
  }
  void TearDown() override { Establecerreloj({}); }

  // A table whose every text names its place: "c,f".
  static Tabladeceldas Tabladeplazas() {
    Tabladeceldas t;
    for (int c = 0; c < kColumnasdeficha; ++c)
      for (int f = 0; f < kFilasdeficha; ++f)
        t[c][f] = std::u16string(1, char16_t(u'0' + c)) + u"," + std::u16string(1, char16_t(u'0' + f));
    return t;
  }

  prueba::Impresoraanotada impresora;
};

TEST_F(Ficha, MedidasDelEjemplo) {
  const Medidasdeficha m = Medirficha(impresora);
  EXPECT_EQ(m.margen, 30);
  EXPECT_EQ(m.linea, 21);
  EXPECT_EQ(m.titulo, 72);
  EXPECT_EQ(m.fila, 52);  // 2.5 * 21 = 52.5, truncated
  EXPECT_EQ(m.celda, 121);
  EXPECT_EQ(m.sangria, 5);
  EXPECT_EQ(Xdefecha(m), 700);  // 30 + 5 + 665.5, truncated
}

TEST_F(Ficha, BordesDeFilasYColumnas) {
  const Medidasdeficha m = Medirficha(impresora);
  struct Caso {
    int columna, fila;
    Rectangulo r;
  } casos[] = {{0, 0, {30, 288, 70, 340}},   {0, 1, {30, 340, 70, 392}},  {0, 2, {30, 392, 70, 444}},
               {0, 9, {30, 756, 70, 808}},   {1, 0, {70, 288, 191, 340}}, {2, 5, {191, 548, 312, 600}},
               {6, 0, {675, 288, 796, 340}}, {6, 9, {675, 756, 796, 808}}};
  for (const Caso& c : casos) EXPECT_EQ(Celdadeficha(m, c.columna, c.fila), c.r) << c.columna << "," << c.fila;
}

// The whole sheet in drawing order: Arial 8 to measure, the sheet's width
// told to the canvas (the date's end, 700 + 190, past the grid's 796, and
// the margin again), the titles in 12 points at (m, t) and (m, t + 2h), back
// to 8 for the date level with the first title, then column after column,
// each cell its rectangle and then its text at the cell's corner plus the
// inset.
TEST_F(Ficha, EjemploCompletoEnOrden) {
  const Tabladeceldas tabla = Tabladeplazas();
  Imprimirficha(u"Luis Abad", u"Turno Ma\u00F1ana", tabla, impresora);

  std::vector<Trazo> esperados = {{Trazo::fuente, 8, 0, 0, 0, u"Arial"},
                                  {Trazo::encaje, 700 + 190 + 30},
                                  {Trazo::fuente, 12, 0, 0, 0, u"Arial"},
                                  {Trazo::texto, 30, 72, 0, 0, u"Luis Abad"},
                                  {Trazo::texto, 30, 114, 0, 0, u"Turno Ma\u00F1ana"},
                                  {Trazo::fuente, 8, 0, 0, 0, u"Arial"},
                                  {Trazo::texto, 700, 72, 0, 0, kFecha}};
  const int izquierdas[] = {30, 70, 191, 312, 433, 554, 675, 796};
  for (int c = 0; c < kColumnasdeficha; ++c)
    for (int f = 0; f < kFilasdeficha; ++f) {
      const int arriba = 288 + 52 * f;
      esperados.push_back({Trazo::rectangulo, izquierdas[c], arriba, izquierdas[c + 1], arriba + 52});
      esperados.push_back({Trazo::texto, izquierdas[c] + 5, arriba + 5, 0, 0, tabla[c][f]});
    }
  EXPECT_EQ(impresora.trazos, esperados);

  // The two places the example names.
  EXPECT_EQ(impresora.trazos[8], (Trazo{Trazo::texto, 35, 293, 0, 0, u"0,0"}));
  EXPECT_EQ(impresora.trazos[7 + 2 * 11 + 1], (Trazo{Trazo::texto, 75, 345, 0, 0, u"1,1"}));
  // The canvas is left with Arial 8.
  EXPECT_EQ(impresora.De(Trazo::fuente).back(), (Trazo{Trazo::fuente, 8, 0, 0, 0, u"Arial"}));
}

// Only a first title of exactly one blank goes without the date; the second
// title plays no part.
TEST_F(Ficha, LaFechaSoloSiElPrimerTituloNoEsUnBlanco) {
  struct Caso {
    std::u16string titulo1, titulo2;
    bool fecha;
  } casos[] = {{u" ", u" ", false},   {u" ", u"Turno Tarde", false}, {u"", u" ", true},
               {u"  ", u" ", true},   {u"Eva Gil", u" ", true},      {u"3\u00BA \"A\"", u"", true}};
  for (const Caso& caso : casos) {
    impresora.trazos.clear();
    Imprimirficha(caso.titulo1, caso.titulo2, Tabladeplazas(), impresora);
    const std::vector<Trazo> textos = impresora.De(Trazo::texto);
    ASSERT_EQ(textos.size(), std::size_t(2 + 70 + caso.fecha));
    EXPECT_EQ(textos[0].cadena, caso.titulo1);
    EXPECT_EQ(textos[1].cadena, caso.titulo2);
    EXPECT_EQ(textos[2].cadena == kFecha, caso.fecha) << "\"" << textos[0].cadena.size() << "\"";
  }
}

// The width a sheet asks of the canvas: from the left edge to the grid's
// right edge or to the date's end, whichever lies farther, and the margin
// again; without a date (the blank sheet), the grid's. Told once per sheet,
// before anything is drawn.
TEST_F(Ficha, AnchoQueSePideAlLienzo) {
  const Medidasdeficha m = Medirficha(impresora);
  EXPECT_EQ(Anchodeficha(m, 0), 796 + 30);
  EXPECT_EQ(Anchodeficha(m, 96), 796 + 30);   // the date ends at 796: the grid's edge
  EXPECT_EQ(Anchodeficha(m, 97), 797 + 30);
  EXPECT_EQ(Anchodeficha(m, 190), 890 + 30);
  for (const std::u16string titulo : {u" ", u"Eva Gil"}) {
    impresora.trazos.clear();
    Imprimirficha(titulo, u" ", Tabladeplazas(), impresora);
    ASSERT_EQ(impresora.Cuantos(Trazo::encaje), 1);
    EXPECT_EQ(impresora.trazos[1], (Trazo{Trazo::encaje, titulo == u" " ? 826 : 920}));
  }
}

// Other measures: a row is 2.5 times the text's height, truncated; the first
// column a third of a day column, truncated; the date's x is a sum in
// floating point, truncated.
TEST_F(Ficha, MedidasTruncadas) {
  impresora.anchos = {{u"XXX", 267}, {std::u16string(kAnchodecelda), 1459}, {u"i", 30}};
  impresora.alto = 153;
  const Medidasdeficha m = Medirficha(impresora);
  EXPECT_EQ(m.titulo, 267 + 306);
  EXPECT_EQ(m.fila, 382);                                   // 382.5
  EXPECT_EQ(Celdadeficha(m, 0, 0).derecha, 267 + 486);      // 1459 / 3 = 486.33
  EXPECT_EQ(Celdadeficha(m, 6, 9).derecha, 267 + 486 + 6 * 1459);
  EXPECT_EQ(Celdadeficha(m, 6, 9).abajo, 4 * 573 + 10 * 382);
  EXPECT_EQ(Xdefecha(m), 267 + 30 + 8024);                  // 5.5 * 1459 = 8024.5
}

}  // namespace
}  // namespace tarvelo
