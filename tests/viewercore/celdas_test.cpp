#include "viewercore/celdas.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "store/ordenacion.h"
#include "tests/viewercore/escuela.h"

namespace tarvelo {
namespace {

using prueba::Celda;

Tablasdeconsulta Tablas(const prueba::Escuela& e) { return prueba::Tablasdeescuela(e); }

// The cells that are not empty, by slot.
std::map<int, std::u16string> Llenas(const Celdas& c) {
  std::map<int, std::u16string> r;
  for (int d = 0; d < kDias; ++d)
    for (int h = 0; h < kHoras; ++h)
      if (!c[d][h].empty()) r[Celda(d, h)] = c[d][h];
  return r;
}

const std::u16string kAna = u"P\u00E9rez, Ana";
const std::u16string kLuis = u"\u00C1lvarez, Luis";
const std::u16string kPrimeroA = u"1\u00BA \"A\"";
const std::u16string kSegundoB = u"2\u00BA \"B\"";
const std::u16string kDecimo = u"10\u00BA \"1\"";

TEST(Celdasdeprofesor, ReuneLasClasesDelProfesorDeTodosLosGrupos) {
  Tablasdeconsulta t = Tablas(prueba::Escueladeprueba());
  EXPECT_EQ(Llenas(Celdasdeprofesor(t, kAna)),
            (std::map<int, std::u16string>{
                {Celda(0, 0), u"Matem\u00E1tica 1\u00BA \"A\""},
                {Celda(0, 1), u"Qu\u00EDmica 10\u00BA \"1\""},
                {Celda(0, 2), u"Lengua 2\u00BA \"B\""},
                {Celda(0, 3), u"Matem\u00E1tica 1\u00BA \"A\""},
                {Celda(2, 4), u"Lengua 2\u00BA \"B\""},
                {Celda(3, 3), u"Qu\u00EDmica 10\u00BA \"1\""}}));
  EXPECT_EQ(Llenas(Celdasdeprofesor(t, kLuis)),
            (std::map<int, std::u16string>{{Celda(0, 0), u"F\u00EDsica 10\u00BA \"1\""},
                                           {Celda(1, 0), u"Historia 1\u00BA \"A\""}}));
}

// Tables that give a teacher two classes at once (the loader refuses such a
// timetable, but the cells are built from whatever tables they are given):
// Matemática (record 0) and Química (record 5) both on Monday 2nd, the
// higher record position shows.
TEST(Celdasdeprofesor, DeDosClasesALaVezSeMuestraElRegistroMayor) {
  Tablasdeconsulta t = Tablas(prueba::Escueladeprueba());
  t.ordenacion[Celda(0, 1)] = 0;
  EXPECT_EQ(Celdasdeprofesor(t, kAna)[0][1], u"Qu\u00EDmica 10\u00BA \"1\"");
  EXPECT_EQ(Celdasdegrupo(t, kPrimeroA)[0][1], u"Matem\u00E1tica");
}

TEST(Celdasdeprofesor, UnTextoQueNoEsLaEtiquetaExactaNoEligeANadie) {
  Tablasdeconsulta t = Tablas(prueba::Escueladeprueba());
  for (std::u16string texto : {std::u16string(), std::u16string(u"p\u00E9rez, Ana"),
                               std::u16string(u"P\u00E9rez, Ana "), std::u16string(u", ")})
    EXPECT_TRUE(Llenas(Celdasdeprofesor(t, texto)).empty());
}

TEST(Celdasdeprofesor, DeDosProfesoresConLaMismaEtiquetaDecideElPrimero) {
  prueba::Escuela e = prueba::Escueladeprueba();
  e.profesores[1] = prueba::Hacerprofesor(u"\u00C1lvarez", u"Luis", 3);
  e.profesores[2].numero = 2;
  Tablasdeconsulta t = Tablas(e);
  // The free slot now holds a namesake numbered 3, with no subjects.
  EXPECT_EQ(t.listaprofesores, (std::vector<std::u16string>{kLuis, kLuis, kAna}));
  EXPECT_TRUE(Llenas(Celdasdeprofesor(t, kLuis)).empty());
}

// A record without a surname whose first name holds ", " reads like the
// entry of another record (", Luis" "Ana"); the entry shows the week of the
// record it was taken from, as its sheet and its page do.
TEST(Celdasdeprofesor, LaEntradaEsLaDelRegistroDelQueSalio) {
  prueba::Escuela e = prueba::Escueladeprueba();
  e.profesores[0] = prueba::Hacerprofesor(u"", u"Luis, Ana", 1);
  e.profesores[2] = prueba::Hacerprofesor(u", Luis", u"Ana", 2);
  Tablasdeconsulta t = Tablas(e);
  ASSERT_EQ(t.listaprofesores, std::vector<std::u16string>{u", Luis, Ana"});
  EXPECT_EQ(Llenas(Celdasdeprofesor(t, u", Luis, Ana")),
            (std::map<int, std::u16string>{{Celda(0, 0), u"F\u00EDsica 10\u00BA \"1\""},
                                           {Celda(1, 0), u"Historia 1\u00BA \"A\""}}));
}

// The grid's teacher page shows the week of a teacher the list took whatever
// his number: -1 is his, not "none found".
TEST(Celdasdeprofesor, UnProfesorNumeradoMenosUnoMuestraSuSemana) {
  Tablasdeconsulta t = Tablas(prueba::Escueladenumeroajeno());
  ASSERT_EQ(t.listaprofesores, (std::vector<std::u16string>{kLuis, kAna}));
  EXPECT_EQ(Llenas(Llenarceldas(t, 0, kLuis, u"")),
            (std::map<int, std::u16string>{{Celda(0, 0), u"F\u00EDsica 10\u00BA \"1\""},
                                           {Celda(1, 0), u"Historia 1\u00BA \"A\""}}));
}

TEST(Celdasdegrupo, MuestraElNombreDeLaAsignaturaDeCadaHora) {
  Tablasdeconsulta t = Tablas(prueba::Escueladeprueba());
  EXPECT_EQ(Llenas(Celdasdegrupo(t, kPrimeroA)),
            (std::map<int, std::u16string>{{Celda(0, 0), u"Matem\u00E1tica"},
                                           {Celda(0, 3), u"Matem\u00E1tica"},
                                           {Celda(1, 0), u"Historia"}}));
  EXPECT_EQ(Llenas(Celdasdegrupo(t, kSegundoB)),
            (std::map<int, std::u16string>{{Celda(0, 2), u"Lengua"}, {Celda(2, 4), u"Lengua"}}));
  EXPECT_EQ(Llenas(Celdasdegrupo(t, kDecimo)),
            (std::map<int, std::u16string>{{Celda(0, 0), u"F\u00EDsica"},
                                           {Celda(0, 1), u"Qu\u00EDmica"},
                                           {Celda(3, 3), u"Qu\u00EDmica"}}));
  EXPECT_TRUE(Llenas(Celdasdegrupo(t, u"1\u00BA \"a\"")).empty());
  EXPECT_TRUE(Llenas(Celdasdegrupo(t, u"")).empty());
}

TEST(Llenarceldas, LaPaginaDeDelanteEligeLaVista) {
  Tablasdeconsulta t = Tablas(prueba::Escueladeprueba());
  EXPECT_EQ(Llenarceldas(t, 0, kLuis, kSegundoB), Celdasdeprofesor(t, kLuis));
  EXPECT_EQ(Llenarceldas(t, 1, kLuis, kSegundoB), Celdasdegrupo(t, kSegundoB));
}

// A name, a group or a teacher changed in place after the timetable was made:
// both views show the records as they are now; a subject deleted in place (its
// record blanked) shows nowhere.
TEST(Celdas, LasAsignaturasEditadasDespuesDeGenerarSeMuestranComoEstanAhora) {
  prueba::Escuela e = prueba::Escueladeprueba();
  Ponercampo(e.asignaturas[0].nombre, u"\u00C1lgebra");
  e.asignaturas[1] = prueba::Hacerasignatura(u"Lengua", 1, 2, 3, u"C");  // 2º "B" is now 3º "C"
  e.asignaturas[4].profesor = 1;  // Física passed to Ana
  e.asignaturas[3] = Asignatura();  // Historia deleted
  Tablasdeconsulta t = Tablas(e);
  ASSERT_EQ(t.grupos, (std::vector<std::int32_t>{0, 54, 235}));
  EXPECT_EQ(Llenas(Celdasdeprofesor(t, kAna)),
            (std::map<int, std::u16string>{
                {Celda(0, 0), u"F\u00EDsica 10\u00BA \"1\""},
                {Celda(0, 1), u"Qu\u00EDmica 10\u00BA \"1\""},
                {Celda(0, 2), u"Lengua 3\u00BA \"C\""},
                {Celda(0, 3), u"\u00C1lgebra 1\u00BA \"A\""},
                {Celda(2, 4), u"Lengua 3\u00BA \"C\""},
                {Celda(3, 3), u"Qu\u00EDmica 10\u00BA \"1\""}}));
  EXPECT_TRUE(Llenas(Celdasdeprofesor(t, kLuis)).empty());
  EXPECT_EQ(Llenas(Celdasdegrupo(t, kPrimeroA)),
            (std::map<int, std::u16string>{{Celda(0, 0), u"\u00C1lgebra"}, {Celda(0, 3), u"\u00C1lgebra"}}));
  EXPECT_EQ(Llenas(Celdasdegrupo(t, u"3\u00BA \"C\"")),
            (std::map<int, std::u16string>{{Celda(0, 2), u"Lengua"}, {Celda(2, 4), u"Lengua"}}));
}

// Values that no timetable of these records could hold show as empty cells in
// both views; every other cell keeps its text.
TEST(Celdas, ValoresQueNoSonDeLaTablaQuedanVacios) {
  struct Caso {
    const char* nombre;
    void (*cambiar)(prueba::Escuela&);
    std::size_t vaciasana;  // cells of Ana's week that go empty
  } casos[] = {
      {"posicion pasado el final", [](prueba::Escuela& e) { e.ordenacion[Celda(0, 0)] = 6; }, 1},
      {"posicion muy grande", [](prueba::Escuela& e) { e.ordenacion[Celda(0, 0)] = INT32_MAX; }, 1},
      {"menos dos", [](prueba::Escuela& e) { e.ordenacion[Celda(0, 0)] = -2; }, 1},
      {"minimo", [](prueba::Escuela& e) { e.ordenacion[Celda(0, 0)] = INT32_MIN; }, 1},
      {"sin horario", [](prueba::Escuela& e) { e.ordenacion.clear(); }, 6},
      {"horario de dos grupos", [](prueba::Escuela& e) { e.ordenacion.resize(2 * kCeldas); }, 6},
      {"horario de cuatro grupos", [](prueba::Escuela& e) { e.ordenacion.resize(4 * kCeldas, 0); }, 6},
  };
  for (const Caso& caso : casos) {
    prueba::Escuela e = prueba::Escueladeprueba();
    caso.cambiar(e);
    Tablasdeconsulta t = Tablas(e);
    EXPECT_EQ(Llenas(Celdasdeprofesor(t, kAna)).size(), 6 - caso.vaciasana) << caso.nombre;
    auto grupo = Llenas(Celdasdegrupo(t, kPrimeroA));
    EXPECT_EQ(grupo.count(Celda(0, 0)), 0u) << caso.nombre;
    for (const std::u16string& etiqueta : t.listagrupos) Celdasdegrupo(t, etiqueta);
    for (const std::u16string& etiqueta : t.listaprofesores) Celdasdeprofesor(t, etiqueta);
  }
}

// A subject whose year is 0 is listed (its label has a group code) but is no
// group member: its label shows an empty week, also when another group has
// the same code.
TEST(Celdasdegrupo, UnaEtiquetaDeAnioCeroMuestraUnaSemanaVacia) {
  prueba::Escuela e = prueba::Escueladeprueba();
  Asignatura rara = prueba::Hacerasignatura(u"Dibujo", 1, 4, 1, u"B");
  rara.anio = 0;  // still the code of 1º "B"
  Asignatura otra = prueba::Hacerasignatura(u"Canto", 1, 5, 1, u"B");
  e.asignaturas.push_back(rara);
  e.asignaturas.push_back(otra);
  Tablasdeconsulta t = Tablas(e);
  ASSERT_EQ(t.grupos, (std::vector<std::int32_t>{0, 1, 27, 235}));
  t.ordenacion.assign(4 * kCeldas, kCeldalibre);
  t.ordenacion[1 * kCeldas + Celda(5, 8)] = 7;
  EXPECT_EQ(t.listagrupos, (std::vector<std::u16string>{u"0\u00BA \"B\"", kDecimo, kPrimeroA,
                                                        u"1\u00BA \"B\"", kSegundoB}));
  EXPECT_TRUE(Llenas(Celdasdegrupo(t, u"0\u00BA \"B\"")).empty());
  EXPECT_EQ(Llenas(Celdasdegrupo(t, u"1\u00BA \"B\"")),
            (std::map<int, std::u16string>{{Celda(5, 8), u"Canto"}}));
}

// A deleted record that kept its fields (a file made elsewhere) before the
// live records of its label does not hide their group: the page, the printed
// sheet and the grid all find it through the live ones.
TEST(Celdasdegrupo, UnRegistroBorradoAntesNoOcultaSuGrupo) {
  prueba::Escuela e = prueba::Escueladeprueba();
  e.asignaturas[2] = prueba::Hacerasignatura(u"Dibujo", 1, 0, 10, u"1");  // number 0: a free slot
  Tablasdeconsulta t = Tablas(e);
  ASSERT_EQ(t.grupos, (std::vector<std::int32_t>{0, 27, 235}));
  EXPECT_EQ(Indicedegrupoelegido(t, kDecimo), 2);
  EXPECT_EQ(Llenas(Celdasdegrupo(t, kDecimo)),
            (std::map<int, std::u16string>{{Celda(0, 0), u"F\u00EDsica"},
                                           {Celda(0, 1), u"Qu\u00EDmica"},
                                           {Celda(3, 3), u"Qu\u00EDmica"}}));
}

TEST(Celdas, UnaAsignaturaSinNombreNoSeMuestra) {
  prueba::Escuela e = prueba::Escueladeprueba();
  Ponercampo(e.asignaturas[3].nombre, u"");
  Tablasdeconsulta t = Tablas(e);
  EXPECT_EQ(Llenas(Celdasdegrupo(t, kPrimeroA)).count(Celda(1, 0)), 0u);
  EXPECT_TRUE(Llenas(Celdasdeprofesor(t, kLuis)).count(Celda(0, 0)));
  EXPECT_EQ(Llenas(Celdasdeprofesor(t, kLuis)).count(Celda(1, 0)), 0u);
}

TEST(Celdas, TablasVaciasDanCeldasVacias) {
  Tablasdeconsulta t;
  EXPECT_TRUE(Llenas(Llenarceldas(t, 0, kAna, kPrimeroA)).empty());
  EXPECT_TRUE(Llenas(Llenarceldas(t, 1, kAna, kPrimeroA)).empty());
}

TEST(Textodeceldadeprofesor, NombreBlancoYEtiquetaDelGrupo) {
  EXPECT_EQ(Textodeceldadeprofesor(prueba::Hacerasignatura(u"Taller", 1, 1, 12, u"12")),
            u"Taller 12\u00BA \"12\"");
}

TEST(Cadenadeuncaracter, SiempreUnaUnidad) {
  for (char16_t c : {char16_t(0), char16_t(1), u'A', char16_t(0xFFFF)}) {
    std::u16string s = Cadenadeuncaracter(c);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], c);
  }
}

}  // namespace
}  // namespace tarvelo
