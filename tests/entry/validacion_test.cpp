/*
 * Checks how a subject page is judged and turned into a record. Comprobarpagina takes the page's
 * texts, ticked cells and chosen node, fills an Asignatura as it goes, and returns the check that
 * failed or C::ninguna. Tests of single rules start from Paginavalida and change little, so the
 * result can be laid to that change; the test of the order starts from an empty page and mends it.
 * Name trimming, name storing and the notices are also tested through their own functions.
 */
#include "entry/validacion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "store/codigodegrupo.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

using C = Comprobacion;

// A page every check accepts: Física, 3º "B", 4 hours, at most 2 a day,
// Monday and Tuesday 1ª to 4ª, "Deseable", a teacher node chosen.
Paginadeasignatura Paginavalida() {
  Paginadeasignatura p;
  p.profesoractual = 7;
  p.nombre = u"Física";
  p.anio = u"3";
  p.division = u"B";
  p.horas = u"4";
  p.maximo = u"2";
  // A cell's index is day * 9 + period, both from 0, so 0 to 3 are Monday's first four periods and
  // 9 to 12 Tuesday's. The 4 hours fit exactly, 2 on each of the two days: a case that lowers the
  // maximum or raises the hours must mark cells to match.
  for (int s : {0, 1, 2, 3, 9, 10, 11, 12}) p.casillas[std::size_t(s)] = true;
  p.contiguidad = kDeseable;
  // Both fields count: without a chosen node the page is refused whatever the level, and with one,
  // level 0 is refused while 1 and 2 pass.
  p.haynodo = true;
  p.nivel = 1;
  return p;
}

// Clears the page first, so the list is the whole set of ticked cells and is not added to the
// eight of Paginavalida. Indexes must lie in 0 to 53, since operator[] does not check them.
void Marcar(Paginadeasignatura& p, std::initializer_list<int> celdas) {
  p.casillas.fill(false);
  for (int s : celdas) p.casillas[std::size_t(s)] = true;
}

// One row of the table: `que` names it in a failure's trace, `cambiar` edits a fresh valid page,
// and `esperada` is the check that must answer.
struct Caso {
  const char* que;
  std::function<void(Paginadeasignatura&)> cambiar;
  Comprobacion esperada;
};

