/*
 * Pins down the viewer's lists of teachers and group labels, the Spanish text comparison, and the
 * names of days and periods. The list tests feed records in mixed order, with free slots and
 * repeats, and compare the whole result, so a wrong order, a lost entry and an extra one all fail.
 * The comparison tests then fix the rules one by one: which texts come first and which count as
 * equal.
 */
#include "viewercore/listas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/semana.h"
#include "tests/viewercore/escuela.h"
#include "viewercore/colacion.h"

namespace tarvelo {
namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;

// Twelve records give ten names: the free slot and the record without a surname drop out. Teachers
// 2 and 7 share the name "Muñoz, Ana" and both stay, because repeats are not merged.
TEST(Listadeprofesores, OrdenEspanolSinMayusculasConRepetidosSinHuecos) {
  std::vector<Profesor> p = {
      Hacerprofesor(u"Zapata", u"Eva", 1),       Hacerprofesor(u"Mu\u00F1oz", u"Ana", 2),
      Profesor(),                                Hacerprofesor(u"\u00C1lvarez", u"Luis", 3),
      Hacerprofesor(u"alonso", u"pedro", 4),     Hacerprofesor(u"Munoz", u"Ana", 5),
      Hacerprofesor(u"Bravo", u"Ana", 6),        Hacerprofesor(u"Mu\u00F1oz", u"Ana", 7),
      Hacerprofesor(u"", u"Sin apellido", 8),    Hacerprofesor(u"Avila", u"Rosa", 9),
      Hacerprofesor(u"\u00C1vila", u"Rosa", 10), Hacerprofesor(u"Muza", u"Juan", 11),
  };
  EXPECT_EQ(Listadeprofesores(p), (std::vector<std::u16string>{
                                      u"alonso, pedro",
                                      u"\u00C1lvarez, Luis",
                                      u"Avila, Rosa",
                                      u"\u00C1vila, Rosa",
                                      u"Bravo, Ana",
                                      u"Munoz, Ana",
                                      u"Mu\u00F1oz, Ana",
                                      u"Mu\u00F1oz, Ana",
                                      u"Muza, Juan",
                                      u"Zapata, Eva",
                                  }));
}

TEST(Listadeetiquetasdegrupo, UnaVezCadaEtiquetaYLosNumerosComoTexto) {
  std::vector<Asignatura> a = {
      Hacerasignatura(u"M", 1, 1, 2, u"A"),   Hacerasignatura(u"M", 1, 2, 10, u"A"),
      Hacerasignatura(u"M", 1, 3, 1, u"B"),   Hacerasignatura(u"M", 1, 4, 2, u"10"),
      Hacerasignatura(u"M", 1, 5, 2, u"2"),   Asignatura(),
      Hacerasignatura(u"M", 2, 1, 2, u"A"),   Hacerasignatura(u"M", 2, 2, 2, u"A"),
  };
  // A free slot with a year but no group, and a record of year 0 with a code.
  Asignatura sincodigo;
  // A year alone makes no entry, so no label with a 4 is expected below.
  sincodigo.anio = 4;
  a.push_back(sincodigo);
  Asignatura anio0 = Hacerasignatura(u"M", 3, 1, 1, u"F");
  // Set after the record is made, so only the year changes; the label shows the stored 0 and is
  // still listed.
  anio0.anio = 0;
  a.push_back(anio0);
  // The same label in lower case is the same entry; the first one met stays.
  Asignatura minuscula = Hacerasignatura(u"M", 3, 2, 1, u"B");
  Ponercampo(minuscula.division, u"b");
  // Added last, so the "B" record is met first and its capital letter is the one kept.
  a.push_back(minuscula);
  // Numbers sort as text, not by value: "10º" comes before "1º", and division "10" before "2". The
  // three records of 2º "A" give one entry.
  EXPECT_EQ(Listadeetiquetasdegrupo(a), (std::vector<std::u16string>{
                                            u"0\u00BA \"F\"",
                                            u"10\u00BA \"A\"",
                                            u"1\u00BA \"B\"",
                                            u"2\u00BA \"10\"",
                                            u"2\u00BA \"2\"",
                                            u"2\u00BA \"A\"",
                                        }));
}

// An accent only breaks ties: "á" follows "a" but precedes "Ab". Ñ is a letter of its own after n,
// so "Munoz" precedes "Muñiz" although o follows i. Blanks and signs count too, and sort before
// letters: "De la Fuente" precedes "Del Río".
TEST(Compararespanol, OrdenDeUnaLista) {
  // Each text comes strictly before the next one.
  std::vector<std::u16string> orden = {
      u"",
      u" ",
      u"_",
      u"-",
      u",",
      u"!",
      u"\"",
      u"(",
      u"0",
      u"1",
      u"10\u00BA \"A\"",
      u"1\u00BA \"A\"",
      u"2",
      u"a",
      u"\u00E1",
      u"Ab",
      u"\u00C7elik",
      u"De la Fuente, Ana",
      u"Del R\u00EDo, Juan",
      u"Garc\u00EDa Lopez, Carlos",
      u"Garc\u00EDa-L\u00F3pez, Bea",
      u"Garc\u00EDa, Ana",
      u"Munoz, Eva",
      u"Mu\u00F1iz, Eva",
      u"Mu\u00F1oz, Eva",
      u"Muzo, Eva",
      u"N\u00FA\u00F1ez, Ra\u00FAl",
      u"\u00D1and\u00FA",
      u"O'Neill, Sean",
      u"Pe\u00F1a, Jos\u00E9",
      u"Perez, Jose",
      u"P\u00E9rez, Jose",
      u"Zu\u00F1iga",
      u"\u00DEorn",
      u"\u0391\u03B8\u03B7\u03BD\u03AC",
  };
  // Only neighbours are compared, in both directions, so a new text must go exactly at its place
  // in the chain.
  for (std::size_t i = 0; i + 1 < orden.size(); ++i) {
    EXPECT_LT(Compararespanol(orden[i], orden[i + 1]), 0) << i;
    EXPECT_GT(Compararespanol(orden[i + 1], orden[i]), 0) << i;
  }
}

TEST(Compararespanol, SoloLasMayusculasNoDistinguen) {
  EXPECT_EQ(Compararespanol(u"\u00C1LVAREZ, LUIS", u"\u00E1lvarez, luis"), 0);
  EXPECT_EQ(Compararespanol(u"3\u00BA \"a\"", u"3\u00BA \"A\""), 0);
  EXPECT_EQ(Compararespanol(u"MU\u00D1OZ", u"mu\u00F1oz"), 0);
  // An n followed by the combining tilde equals the single character ñ, though the texts have 6
  // and 5 code units; comparing unit by unit would not do.
  EXPECT_EQ(Compararespanol(u"Mun\u0303oz", u"Mu\u00F1oz"), 0);
  EXPECT_NE(Compararespanol(u"Alvarez", u"\u00C1lvarez"), 0);
  EXPECT_NE(Compararespanol(u"a b", u"ab"), 0);
}

// Both tables count from 0, so index 8 is the ninth period.
TEST(Nombresdelasemana, DiasYHoras) {
  EXPECT_EQ(nombresdedias[0], u"Lunes");
  EXPECT_EQ(nombresdedias[2], u"Mi\u00E9rcoles");
  EXPECT_EQ(nombresdedias[5], u"S\u00E1bado");
  EXPECT_EQ(nombresdehoras[0], std::u16string_view(u"1\u00AA"));
  EXPECT_EQ(nombresdehoras[8], std::u16string_view(u"9\u00AA"));
  for (auto h : nombresdehoras) {
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1], 0x00AA);  // not the group label's U+00BA, nor a degree sign
  }
}

}  // namespace
}  // namespace tarvelo
