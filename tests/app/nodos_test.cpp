// The rules behind the tree's and the grid's handlers, without a window: node
// texts taken apart, records looked up, the boxes a header button inverts and
// the subject page's key filters.
#include "app/nodos.h"

#include <gtest/gtest.h>

#include "app/casillas.h"
#include "store/texto.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

struct Casodeasignatura {
  const char* caso;
  std::u16string texto;
  bool valido;
  std::u16string nombre, anio, division;
};

TEST(Nodos, TextoDeAsignatura) {
  const Casodeasignatura casos[] = {
      {"normal", u"Matemática 3º \"A\"", true, u"Matemática", u"3", u"A"},
      {"año de dos cifras", u"Física 10º \"1\"", true, u"Física", u"10", u"1"},
      {"división de dos cifras", u"Química 2º \"12\"", true, u"Química", u"2", u"12"},
      {"las dos de dos cifras", u"Lengua y Literatura 12º \"26\"", true, u"Lengua y Literatura",
       u"12", u"26"},
      {"un nombre con º", u"Nº de Química 3º \"B\"", true, u"Nº de Química", u"3", u"B"},
      // The first "º" before a blank and a quote is the year's: a name that
      // holds one so early cannot be taken apart.
      {"un nombre con º, blanco y comillas", u"Uº \"x\" 3º \"B\"", false, u"", u"", u""},
      {"vacío", u"", false, u"", u"", u""},
      {"sin ordinal", u"Matemática 3 \"A\"", false, u"", u"", u""},
      {"ordinal al principio", u"º \"A\"", false, u"", u"", u""},
      {"una letra antes", u"3º \"A\"", false, u"", u"", u""},
      {"sin división", u"Matemática 3º \"", false, u"", u"", u""},
      {"sin blanco antes del año", u"Matemática3º \"A\"", false, u"", u"", u""},
      {"basura", u"\xD800\xFFFF" u"º \"", false, u"", u"", u""},
  };
  for (const Casodeasignatura& c : casos) {
    SCOPED_TRACE(c.caso);
    std::optional<Asignaturadenodo> a = Partirasignatura(c.texto);
    ASSERT_EQ(a.has_value(), c.valido);
    if (!a) continue;
    EXPECT_EQ(a->nombre, c.nombre);
    EXPECT_EQ(a->anio, c.anio);
    EXPECT_EQ(a->division, c.division);
  }
}

TEST(Nodos, TextoDeProfesor) {
  const struct {
    std::u16string texto, apellido, nombre;
  } casos[] = {
      {u"Pérez, Ana", u"Pérez", u"Ana"},
      {u"de la Torre, María José", u"de la Torre", u"María José"},
      {u"Ruiz, Eva, hija", u"Ruiz", u"Eva, hija"},  // the first ", " splits
      {u", Ana", u"", u"Ana"},
      {u"Pérez, ", u"Pérez", u""},
      {u"SinComa", u"", u"inComa"},  // no ", ": the text from its second character
      {u"X", u"", u""},
      {u"", u"", u""},
  };
  for (const auto& c : casos) {
    Nombredenodo n = Partirprofesor(c.texto);
    EXPECT_EQ(n.apellido, c.apellido);
    EXPECT_EQ(n.nombre, c.nombre);
  }
}

TEST(Nodos, BuscarProfesorSinMayusculasYNuncaUnHuecoLibre) {
  Tabladeprofesores t{{Profesor(), prueba::Hacerprofesor(u"PEREZ", u"ANA", 3),
                       prueba::Hacerprofesor(u"Núñez", u"Íñigo", 4)},
                      3, false};
  EXPECT_EQ(Buscarprofesor(t, u"perez", u"ana"), 1);
  EXPECT_EQ(Buscarprofesor(t, u"NÚÑEZ", u"íñigo"), 2);
  EXPECT_EQ(Buscarprofesor(t, u"Pérez", u"Ana"), -1);  // the accent is a letter of its own
  // A node ", " gives empty names: the free slot at position 0 is nobody.
  EXPECT_EQ(Buscarprofesor(t, u"", u""), -1);
  // Over at most 30 characters.
  Tabladeprofesores largo{{prueba::Hacerprofesor(std::u16string(29, u'a'), u"B", 1)}, 1, false};
  EXPECT_EQ(Buscarprofesor(largo, std::u16string(29, u'A'), u"b"), 0);
}

// A node finds the record whose label it shows exactly; the names folded
// only when no record has that label. The store keeps "Núñez, Ana" and
// "NÚÑEZ, ANA" apart (it folds only a to z), and so does every node. Of two
// stored teachers with one label, as a set made elsewhere may hold, a node
// finds the first, as the tree rebuilt from the records lists him first.
TEST(Nodos, CadaNodoHallaElProfesorQueMuestra) {
  const Tabladeprofesores t{{Profesor(), prueba::Hacerprofesor(u"Núñez", u"Ana", 1),
                             prueba::Hacerprofesor(u"NÚÑEZ", u"ANA", 2), prueba::Hacerprofesor(u"Gil", u"Eva", 3),
                             prueba::Hacerprofesor(u"Gil", u"Eva", 4)},
                            5, false};
  const struct {
    const char16_t* texto;
    std::int32_t posicion;
  } casos[] = {
      {u"Núñez, Ana", 1},
      {u"NÚÑEZ, ANA", 2},
      {u"núñez, ana", 1},  // no label is this: the first of the folded names
      {u"Gil, Eva", 3},
      {u"GIL, EVA", 3},
      {u"Gil, Ana", -1},
  };
  for (const auto& c : casos) EXPECT_EQ(Buscarprofesordenodo(t, c.texto), c.posicion) << Utf16aUtf8(c.texto);
}