// The rows that expect C::ninguna hold the accepting side of the limits: division 26 against 27,
// maximum 9 against 10. They also show that the year is read more loosely than the division: " 5"
// and "X5" pass as years but are refused as divisions.
TEST(Validacion, CadaComprobacionRechazaLoSuyo) {
  const Caso casos[] = {
      {"sin profesor", [](auto& p) { p.profesoractual = 0; }, C::profesor},
      {"profesor negativo", [](auto& p) { p.profesoractual = -3; }, C::profesor},
      {"nombre vacío", [](auto& p) { p.nombre = u""; }, C::nombre},
      {"nombre de blancos", [](auto& p) { p.nombre = u"   "; }, C::nombre},
      {"nombre de controles", [](auto& p) { p.nombre = u"\t\r\n \x01"; }, C::nombre},
      {"año vacío", [](auto& p) { p.anio = u""; }, C::anio},
      {"año 0", [](auto& p) { p.anio = u"0"; }, C::anio},
      {"año 00", [](auto& p) { p.anio = u"00"; }, C::anio},
      {"año no numérico", [](auto& p) { p.anio = u"a"; }, C::anio},
      {"año negativo", [](auto& p) { p.anio = u"-1"; }, C::anio},
      {"año -9", [](auto& p) { p.anio = u"-9"; }, C::anio},
      // Years the group code cannot hold, which only another caller than the
      // window's two-digit edit can give.
      {"año 100", [](auto& p) { p.anio = u"100"; }, C::anio},
      {"año 82595525", [](auto& p) { p.anio = u"82595525"; }, C::anio},
      {"año máximo", [](auto& p) { p.anio = u"2147483647"; }, C::anio},
      {"división vacía", [](auto& p) { p.division = u""; }, C::divisionvacia},
      {"división 27", [](auto& p) { p.division = u"27"; }, C::divisionmayor},
      {"división 99", [](auto& p) { p.division = u"99"; }, C::divisionmayor},
      {"horas vacías", [](auto& p) { p.horas = u""; }, C::horassemanales},
      {"horas 0", [](auto& p) { p.horas = u"0"; }, C::horassemanales},
      {"horas 00", [](auto& p) { p.horas = u"00"; }, C::horassemanales},
      {"horas negativas", [](auto& p) { p.horas = u"-2"; }, C::horassemanales},
      {"máximo vacío", [](auto& p) { p.maximo = u""; }, C::maximodiario},
      {"máximo 0", [](auto& p) { p.maximo = u"0"; }, C::maximodiario},
      {"máximo negativo", [](auto& p) { p.maximo = u"-1"; }, C::maximodiario},
      {"máximo 10", [](auto& p) { p.maximo = u"10"; }, C::maximodiariomayor},
      {"sin casillas", [](auto& p) { p.casillas.fill(false); }, C::sinhoras},
      {"3 casillas, 4 horas", [](auto& p) { Marcar(p, {0, 1, 9}); }, C::horasinsuficientes},
      {"5 horas, máximo 1, dos por día de lunes a jueves",
       [](auto& p) {
         // Eight cells are enough for 5 hours, so the count check passes. At 1 hour a day, though,
         // four days hold only 4, and the fit fails.
         p.horas = u"5";
         p.maximo = u"1";
         Marcar(p, {0, 1, 9, 10, 18, 19, 27, 28});
       },
       C::ajuste},
      {"Imperativa, 1ª y 3ª del lunes",
       [](auto& p) {
         // Two cells for 2 hours pass the count, and the maximum of 2 allows both on Monday.
         // Periods 0 and 2 do not touch, which kImperativa does not accept.
         p.horas = u"2";
         p.contiguidad = kImperativa;
         Marcar(p, {0, 2});
       },
       C::ajuste},
      {"división 0", [](auto& p) { p.division = u"0"; }, C::divisioncero},
      {"división 00", [](auto& p) { p.division = u"00"; }, C::divisionletra},
      {"división AB", [](auto& p) { p.division = u"AB"; }, C::divisionletra},
      {"división A1", [](auto& p) { p.division = u"A1"; }, C::divisionletra},
      {"división 1A", [](auto& p) { p.division = u"1A"; }, C::divisionletra},
      {"división X0", [](auto& p) { p.division = u"X0"; }, C::divisionletra},
      // Not hexadecimal numbers: they would join divisions 5 and 10.
      {"división X5", [](auto& p) { p.division = u"X5"; }, C::divisionletra},
      {"división XA", [](auto& p) { p.division = u"XA"; }, C::divisionletra},
      {"división $5", [](auto& p) { p.division = u"$5"; }, C::divisionletra},
      // Signs only by pasting: not numbers either.
      {"división -1", [](auto& p) { p.division = u"-1"; }, C::divisionletra},
      {"división +5", [](auto& p) { p.division = u"+5"; }, C::divisionletra},
      {"división blanco y 5", [](auto& p) { p.division = u" 5"; }, C::divisionletra},
      // One character that is not a capital A-Z would give another group's code.
      {"división -", [](auto& p) { p.division = u"-"; }, C::divisionletra},
      {"división @", [](auto& p) { p.division = u"@"; }, C::divisionletra},
      {"división [", [](auto& p) { p.division = u"["; }, C::divisionletra},
      {"división a", [](auto& p) { p.division = u"a"; }, C::divisionletra},
      {"división Ñ", [](auto& p) { p.division = u"Ñ"; }, C::divisionletra},
      {"división blanco", [](auto& p) { p.division = u" "; }, C::divisionletra},
      {"sin nodo elegido", [](auto& p) { p.haynodo = false; }, C::seleccion},
      {"nodo de turno", [](auto& p) { p.nivel = 0; }, C::seleccion},
      {"sin nodo, nivel 1", [](auto& p) { p.haynodo = false, p.nivel = 1; }, C::seleccion},
      {"nodo de asignatura", [](auto& p) { p.nivel = 2; }, C::ninguna},
      {"año 05", [](auto& p) { p.anio = u"05"; }, C::ninguna},
      {"año hexadecimal", [](auto& p) { p.anio = u"X5"; }, C::ninguna},
      {"año con blanco delante", [](auto& p) { p.anio = u" 5"; }, C::ninguna},
      {"división 26", [](auto& p) { p.division = u"26"; }, C::ninguna},
      {"máximo 9, horas 2", [](auto& p) { p.maximo = u"9", p.horas = u"2"; }, C::ninguna},
      {"máximo mayor que las horas", [](auto& p) { p.maximo = u"9", p.horas = u"1"; }, C::ninguna},
      {"Imperativa, máximo 3, lunes 1ª a 4ª",
       [](auto& p) {
         // The maximum has to rise to 3 for all the hours to go on Monday, the only day marked.
         // Cells 0 to 3 hold a run of three with one to spare.
         p.horas = u"3";
         p.maximo = u"3";
         p.contiguidad = kImperativa;
         Marcar(p, {0, 1, 2, 3});
       },
       C::ninguna},
      {"Indiferente, 1ª y 3ª del lunes",
       [](auto& p) {
         // The same two cells that kImperativa refuses above; only the contiguity differs, so it
         // alone decides the result.
         p.horas = u"2";
         p.contiguidad = kIndiferente;
         Marcar(p, {0, 2});
       },
       C::ninguna},
      {"5 horas, máximo 1, y un viernes",
       [](auto& p) {
         // Cell 36 is 4 * 9 + 0, Friday's first period. The fifth day brings the room to 5 * 1
         // hours, just what is asked.
         p.horas = u"5";
         p.maximo = u"1";
         Marcar(p, {0, 1, 9, 10, 18, 19, 27, 28, 36});
       },
       C::ninguna},
  };
  // Page and record are new for each row, so no change leaks into the next. EXPECT_EQ lets the
  // remaining rows run after a failure.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Paginadeasignatura p = Paginavalida();
    c.cambiar(p);
    Asignatura r;
    EXPECT_EQ(Comprobarpagina(p, r), c.esperada);
  }
}

