// What the teacher pages are made of: the lookup of a list entry, a
// teacher's table and the body of the page of all teachers.
#include <gtest/gtest.h>

#include <optional>

#include "export/html.h"
#include "export/profesores.h"
#include "tests/export/esperadas.h"
#include "tests/viewercore/escuela.h"

namespace tarvelo {
namespace {

using prueba::Celda;
using prueba::Hacerprofesor;

TEST(Buscarprofesor, PrimeroEnElArchivoYTextoExacto) {
  const std::vector<Profesor> p = {
      Hacerprofesor(u"de la Torre", u"Ana", 1),
      Profesor(),                                // a free slot: ", "
      Hacerprofesor(u"Gil, Ruiz", u"Ana", 2),    // "Gil, Ruiz, Ana"
      Hacerprofesor(u"Gil", u"Ruiz, Ana", 3),    // the same text
      Hacerprofesor(u"P\u00E9rez", u"Ana", 4),
      Hacerprofesor(u"Perez", u"Ana", 5),
      Hacerprofesor(u"P\u00E9rez", u"Ana", 6),   // the same as 4
      Hacerprofesor(u"", u"Luis", 7),            // no surname: no entry
      Hacerprofesor(u"Vega", u"Eva", 0),         // numero 0, yet a surname
      Hacerprofesor(u"R\u00EDos", u"Sol", -1),  // a number only a file made elsewhere holds
  };
  struct Caso {
    std::u16string entrada;
    std::optional<std::int32_t> numero;  // nothing: no record matches
    std::u16string nombre;
  };
  const Caso casos[] = {
      {u"de la Torre, Ana", 1, u"Ana de la Torre"},
      {u"Gil, Ruiz, Ana", 2, u"Ana Gil, Ruiz"},
      {u"P\u00E9rez, Ana", 4, u"Ana P\u00E9rez"},
      {u"Perez, Ana", 5, u"Ana Perez"},
      {u"Vega, Eva", 0, u"Eva Vega"},
      {u"R\u00EDos, Sol", -1, u"Sol R\u00EDos"},
      {u"p\u00E9rez, ana", std::nullopt, u""},
      {u"P\u00E9rez, Ana ", std::nullopt, u""},
      {u"P\u00E9rez,Ana", std::nullopt, u""},
      {u", ", std::nullopt, u""},
      {u", Luis", std::nullopt, u""},
      {u"", std::nullopt, u""},
  };
  for (const Caso& c : casos) {
    const std::optional<Profesorhallado> h = Buscarprofesor(p, c.entrada);
    ASSERT_EQ(h.has_value(), c.numero.has_value()) << Codificarpagina(c.entrada);
    if (!h) continue;
    EXPECT_EQ(h->numero, *c.numero) << Codificarpagina(c.entrada);
    EXPECT_EQ(h->nombrecompleto, c.nombre) << Codificarpagina(c.entrada);
  }
}

// The day cells of a table as page bytes, [day][period].
prueba::Semanaesperada Dias(const Tabladeceldas& t) {
  prueba::Semanaesperada s;
  for (int d = 0; d < kDias; ++d)
    for (int p = 0; p < kHoras; ++p)
      s[std::size_t(d)][std::size_t(p)] = Codificarpagina(t[std::size_t(d + 1)][std::size_t(p + 1)]);
  return s;
}

using prueba::Semanadeana;

TEST(Tabladeprofesor, SieteColumnasDeDiezConSusClases) {
  const Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  const Tabladeceldas una = Tabladeprofesor(t, 1, kSeparadordeunprofesor);
  EXPECT_EQ(Dias(una), Semanadeana("&nbsp;"));
  EXPECT_EQ(Dias(Tabladeprofesor(t, 1, kSeparadordeprofesores)), Semanadeana(" "));
  EXPECT_EQ(una[0][0], u"&nbsp;");
  EXPECT_EQ(una[0][1], u"1\u00AA");
  EXPECT_EQ(una[0][9], u"9\u00AA");
  EXPECT_EQ(una[1][0], u"Lunes");
  EXPECT_EQ(una[6][0], u"S\u00E1bado");
  // A teacher without classes, and one with no record's subjects: all free.
  EXPECT_EQ(Dias(Tabladeprofesor(t, 9, kSeparadordeunprofesor)), prueba::Semanalibre());
}

TEST(Tabladeprofesor, CeldasQueNoSonSuyasNoCambianNada) {
  const std::vector<std::pair<const char*, std::int32_t>> basura = {
      {"fuera de la tabla", 6}, {"negativa", -7}, {"enorme", 0x7FFFFFFF}, {"hueco libre", 2}, {"de otro", 3}};
  for (const auto& [nombre, valor] : basura) {
    Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
    t.ordenacion[Celda(5, 8)] = valor;
    t.ordenacion[2 * kCeldas + Celda(4, 0)] = valor;
    EXPECT_EQ(Dias(Tabladeprofesor(t, 1, kSeparadordeunprofesor)), Semanadeana("&nbsp;")) << nombre;
  }
  // No timetable held, or one whose size is not the groups': nothing is read.
  Tablasdeconsulta sin = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  sin.ordenacion.clear();
  Tablasdeconsulta corta = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  corta.ordenacion.resize(kCeldas + 1);
  for (const Tablasdeconsulta* t : {&sin, &corta})
    EXPECT_EQ(Dias(Tabladeprofesor(*t, 1, kSeparadordeunprofesor)), prueba::Semanalibre());
}

// Tables that give the teacher two classes at once (the viewer loads no such
// timetable; the pages are made from whatever tables they are given):
// Matemática (record 0) beside Química (record 5) on Monday 2nd, the higher
// record shows, as on the grid and the sheets.
TEST(Tabladeprofesor, DeDosClasesALaVezLaDelRegistroMayor) {
  Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  t.ordenacion[Celda(0, 1)] = 0;
  EXPECT_EQ(Dias(Tabladeprofesor(t, 1, kSeparadordeunprofesor)), Semanadeana("&nbsp;"));
}

TEST(Tabladeprofesor, SuAsignaturaEnOtroGrupoYNombresEscapados) {
  prueba::Escuela e = prueba::Escueladeprueba();
  Ponercampo(e.asignaturas[1].nombre, u"<b>Lengua</b>");
  Ponercampo(e.asignaturas[1].division, u"&\"");
  e.ordenacion[2 * kCeldas + Celda(5, 8)] = 0;  // Matemática in 10º "1"'s row
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  const Tabladeceldas tabla = Tabladeprofesor(t, 1, kSeparadordeunprofesor);
  EXPECT_EQ(tabla[6][9], u"Matem\u00E1tica&nbsp;1&ordm; \"A\"");
  EXPECT_EQ(tabla[1][3], u"&lt;b&gt;Lengua&lt;/b&gt;&nbsp;2&ordm; \"&amp;&quot;\"");
}

TEST(Cuerpodeprofesores, UnBloquePorEntradaEnOrdenDeLista) {
  prueba::Relojfijo reloj;
  const Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  prueba::Semanaesperada luis = prueba::Semanalibre();
  luis[0][0] = "F\xEDsica 10&ordm; \"1\"";
  luis[1][0] = "Historia 1&ordm; \"A\"";
  // An entry that no record has is passed over.
  const std::vector<std::u16string> lista = {u"\u00C1lvarez, Luis", u"Nadie, Nunca", u"P\u00E9rez, Ana"};
  EXPECT_EQ(Codificarpagina(Cuerpodeprofesores(t, lista, u"Turno Tarde")),
            prueba::Bloqueesperado(prueba::kFechafija, "Luis \xC1lvarez", "Turno Tarde", luis) +
                prueba::Bloqueesperado(prueba::kFechafija, "Ana P\xE9rez", "Turno Tarde", Semanadeana(" ")));
  EXPECT_TRUE(Cuerpodeprofesores(t, {u"Nadie, Nunca"}, u"x").empty());
}

// A teacher the list took whatever his number has his block: -1 is his
// number, not "none found".
TEST(Cuerpodeprofesores, UnProfesorNumeradoMenosUnoTieneSuBloque) {
  prueba::Relojfijo reloj;
  const Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladenumeroajeno());
  ASSERT_EQ(t.listaprofesores, (std::vector<std::u16string>{u"\u00C1lvarez, Luis", u"P\u00E9rez, Ana"}));
  prueba::Semanaesperada luis = prueba::Semanalibre();
  luis[0][0] = "F\xEDsica 10&ordm; \"1\"";
  luis[1][0] = "Historia 1&ordm; \"A\"";
  EXPECT_EQ(Codificarpagina(Cuerpodeprofesores(t, t.listaprofesores, u"Turno Tarde")),
            prueba::Bloqueesperado(prueba::kFechafija, "Luis \xC1lvarez", "Turno Tarde", luis) +
                prueba::Bloqueesperado(prueba::kFechafija, "Ana P\xE9rez", "Turno Tarde", Semanadeana(" ")));
}

}  // namespace
}  // namespace tarvelo
