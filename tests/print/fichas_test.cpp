// What each print command puts on its sheets: the teachers' in list order,
// the groups' in code order with their own titles, the blank sheet, and what
// a timetable that does not match the records changes.
#include "print/fichas.h"

#include <gtest/gtest.h>

#include "store/ordenacion.h"
#include "store/semana.h"
#include "tests/viewercore/escuela.h"

namespace tarvelo {
namespace {

using prueba::Celda;

const std::u16string kManana = u"Turno Ma\u00F1ana";

// Every text of a sheet's table, and what sits at one slot.
std::u16string En(const Ficha& f, int dia, int hora) { return f.tabla[dia + 1][hora + 1]; }

// Column 0 and row 0 as every printed sheet has them, no text empty.
void Marco(const Ficha& f) {
  EXPECT_EQ(f.tabla[0][0], u" ");
  for (int h = 0; h < kHoras; ++h) EXPECT_EQ(f.tabla[0][h + 1], nombresdehoras[h]);
  for (int d = 0; d < kDias; ++d) EXPECT_EQ(f.tabla[d + 1][0], nombresdedias[d]);
  for (const auto& columna : f.tabla)
    for (const std::u16string& texto : columna) EXPECT_FALSE(texto.empty());
}

int Ocupadas(const Ficha& f) {
  int n = 0;
  for (int d = 0; d < kDias; ++d)
    for (int h = 0; h < kHoras; ++h) n += En(f, d, h) != u" ";
  return n;
}

// Ana Pérez, Luis Abad and Eva Gil stored in that order; Eva has no class.
prueba::Escuela Tresprofesores() {
  prueba::Escuela e;
  e.profesores = {prueba::Hacerprofesor(u"P\u00E9rez", u"Ana", 1), prueba::Hacerprofesor(u"Abad", u"Luis", 2),
                  prueba::Hacerprofesor(u"Gil", u"Eva", 3)};
  e.asignaturas = {prueba::Hacerasignatura(u"Matem\u00E1tica", 1, 1, 3, u"A"),
                   prueba::Hacerasignatura(u"Historia", 2, 1, 3, u"A")};
  e.ordenacion.assign(kCeldas, kCeldalibre);
  e.ordenacion[Celda(1, 2)] = 0;  // Martes 3ª
  e.ordenacion[Celda(4, 0)] = 0;
  e.ordenacion[Celda(0, 0)] = 1;
  return e;
}

std::vector<std::u16string> Titulos(const std::vector<Ficha>& fichas) {
  std::vector<std::u16string> r;
  for (const Ficha& f : fichas) r.push_back(f.titulo);
  return r;
}

TEST(Fichasdeprofesores, UnaPorEntradaEnElOrdenDeLaLista) {
  const Tablasdeconsulta t = prueba::Tablasdeescuela(Tresprofesores());
  ASSERT_EQ(t.listaprofesores, (std::vector<std::u16string>{u"Abad, Luis", u"Gil, Eva", u"P\u00E9rez, Ana"}));
  const std::vector<Ficha> fichas = Fichasdeprofesores(t, Profesoresaimprimir(t.listaprofesores, false, u""), kManana);
  EXPECT_EQ(Titulos(fichas), (std::vector<std::u16string>{u"Luis Abad", u"Eva Gil", u"Ana P\u00E9rez"}));
  for (const Ficha& f : fichas) {
    EXPECT_EQ(f.subtitulo, kManana);
    Marco(f);
  }
  EXPECT_EQ(En(fichas[0], 0, 0), u"Historia 3\u00BA \"A\"");
  EXPECT_EQ(Ocupadas(fichas[0]), 1);
  // A teacher without a class still gets a sheet, all blank.
  EXPECT_EQ(Ocupadas(fichas[1]), 0);
  // Martes 3ª is column 2, row 3; a subject placed twice shows twice.
  EXPECT_EQ(fichas[2].tabla[2][3], u"Matem\u00E1tica 3\u00BA \"A\"");
  EXPECT_EQ(En(fichas[2], 4, 0), u"Matem\u00E1tica 3\u00BA \"A\"");
  EXPECT_EQ(Ocupadas(fichas[2]), 2);
}

TEST(Fichasdeprofesores, LaSeleccionImprimeSoloLaEntradaMostrada) {
  const Tablasdeconsulta t = prueba::Tablasdeescuela(Tresprofesores());
  EXPECT_EQ(Titulos(Fichasdeprofesores(t, Profesoresaimprimir(t.listaprofesores, true, u"Gil, Eva"), kManana)),
            (std::vector<std::u16string>{u"Eva Gil"}));
  // An empty list shows no text: nothing matches.
  EXPECT_TRUE(Fichasdeprofesores(t, Profesoresaimprimir({}, true, u""), kManana).empty());
  EXPECT_TRUE(Fichasdeprofesores(t, Profesoresaimprimir({}, false, u""), kManana).empty());
}

// An entry that names no record (a list left from another shift, a case
// that differs) gets no sheet; two records with one label both find the first.
TEST(Fichasdeprofesores, EntradasSinProfesorYEtiquetasRepetidas) {
  prueba::Escuela e = Tresprofesores();
  e.profesores.push_back(prueba::Hacerprofesor(u"Abad", u"Luis", 4));
  e.asignaturas.push_back(prueba::Hacerasignatura(u"Dibujo", 4, 1, 3, u"A"));
  e.ordenacion[Celda(5, 8)] = 2;
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  const std::vector<std::u16string> entradas = {u"Abad, Luis", u"abad, Luis", u"Zapata, Eva", u", ",
                                                u"Abad, Luis"};
  const std::vector<Ficha> fichas = Fichasdeprofesores(t, entradas, kManana);
  ASSERT_EQ(Titulos(fichas), (std::vector<std::u16string>{u"Luis Abad", u"Luis Abad"}));
  EXPECT_EQ(fichas[0].tabla, fichas[1].tabla);
  EXPECT_EQ(En(fichas[0], 0, 0), u"Historia 3\u00BA \"A\"");
  EXPECT_EQ(En(fichas[0], 5, 8), u" ");
}

// Two records of a set made elsewhere that read as one entry: one without a
// surname whose first name is "Luis, Ana", and ", Luis" "Ana". The list's
// entry was taken from the second, and so are its sheet's title and cells,
// as on its page; the first, which has no entry, prints nowhere.
TEST(Fichasdeprofesores, TituloYCeldasDelRegistroDeLaEntrada) {
  prueba::Escuela e;
  e.profesores = {prueba::Hacerprofesor(u"", u"Luis, Ana", 1), prueba::Hacerprofesor(u", Luis", u"Ana", 2)};
  e.asignaturas = {prueba::Hacerasignatura(u"Lengua", 1, 1, 3, u"A"),
                   prueba::Hacerasignatura(u"Dibujo", 2, 1, 3, u"A")};
  e.ordenacion.assign(kCeldas, kCeldalibre);
  e.ordenacion[Celda(0, 0)] = 0;
  e.ordenacion[Celda(1, 0)] = 1;
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  ASSERT_EQ(t.listaprofesores, std::vector<std::u16string>{u", Luis, Ana"});
  const std::vector<Ficha> fichas = Fichasdeprofesores(t, t.listaprofesores, kManana);
  ASSERT_EQ(Titulos(fichas), std::vector<std::u16string>{u"Ana , Luis"});
  EXPECT_EQ(En(fichas[0], 1, 0), u"Dibujo 3\u00BA \"A\"");
  EXPECT_EQ(Ocupadas(fichas[0]), 1);
}

// A teacher the list took whatever his number gets his sheet: -1 is his
// number, not "none found".
TEST(Fichasdeprofesores, UnProfesorNumeradoMenosUnoTieneSuFicha) {
  const Tablasdeconsulta t = prueba::Tablasdeescuela(prueba::Escueladenumeroajeno());
  const std::vector<Ficha> fichas = Fichasdeprofesores(t, t.listaprofesores, kManana);
  ASSERT_EQ(Titulos(fichas), (std::vector<std::u16string>{u"Luis \u00C1lvarez", u"Ana P\u00E9rez"}));
  Marco(fichas[0]);
  EXPECT_EQ(En(fichas[0], 0, 0), u"F\u00EDsica 10\u00BA \"1\"");
  EXPECT_EQ(En(fichas[0], 1, 0), u"Historia 1\u00BA \"A\"");
  EXPECT_EQ(Ocupadas(fichas[0]), 2);
}

// A subject without a name prints as its teacher's page writes it: the name
// (nothing), a blank and the group label.
TEST(Fichasdeprofesores, UnaAsignaturaSinNombreMuestraSuGrupo) {
  prueba::Escuela e = Tresprofesores();
  e.asignaturas.push_back(prueba::Hacerasignatura(u"", 2, 2, 3, u"A"));
  e.ordenacion[Celda(5, 8)] = 2;
  const std::vector<Ficha> fichas =
      Fichasdeprofesores(prueba::Tablasdeescuela(e), std::vector<std::u16string>{u"Abad, Luis"}, kManana);
  ASSERT_EQ(fichas.size(), 1u);
  EXPECT_EQ(En(fichas[0], 5, 8), u" 3\u00BA \"A\"");
  EXPECT_EQ(En(fichas[0], 0, 0), u"Historia 3\u00BA \"A\"");
  EXPECT_EQ(Ocupadas(fichas[0]), 2);
}

// The week as the viewer shows it: where two of the teacher's subjects meet
// the later record shows; cells that name no record of the shift are free.
// (The viewer loads no such timetable; the sheets are made from whatever
// tables they are given.)
TEST(Fichasdeprofesores, ChoquesYCeldasAjenas) {
  prueba::Escuela e = prueba::Escueladeprueba();
  e.ordenacion[Celda(0, 1)] = 0;  // Matemática beside Química, both Ana's
  e.ordenacion[Celda(5, 0)] = 99;
  e.ordenacion[Celda(5, 1)] = -7;
  e.ordenacion[2 * kCeldas + Celda(5, 2)] = 2;  // the free record
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  const std::vector<Ficha> fichas = Fichasdeprofesores(t, std::vector<std::u16string>{u"P\u00E9rez, Ana"}, kManana);
  ASSERT_EQ(fichas.size(), 1u);
  EXPECT_EQ(fichas[0].titulo, u"Ana P\u00E9rez");
  EXPECT_EQ(En(fichas[0], 0, 1), u"Qu\u00EDmica 10\u00BA \"1\"");
  EXPECT_EQ(En(fichas[0], 5, 0), u" ");
  EXPECT_EQ(En(fichas[0], 5, 1), u" ");
  EXPECT_EQ(Ocupadas(fichas[0]), 6);
}

TEST(Fichasdeprofesores, SinOrdenacionNoHayFichas) {
  prueba::Escuela e = Tresprofesores();
  for (std::size_t celdas : {std::size_t(0), std::size_t(kCeldas - 1), std::size_t(2 * kCeldas)}) {
    e.ordenacion.assign(celdas, kCeldalibre);
    const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
    EXPECT_TRUE(Fichasdeprofesores(t, t.listaprofesores, kManana).empty()) << celdas;
    EXPECT_TRUE(Fichasdegrupos(t, Gruposaimprimir(t, false, u""), kManana).empty()) << celdas;
  }
}

// Groups of years 2 and 10 (division A): the list shows 10 first, the sheets
// come in code order, year 2 first.
prueba::Escuela Dosgrupos() {
  prueba::Escuela e;
  e.profesores = {prueba::Hacerprofesor(u"Gil", u"Eva", 1)};
  e.asignaturas = {prueba::Hacerasignatura(u"Lengua", 1, 1, 10, u"A"),
                   prueba::Hacerasignatura(u"Dibujo", 1, 2, 2, u"A")};
  e.ordenacion.assign(2 * kCeldas, kCeldalibre);
  e.ordenacion[Celda(0, 0)] = 1;            // group index 0: 2º "A"
  e.ordenacion[kCeldas + Celda(2, 3)] = 0;  // group index 1: 10º "A"
  return e;
}

TEST(Fichasdegrupos, TodosEnOrdenDeCodigo) {
  const Tablasdeconsulta t = prueba::Tablasdeescuela(Dosgrupos());
  ASSERT_EQ(t.listagrupos, (std::vector<std::u16string>{u"10\u00BA \"A\"", u"2\u00BA \"A\""}));
  EXPECT_EQ(Gruposaimprimir(t, false, u"10\u00BA \"A\""), (std::vector<int>{0, 1}));
  const std::vector<Ficha> fichas = Fichasdegrupos(t, Gruposaimprimir(t, false, u""), u"Turno Tarde");
  EXPECT_EQ(Titulos(fichas), (std::vector<std::u16string>{u"2\u00BA \"A\"", u"10\u00BA \"A\""}));
  for (const Ficha& f : fichas) {
    EXPECT_EQ(f.subtitulo, u"Turno Tarde");
    Marco(f);
  }
  // The subject's name alone: no teacher, no group.
  EXPECT_EQ(En(fichas[0], 0, 0), u"Dibujo");
  EXPECT_EQ(En(fichas[1], 2, 3), u"Lengua");
  EXPECT_EQ(Ocupadas(fichas[0]) + Ocupadas(fichas[1]), 2);
}

TEST(Fichasdegrupos, LaSeleccionEsElGrupoMostrado) {
  const Tablasdeconsulta t = prueba::Tablasdeescuela(Dosgrupos());
  EXPECT_EQ(Gruposaimprimir(t, true, u"10\u00BA \"A\""), (std::vector<int>{1}));
  EXPECT_EQ(Titulos(Fichasdegrupos(t, Gruposaimprimir(t, true, u"10\u00BA \"A\""), u"Turno Tarde")),
            (std::vector<std::u16string>{u"10\u00BA \"A\""}));
  for (std::u16string texto : {std::u16string(), std::u16string(u"10\u00BA \"a\""), std::u16string(u"3\u00BA \"A\"")})
    EXPECT_TRUE(Gruposaimprimir(t, true, texto).empty());
}

// A group whose row holds no class takes its title from its own subjects,
// never from the sheet before it.
TEST(Fichasdegrupos, UnGrupoSinClasesLlevaSuPropioTitulo) {
  prueba::Escuela e = Dosgrupos();
  e.ordenacion[kCeldas + Celda(2, 3)] = kCeldalibre;
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  std::vector<Ficha> fichas = Fichasdegrupos(t, Gruposaimprimir(t, false, u""), u"Turno Tarde");
  EXPECT_EQ(Titulos(fichas), (std::vector<std::u16string>{u"2\u00BA \"A\"", u"10\u00BA \"A\""}));
  EXPECT_EQ(Ocupadas(fichas[1]), 0);
  Marco(fichas[1]);
  // Another group's class in its row (a timetable left from other records)
  // shows, but does not name it.
  e.ordenacion[kCeldas + Celda(5, 8)] = 1;
  fichas = Fichasdegrupos(prueba::Tablasdeescuela(e), std::vector<int>{1}, u"Turno Tarde");
  EXPECT_EQ(Titulos(fichas), (std::vector<std::u16string>{u"10\u00BA \"A\""}));
  EXPECT_EQ(En(fichas[0], 5, 8), u"Dibujo");
}

// Two labels of one code ("1" and "B" of one year): the title is the label of
// the group's last class in day and period order. A cell holding a free
// record or a position beyond the records is free; a subject without a name
// shows as a blank but still names the group, with a label of its own.
TEST(Fichasdegrupos, TituloDeLaUltimaClaseYCeldasAjenas) {
  prueba::Escuela e;
  e.profesores = {prueba::Hacerprofesor(u"Gil", u"Eva", 1)};
  e.asignaturas = {prueba::Hacerasignatura(u"Lengua", 1, 1, 1, u"B"), prueba::Hacerasignatura(u"Dibujo", 1, 2, 1, u"1"),
                   Asignatura(), prueba::Hacerasignatura(u"", 1, 3, 1, u"1")};
  ASSERT_EQ(e.asignaturas[0].grupo, e.asignaturas[1].grupo);
  e.ordenacion.assign(kCeldas, kCeldalibre);
  e.ordenacion[Celda(0, 0)] = 1;
  e.ordenacion[Celda(1, 0)] = 0;
  e.ordenacion[Celda(1, 1)] = 2;
  e.ordenacion[Celda(1, 2)] = 1000;
  e.ordenacion[Celda(1, 3)] = -2;
  const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
  std::vector<Ficha> fichas = Fichasdegrupos(t, std::vector<int>{0}, kManana);
  ASSERT_EQ(fichas.size(), 1u);
  EXPECT_EQ(fichas[0].titulo, u"1\u00BA \"B\"");
  EXPECT_EQ(En(fichas[0], 0, 0), u"Dibujo");
  EXPECT_EQ(En(fichas[0], 1, 0), u"Lengua");
  EXPECT_EQ(Ocupadas(fichas[0]), 2);

  e.ordenacion[Celda(5, 8)] = 3;  // the nameless subject, last in the week
  fichas = Fichasdegrupos(prueba::Tablasdeescuela(e), std::vector<int>{0}, kManana);
  EXPECT_EQ(fichas[0].titulo, u"1\u00BA \"1\"");
  EXPECT_EQ(En(fichas[0], 5, 8), u" ");
  e.ordenacion[Celda(5, 8)] = kCeldalibre;
  fichas = Fichasdegrupos(prueba::Tablasdeescuela(e), std::vector<int>{0}, kManana);
  EXPECT_EQ(fichas[0].titulo, u"1\u00BA \"B\"");
  e.ordenacion[Celda(4, 0)] = 1;
  fichas = Fichasdegrupos(prueba::Tablasdeescuela(e), std::vector<int>{0}, kManana);
  EXPECT_EQ(fichas[0].titulo, u"1\u00BA \"1\"");
  // Indices out of range print nothing.
  EXPECT_TRUE(Fichasdegrupos(prueba::Tablasdeescuela(e), std::vector<int>{-1, 1, 54}, kManana).empty());
}

// A freed record (number 0) that kept its group's code with division "1",
// while the live records of that code say "B": it names no sheet, neither
// from the row's last occupied cell nor, for a row without a class of a live
// subject, as the first record of the table.
TEST(Fichasdegrupos, UnRegistroLiberadoNoDaElTitulo) {
  const Asignatura viva = prueba::Hacerasignatura(u"Lengua", 1, 1, 1, u"B");
  const Asignatura liberada = prueba::Hacerasignatura(u"Dibujo", 1, 0, 1, u"1");
  ASSERT_EQ(viva.grupo, liberada.grupo);
  const struct {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    std::vector<std::pair<int, std::int32_t>> clases;  // slot and record
  } casos[] = {
      {"en la ultima celda", {viva, liberada}, {{Celda(0, 0), 0}, {Celda(5, 8), 1}}},
      {"primera de la tabla, fila vacia", {liberada, viva}, {}},
      {"primera de la tabla y sola en la fila", {liberada, viva}, {{Celda(5, 8), 0}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::Escuela e;
    e.profesores = {prueba::Hacerprofesor(u"Gil", u"Eva", 1)};
    e.asignaturas = c.asignaturas;
    e.ordenacion.assign(kCeldas, kCeldalibre);
    for (auto [celda, registro] : c.clases) e.ordenacion[std::size_t(celda)] = registro;
    const Tablasdeconsulta t = prueba::Tablasdeescuela(e);
    ASSERT_EQ(t.grupos.size(), 1u);
    const std::vector<Ficha> fichas = Fichasdegrupos(t, Gruposaimprimir(t, false, u""), kManana);
    EXPECT_EQ(Titulos(fichas), std::vector<std::u16string>{u"1\u00BA \"B\""});
  }
}

TEST(Fichaenblanco, TitulosYCeldasEnBlanco) {
  const Ficha f = Fichaenblanco();
  EXPECT_EQ(f.titulo, u" ");
  EXPECT_EQ(f.subtitulo, u" ");
  Marco(f);
  EXPECT_EQ(Ocupadas(f), 0);
}

}  // namespace
}  // namespace tarvelo