// The first failure wins: a page wrong everywhere, mended one field at a
// time, meets the checks in their order.
TEST(Validacion, LaPrimeraQueFallaGana) {
  // The fields left at their defaults fail too: the first step changes nothing and already expects
  // the teacher check.
  Paginadeasignatura p;
  p.nombre = u"  ";
  p.division = u"";
  // Wrong from the start, yet reported only once the weekly hours are mended, which shows that the
  // hours are checked before the maximum.
  p.maximo = u"12";
  p.contiguidad = kImperativa;
  // The steps add up on the same page. Division "0" gets past the empty and too-large checks and
  // comes back as divisioncero only after the cells fit, so the hours and cells are judged between
  // the two groups of division checks. With 3 hours under kImperativa, {0, 2} is one cell short,
  // {0, 2, 4} has enough but none adjacent, and {0, 1, 9} gives a pair on Monday and a single hour
  // on Tuesday.
  const std::vector<std::pair<std::function<void()>, Comprobacion>> pasos = {
      {[] {}, C::profesor},
      {[&] { p.profesoractual = 2; }, C::nombre},
      {[&] { p.nombre = u"Historia"; }, C::anio},
      {[&] { p.anio = u"2"; }, C::divisionvacia},
      {[&] { p.division = u"27"; }, C::divisionmayor},
      {[&] { p.division = u"0"; }, C::horassemanales},
      {[&] { p.horas = u"3"; }, C::maximodiariomayor},
      {[&] { p.maximo = u"0"; }, C::maximodiario},
      {[&] { p.maximo = u"2"; }, C::sinhoras},
      {[&] { Marcar(p, {0, 2}); }, C::horasinsuficientes},
      {[&] { Marcar(p, {0, 2, 4}); }, C::ajuste},
      {[&] { Marcar(p, {0, 1, 9}); }, C::divisioncero},
      {[&] { p.division = u"AB"; }, C::divisionletra},
      {[&] { p.division = u"C"; }, C::seleccion},
      {[&] { p.haynodo = true, p.nivel = 1; }, C::ninguna},
  };
  for (std::size_t i = 0; i < pasos.size(); ++i) {
    SCOPED_TRACE(i);
    pasos[i].first();
    // Comprobarpagina writes the trimmed name back into the page it is given. The copy keeps `p`
    // changed by the steps alone.
    Paginadeasignatura copia = p;
    Asignatura r;
    EXPECT_EQ(Comprobarpagina(copia, r), pasos[i].second);
  }
}

