// The group pages' blocks: a group's table and title line, and the body of
// the page of all groups.
#include <gtest/gtest.h>

#include "export/grupos.h"
#include "export/html.h"
#include "store/ordenacion.h"
#include "tests/export/esperadas.h"
#include "tests/viewercore/escuela.h"
#include "viewercore/celdas.h"

namespace tarvelo {
namespace {

using prueba::Celda;

// The day cells of a table, [day][period], as page bytes.
prueba::Semanaesperada Dias(const Tabladeceldas& t) {
  prueba::Semanaesperada s;
  for (int d = 0; d < kDias; ++d)
    for (int p = 0; p < kHoras; ++p) s[std::size_t(d)][std::size_t(p)] = Codificarpagina(t[std::size_t(d + 1)][std::size_t(p + 1)]);
  return s;
}

TEST(Paginadegrupo, CeldasTituloYNombreDelUltimoOcupado) {
  const Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  const Grupoenpagina g = Paginadegrupo(t, 0);  // 1º "A"
  prueba::Semanaesperada s = prueba::Semanalibre();
  s[0][0] = s[0][3] = "Matem\xE1tica";
  s[1][0] = "Historia";
  EXPECT_EQ(Dias(g.tabla), s);
  EXPECT_EQ(g.primeralinea, u"1&ordm; \"A\"");
  EXPECT_EQ(g.nombre, u"1 A");
  // Column 0 and row 0 as every sheet has them.
  EXPECT_EQ(g.tabla[0][0], u"&nbsp;");
  EXPECT_EQ(g.tabla[0][1], u"1\u00AA");
  EXPECT_EQ(g.tabla[0][9], u"9\u00AA");
  EXPECT_EQ(g.tabla[3][0], u"Mi\u00E9rcoles");
  EXPECT_EQ(g.tabla[6][0], u"S\u00E1bado");

  // The title comes from the last occupied cell: Química (Thursday 4th).
  const Grupoenpagina decimo = Paginadegrupo(t, 2);
  EXPECT_EQ(decimo.primeralinea, u"10&ordm; \"1\"");
  EXPECT_EQ(decimo.nombre, u"10 1");
}

TEST(Paginadegrupo, CeldasQueNoNombranUnRegistroNoCuentan) {
  struct Caso {
    const char* nombre;
    std::function<void(Tablasdeconsulta&)> cambio;
  };
  const std::vector<Caso> casos = {
      {"fuera de la tabla", [](Tablasdeconsulta& t) { t.ordenacion[Celda(5, 8)] = 6; }},
      {"negativa", [](Tablasdeconsulta& t) { t.ordenacion[Celda(5, 8)] = -7; }},
      {"enorme", [](Tablasdeconsulta& t) { t.ordenacion[Celda(5, 8)] = 0x7FFFFFFF; }},
  };
  for (const Caso& c : casos) {
    Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
    c.cambio(t);
    const Grupoenpagina g = Paginadegrupo(t, 0);
    EXPECT_EQ(g.tabla[6][9], u"&nbsp;") << c.nombre;
    EXPECT_EQ(g.primeralinea, u"1&ordm; \"A\"") << c.nombre;
  }
  // No timetable held, or a group index past the groups: a free week, no title.
  Tablasdeconsulta sin = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  sin.ordenacion.clear();
  Tablasdeconsulta corta = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  corta.ordenacion.resize(kCeldas);
  const Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  for (const Grupoenpagina& g : {Paginadegrupo(sin, 0), Paginadegrupo(corta, 0), Paginadegrupo(t, 3),
                                 Paginadegrupo(t, -1)}) {
    EXPECT_EQ(Dias(g.tabla), prueba::Semanalibre());
    EXPECT_TRUE(g.primeralinea.empty());
    EXPECT_TRUE(g.nombre.empty());
  }
}

// A deleted record that kept its fields (a file made elsewhere) is listed by
// its label, but names no group: the page of its label finds none, though
// its code is that of 2º "B", whose own label still finds its group.
TEST(Paginadegrupo, UnRegistroBorradoNoNombraUnGrupo) {
  prueba::Escuela e = prueba::Escueladeprueba();
  e.asignaturas.push_back(prueba::Hacerasignatura(u"Dibujo", 1, 0, 2, u"1"));  // number 0: a free slot
  ASSERT_EQ(e.asignaturas.back().grupo, 27);
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  ASSERT_EQ(t.grupos, (std::vector<std::int32_t>{0, 27, 235}));
  EXPECT_EQ(Indicedegrupoelegido(t, u"2\u00BA \"1\""), -1);
  EXPECT_EQ(Indicedegrupoelegido(t, u"2\u00BA \"B\""), 1);
}

TEST(Paginadegrupo, NombresYDivisionesDeLosRegistrosSeEscapan) {
  prueba::Escuela e = prueba::Escueladeprueba();
  Ponercampo(e.asignaturas[3].nombre, u"<script>alert(1)</script>");
  Ponercampo(e.asignaturas[3].division, u"<&");
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  const Grupoenpagina g = Paginadegrupo(t, 0);
  EXPECT_EQ(g.tabla[2][1], u"&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(g.primeralinea, u"1&ordm; \"&lt;&amp;\"");
  // The file name is the division as stored.
  EXPECT_EQ(g.nombre, u"1 <&");
  // A subject without a name shows a free cell but names the group.
  Ponercampo(e.asignaturas[3].nombre, u"");
  EXPECT_EQ(Paginadegrupo(prueba::Tablasdeescuela(e), 0).tabla[2][1], u"&nbsp;");
}

// A subject without a name in the group's last occupied cell shows a free
// period but still names the group: the title and the proposed file name are
// its own label, not that of the group's other subject ("1" and "B" of year 2
// share a code).
TEST(Paginadegrupo, UnaAsignaturaSinNombreNombraAlGrupo) {
  prueba::Escuela e = prueba::Escueladeprueba();
  e.asignaturas[2] = prueba::Hacerasignatura(u"", 1, 4, 2, u"1");
  ASSERT_EQ(e.asignaturas[2].grupo, e.asignaturas[1].grupo);
  e.ordenacion[kCeldas + Celda(2, 4)] = 2;  // Wednesday 5th, the group's last class
  const Grupoenpagina g = Paginadegrupo(prueba::Tablasdeescuela(e), 1);
  EXPECT_EQ(g.tabla[1][3], u"Lengua");
  EXPECT_EQ(g.tabla[3][5], u"&nbsp;");
  EXPECT_EQ(g.primeralinea, u"2&ordm; \"1\"");
  EXPECT_EQ(g.nombre, u"2 1");
}

TEST(Cuerpodegrupos, UnBloquePorGrupoEnOrdenDeCodigo) {
  prueba::Relojfijo reloj;
  const Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladeprueba());
  prueba::Semanaesperada primero = prueba::Semanalibre(), segundo = primero, decimo = primero;
  primero[0][0] = primero[0][3] = "Matem\xE1tica";
  primero[1][0] = "Historia";
  segundo[0][2] = segundo[2][4] = "Lengua";
  decimo[0][0] = "F\xEDsica";
  decimo[0][1] = decimo[3][3] = "Qu\xEDmica";
  const std::string turno = "Turno Ma\xF1" "ana";
  EXPECT_EQ(Codificarpagina(Cuerpodegrupos(t, u"Turno Ma\u00F1ana")),
            prueba::Bloqueesperado(prueba::kFechafija, "1&ordm; \"A\"", turno, primero) +
                prueba::Bloqueesperado(prueba::kFechafija, "2&ordm; \"B\"", turno, segundo) +
                prueba::Bloqueesperado(prueba::kFechafija, "10&ordm; \"1\"", turno, decimo));
  // No groups, no blocks.
  EXPECT_TRUE(Cuerpodegrupos(Tablasdeconsulta(), u"x").empty());
}

}  // namespace
}  // namespace tarvelo