TEST(Nodos, BuscarAsignatura) {
  Tabladeasignaturas t{{prueba::Hacerasignatura(u"Física", 2, 1, 3, u"A"), Asignatura(),
                        prueba::Hacerasignatura(u"Física", 1, 1, 3, u"A"),
                        prueba::Hacerasignatura(u"Física", 1, 2, 10, u"12")},
                       4, false};
  EXPECT_EQ(Buscarasignatura(t, 1, {u"Física", u"3", u"A"}), 2);
  EXPECT_EQ(Buscarasignatura(t, 1, {u"Física", u"10", u"12"}), 3);
  EXPECT_EQ(Buscarasignatura(t, 1, {u"física", u"3", u"A"}), -1);  // the name's case counts
  EXPECT_EQ(Buscarasignatura(t, 2, {u"Física", u"3", u"B"}), -1);
  EXPECT_EQ(Buscarasignatura(t, -1, {u"", u"0", u""}), -1);  // never the free slot's
}

// A year that is not a number reads as 0 in both lookups, so such a node
// names a subject stored with year 0 (a file made elsewhere holds one).
TEST(Nodos, UnAnioQueNoEsNumeroSeLeeComoCero) {
  const Tabladeasignaturas t{{prueba::Hacerasignatura(u"Física", 1, 1, 1, u"A"),
                              prueba::Hacerasignatura(u"Física", 1, 2, 0, u"A")},
                             2, false};
  const struct {
    const char16_t* anio;
    std::int32_t posicion;
  } casos[] = {{u"x", 1}, {u"1x", 1}, {u"-", 1}, {u"", 1}, {u"0", 1}, {u"00", 1}, {u"1", 0}, {u"01", 0},
               {u"-1", -1}};
  for (const auto& c : casos) {
    EXPECT_EQ(Buscarasignatura(t, 1, {u"Física", c.anio, u"A"}), c.posicion) << Utf16aUtf8(c.anio);
  }
}

TEST(Casillas, LasDeCadaBoton) {
  EXPECT_EQ(Casillasdelinea(u'd', 0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Casillasdelinea(u'd', 5), (std::vector<int>{46, 47, 48, 49, 50, 51, 52, 53, 54}));
  EXPECT_EQ(Casillasdelinea(u'h', 8), (std::vector<int>{3, 12, 21, 30, 39, 48}));
  EXPECT_EQ(Casillasdelinea(u'h', 14), (std::vector<int>{9, 18, 27, 36, 45, 54}));
  for (int tag = 6; tag <= 14; ++tag) EXPECT_EQ(Casillasdelinea(u'h', tag).size(), 6u) << tag;
  // Any mode but 'd' is a period's; numbers outside the grid give no box.
  EXPECT_EQ(Casillasdelinea(u'x', 6), Casillasdelinea(u'h', 6));
  EXPECT_TRUE(Casillasdelinea(u'd', 6).empty());
  EXPECT_TRUE(Casillasdelinea(u'd', -1).empty());
  EXPECT_TRUE(Casillasdelinea(u'h', 100).empty());
  EXPECT_TRUE(Casillasdelinea(u'h', -2147483647).empty());
}

TEST(Casillas, MarcasDeUnaAsignatura) {
  Asignatura a;
  a.disponibilidad[1][3] = kLibre;    // slot 12: box 13
  a.disponibilidad[5][8] = u'2';      // a placed mark ticks too
  std::array<bool, kCeldas> m = Marcasdeasignatura(a);
  for (int s = 0; s < kCeldas; ++s) EXPECT_EQ(m[std::size_t(s)], s == 12 || s == 53) << s;
}

TEST(Teclas, Division) {
  const struct {
    std::u16string antes;
    char16_t tecla;
    bool aceptada;
  } casos[] = {
      {u"", u'0', false},  {u"1", u'0', true},  {u"A", u'0', true},  {u"", u'1', true},
      {u"", u'b', true},   {u"", u'Z', true},   {u"", u'-', false},  {u"", u'\u00F1', false},
      {u"", u' ', false},  {u"", u'\u00E1', false}, {u"", u'\b', true}, {u"1", u'\b', true},
      {u"", 13, false},    {u"", 27, false},    {u"", 3, false},     {u"", 22, false},
      {u"", 24, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Aceptaendivision(c.antes, c.tecla), c.aceptada) << int(c.tecla) << " tras " << c.antes.size();
}

TEST(Teclas, NombreSinOrdinalMasculino) {
  EXPECT_FALSE(Aceptaennombre(u'\u00BA'));
  for (char16_t c : {u'\u00AA', u'a', u'1', u' ', u'\u00F1', char16_t(13)}) EXPECT_TRUE(Aceptaennombre(c));
}

}  // namespace
}  // namespace tarvelo