TEST(Validacion, LlenaElRegistro) {
  Paginadeasignatura p = Paginavalida();
  // The blanks must go from the page as well as from the record, so both are looked at below.
  p.nombre = u"  Física ";
  p.division = u"26";
  Asignatura r;
  ASSERT_EQ(Comprobarpagina(p, r), C::ninguna);
  EXPECT_EQ(p.nombre, u"Física");
  EXPECT_EQ(Textodecampo(r.nombre), u"Física");
  // "Física" takes 6 units; the rest of the field must be zero, not just the unit after the name.
  for (std::size_t i = 6; i < kLargonombre; ++i) EXPECT_EQ(r.nombre[i], 0);
  EXPECT_EQ(r.anio, 3);
  // The division is stored as the text typed, ended by a zero, while its number goes only into the
  // group code.
  EXPECT_EQ(r.division[0], u'2');
  EXPECT_EQ(r.division[1], u'6');
  EXPECT_EQ(r.division[2], 0);
  EXPECT_EQ(r.horassemanales, 4);
  EXPECT_EQ(r.maximodiario, 2);
  EXPECT_EQ(r.horasdisponibles, 8);
  EXPECT_EQ(r.contiguidad, kDeseable);
  // Year 3 gives (3 - 1) * 26 and division 26 adds its own number: 78.
  EXPECT_EQ(r.grupo, 2 * 26 + 26);
  EXPECT_EQ(r.profesor, 7);
  // An accepted page still leaves the record's number and its marks at zero; the checks do not
  // fill them.
  EXPECT_EQ(r.numero, 0);
  for (int s = 0; s < kCeldas; ++s) {
    // A ticked cell is stored as the character '1', not the number 1, and an empty one as 0. Index
    // s splits into day s / 9 and period s % 9.
    EXPECT_EQ(r.disponibilidad[s / 9][s % 9], p.casillas[std::size_t(s)] ? u'1' : 0) << s;
    EXPECT_EQ(r.marcas[s / 9][s % 9], 0);
  }
}

TEST(Validacion, CasillasPorCelda) {
  // Cell 9 is Tuesday's first period, where a wrong row length would show, and 53 is 5 * 9 + 8,
  // the last cell of the week.
  for (int s : {9, 53}) {
    Paginadeasignatura p = Paginavalida();
    p.horas = u"1";
    p.maximo = u"1";
    Marcar(p, {s});
    Asignatura r;
    ASSERT_EQ(Comprobarpagina(p, r), C::ninguna);
    EXPECT_EQ(r.horasdisponibles, 1);
    // Every cell is compared, so a mark in the wrong place fails as surely as a missing one.
    for (int d = 0; d < kDias; ++d)
      for (int h = 0; h < kHoras; ++h) EXPECT_EQ(r.disponibilidad[d][h] == u'1', d * 9 + h == s);
  }
  Paginadeasignatura p = Paginavalida();
  // horasdisponibles counts the ticked cells, not the hours asked for: all 6 * 9 count, though the
  // page wants only 4.
  p.casillas.fill(true);
  Asignatura r;
  ASSERT_EQ(Comprobarpagina(p, r), C::ninguna);
  EXPECT_EQ(r.horasdisponibles, 54);
}

// What a refusal leaves in the record: the fields of the checks passed.
TEST(Validacion, UnRechazoDejaLoYaEscrito) {
  Asignatura blanco;
  {
    Paginadeasignatura p = Paginavalida();
    p.profesoractual = 0;
    p.nombre = u"  Física";
    Asignatura r;
    EXPECT_EQ(Comprobarpagina(p, r), C::profesor);
    EXPECT_EQ(p.nombre, u"  Física");  // not read before the teacher check
    // Compared with an untouched record as raw bytes, so that a write to any field before the
    // teacher check would show.
    EXPECT_EQ(std::memcmp(&r, &blanco, sizeof r), 0);
  }
  {
    Paginadeasignatura p = Paginavalida();
    p.anio = u"";
    Asignatura r;
    EXPECT_EQ(Comprobarpagina(p, r), C::anio);
    EXPECT_EQ(Textodecampo(r.nombre), u"Física");
    EXPECT_EQ(r.anio, 0);
    // The year is checked before the division is copied, so "B" has not reached the record.
    EXPECT_EQ(Textodecampo(r.division), u"");
  }
  {
    Paginadeasignatura p = Paginavalida();
    p.maximo = u"12";
    Asignatura r;
    EXPECT_EQ(Comprobarpagina(p, r), C::maximodiariomayor);
    // The maximum is stored before its upper limit is tested, so the refused 12 stays. The cells
    // are counted later, hence the 0 below.
    EXPECT_EQ(r.maximodiario, 12);
    EXPECT_EQ(r.horasdisponibles, 0);
  }
  {
    Paginadeasignatura p = Paginavalida();
    p.division = u"AB";
    Asignatura r;
    EXPECT_EQ(Comprobarpagina(p, r), C::divisionletra);
    // The letter check comes after the cells were counted, so the 8 is there, but before the group
    // and teacher are set, which keep their "none" values.
    EXPECT_EQ(r.grupo, kSingrupo);
    EXPECT_EQ(r.profesor, -1);
    EXPECT_EQ(r.horasdisponibles, 8);
  }
  {
    Paginadeasignatura p = Paginavalida();
    p.nivel = 0;
    Asignatura r;
    EXPECT_EQ(Comprobarpagina(p, r), C::seleccion);
    // The node is looked at last, so a refusal there leaves the teacher already filled in. Only
    // C::ninguna tells that the page passed, not the look of the record.
    EXPECT_EQ(r.profesor, 7);
  }
}

// Blanks and control characters up to U+0020 go from both ends; inner blanks, U+007F and U+00A0
// stay. The literal with \x1F is split in two because a hexadecimal escape would take the F of
// "Física" as another digit.
TEST(Validacion, NombreRecortado) {
  struct {
    std::u16string_view antes, despues;
  } casos[] = {
      {u"  Física ", u"Física"},
      {u"\t\x1F" u"Física\r\n", u"Física"},
      {u"Lengua y Literatura", u"Lengua y Literatura"},
      {u"\u00A0Física", u"\u00A0Física"},  // the no-break blank is kept
      {u"Física\u00A0 ", u"Física\u00A0"},
      {u" \x7F ", u"\x7F"},
  };
  for (const auto& c : casos) EXPECT_EQ(Recortarnombre(c.antes), c.despues);
}

// The field keeps at most 29 units, and a cut never leaves half a surrogate pair. With 27 letters
// the two-unit face ends at 29 and stays; with 28 it would need 30, so the whole pair goes. A lone
// first half is dropped even where it would fit.
TEST(Validacion, NombreGuardadoSinPartirUnPar) {
  const std::u16string veintinueve(29, u'a');
  const std::u16string veintiocho(28, u'a');
  const std::u16string_view cara = u"\U0001F600";  // two units
  struct {
    std::u16string nombre, guardado;
  } casos[] = {
      {veintinueve, veintinueve},
      {veintinueve + u"b", veintinueve},
      {std::u16string(27, u'a') + std::u16string(cara), std::u16string(27, u'a') + std::u16string(cara)},
      {veintiocho + std::u16string(cara), veintiocho},
      {veintiocho + u"\xD83D", veintiocho},  // the edit kept only half of it
  };
  for (const auto& c : casos) {
    Asignatura r;
    Ponernombre(r, c.nombre);
    EXPECT_EQ(Textodecampo(r.nombre), c.guardado);
    for (std::size_t i = c.guardado.size(); i < kLargonombre; ++i) EXPECT_EQ(r.nombre[i], 0);
  }
}

// The code is (year - 1) * 26 plus the division, where A to Z count 0 to 25 and a number counts as
// itself. Different groups can therefore share a code: 3 "B" and 3 "1" both give 53, and 1 "26"
// and 2 "A" both give 26.
TEST(Validacion, CodigoDeGrupo) {
  struct {
    const char16_t *anio, *division;
    std::int32_t grupo;
  } casos[] = {
      {u"1", u"A", 0},  {u"1", u"Z", 25}, {u"1", u"1", 1},  {u"1", u"26", 26}, {u"2", u"A", 26},
      {u"2", u"B", 27}, {u"3", u"B", 53}, {u"3", u"1", 53}, {u"3", u"26", 78}, {u"3", u"05", 57},
      {u"3", u"5", 57}, {u"99", u"26", 2574},
  };
  for (const auto& c : casos) {
    Paginadeasignatura p = Paginavalida();
    p.anio = c.anio;
    p.division = c.division;
    Asignatura r;
    ASSERT_EQ(Comprobarpagina(p, r), C::ninguna);
    EXPECT_EQ(r.grupo, c.grupo);
  }
}

// The code the checks store is the one the page's group code gives: for
// every year and division the two edits can hold (two characters each),
// wherever the checks accept them the shared rule accepts them too and
// agrees, and every single character but A-Z is refused.
TEST(Validacion, ElCodigoGuardadoEsElDeLaPagina) {
  // Besides digits and letters it has what a lax number reader might accept (X, $, signs, a blank)
  // and the neighbours of A and Z in code order, @ and [. Its 27 characters make 757 texts with
  // the empty one, tried in every pairing.
  const std::u16string_view alfabeto = u"0123456789ABFXZabfxz$-+ Ñ@[";
  std::vector<std::u16string> textos = {u""};
  for (char16_t a : alfabeto) {
    textos.push_back(std::u16string(1, a));
    for (char16_t b : alfabeto) textos.push_back(std::u16string{a, b});
  }
  int aceptadas = 0;
  for (const std::u16string& anio : textos) {
    for (const std::u16string& division : textos) {
      Paginadeasignatura p = Paginavalida();
      p.anio = anio;
      p.division = division;
      Asignatura r;
      // Refused pages are skipped, so agreement is asked only one way: what the checks accept, the
      // shared rule must accept with the same code.
      if (Comprobarpagina(p, r) != C::ninguna) continue;
      ++aceptadas;
      const Codigocalculado c = Calcularcodigodegrupo(anio, division);
      ASSERT_EQ(c.fallo, Fallodegrupo::ninguno);
      ASSERT_EQ(c.codigo, r.grupo);
      // A single character whose value is 0 has to be a capital letter; "0", "@" or "a" slipping
      // through would stop the test here.
      if (division.size() == 1 && Valordedivision(division) == 0) {
        ASSERT_TRUE(division[0] >= u'A' && division[0] <= u'Z');
      }
    }
  }
  // Without this floor the test would pass with nothing compared if the checks refused every page.
  EXPECT_GT(aceptadas, 1000);
}

// The focus each refusal asks for, and no notice for the question answered No.
TEST(Validacion, AvisosYFoco) {
  struct {
    Comprobacion c;
    Foco foco;
    // Says whether there is a notice at all: title and text must be both present or both empty.
    bool texto;
  } casos[] = {
      {C::profesor, Foco::ninguno, true},       {C::nombre, Foco::nombre, true},
      {C::anio, Foco::anio, true},              {C::divisionvacia, Foco::division, true},
      {C::divisionmayor, Foco::division, true}, {C::horassemanales, Foco::horas, true},
      {C::maximodiario, Foco::maximo, true},    {C::maximodiariomayor, Foco::maximo, true},
      {C::sinhoras, Foco::ninguno, true},       {C::horasinsuficientes, Foco::ninguno, true},
      {C::ajuste, Foco::ninguno, true},         {C::divisioncero, Foco::division, true},
      {C::divisionletra, Foco::division, true}, {C::divisionnumero, Foco::division, true},
      {C::seleccion, Foco::ninguno, true},      {C::analisisglobal, Foco::ninguno, true},
      {C::cambio, Foco::ninguno, false},        {C::ninguna, Foco::ninguno, false},
  };
  for (const auto& c : casos) {
    const Avisodevalidacion& a = Avisode(c.c);
    EXPECT_EQ(a.foco, c.foco);
    EXPECT_EQ(a.texto.empty(), !c.texto);
    EXPECT_EQ(a.titulo.empty(), !c.texto);
  }
}

}  // namespace
}  // namespace tarvelo
