// The model's rules one by one on hand-made shifts: whether a timetable
// exists, and that every timetable the solver finds passes the checker.
#include <gtest/gtest.h>

#include <bit>

#include "bench/azar.h"
#include "bench/escuela.h"
#include "completa/mejora.h"
#include "completa/modelo.h"
#include "completa/resolutor.h"
#include "engine/puntaje.h"
#include "referencia/oraculo.h"
#include "tests/engine/registros.h"

namespace tarvelo::completa {
namespace {

using prueba::Materia;

struct Solucion {
  Veredicto veredicto;
  std::vector<std::int32_t> grilla;
};

Solucion Resolver(const std::vector<Asignatura>& asignaturas) {
  const Modelo m = Construirmodelo(asignaturas);
  Resolutor r(m.formula);
  Solucion s{r.Resolver([] { return false; }), {}};
  if (s.veredicto == Veredicto::solucion)
    s.grilla = Grilladesolucion(m, [&](int v) { return r.Valor(v); });
  return s;
}

Asignatura Con(Asignatura a, const std::function<void(Asignatura&)>& cambio) {
  cambio(a);
  return a;
}

struct Caso {
  const char* nombre;
  std::vector<Asignatura> asignaturas;
  bool existe;
};
void PrintTo(const Caso& c, std::ostream* o) { *o << c.nombre; }

class Reglas : public ::testing::TestWithParam<Caso> {};

TEST_P(Reglas, ExisteSoloLoQueElVerificadorAcepta) {
  const Caso& c = GetParam();
  const Solucion s = Resolver(c.asignaturas);
  ASSERT_EQ(s.veredicto, c.existe ? Veredicto::solucion : Veredicto::imposible);
  if (c.existe) {
    EXPECT_EQ(oraculo::Verificar(c.asignaturas, s.grilla), std::vector<std::string>{});
  }
}

const int kLunes = 0, kMartes = 9;

INSTANTIATE_TEST_SUITE_P(
    Modelo, Reglas,
    ::testing::Values(
        Caso{"HorasEnSusPeriodos", {Materia(0, 1, 2, 2, kDeseable, {0, 1})}, true},
        Caso{"MasHorasQuePeriodos", {Materia(0, 1, 3, 3, kDeseable, {0, 1})}, false},
        Caso{"MaximoDiario", {Materia(0, 1, 2, 1, kDeseable, {kLunes, kLunes + 1})}, false},
        Caso{"MaximoDiarioEnDosDias", {Materia(0, 1, 2, 1, kDeseable, {kLunes, kMartes})}, true},
        Caso{"MaximoCero", {Materia(0, 1, 1, 0, kDeseable, {0, 1, 2})}, false},
        Caso{"MaximoNegativo", {Materia(0, 1, 1, -3, kDeseable, {0, 1, 2})}, false},
        Caso{"MaximoMayorQueNueve", {Materia(0, 1, 9, 12, kIndiferente, {0, 1, 2, 3, 4, 5, 6, 7, 8})}, true},
        Caso{"ImperativaConHueco", {Materia(0, 1, 2, 2, kImperativa, {0, 2})}, false},
        Caso{"ImperativaSeguida", {Materia(0, 1, 2, 2, kImperativa, {0, 1})}, true},
        Caso{"ImperativaEligeElBloque", {Materia(0, 1, 3, 3, kImperativa, {0, 2, 3, 4, 6})}, true},
        Caso{"DeseablePuedePartir", {Materia(0, 1, 2, 2, kDeseable, {0, 2})}, true},
        Caso{"ImperativaEnDosDias", {Materia(0, 1, 2, 1, kImperativa, {0, kMartes + 5})}, true},
        Caso{"UnGrupoUnaClaseALaVez",
             {Materia(0, 1, 1, 1, kDeseable, {0}), Materia(0, 2, 1, 1, kDeseable, {0})}, false},
        Caso{"GruposDistintosAlaVez",
             {Materia(0, 1, 1, 1, kDeseable, {0}), Materia(1, 2, 1, 1, kDeseable, {0})}, true},
        Caso{"UnProfesorUnaClaseALaVez",
             {Materia(0, 1, 1, 1, kDeseable, {0}), Materia(1, 1, 1, 1, kDeseable, {0})}, false},
        Caso{"SinProfesorNoChoca",
             {Con(Materia(0, 1, 1, 1, kDeseable, {0}), [](Asignatura& a) { a.profesor = -1; }),
              Con(Materia(1, 1, 1, 1, kDeseable, {0}), [](Asignatura& a) { a.profesor = -1; })},
             true},
        Caso{"UnProfesorConMasHorasQuePeriodos",
             {Materia(0, 1, 1, 1, kDeseable, {0, 1}), Materia(1, 1, 1, 1, kDeseable, {0, 1}),
              Materia(2, 1, 1, 1, kDeseable, {0, 1})},
             false},
        Caso{"UnGrupoConMasHorasQuePeriodos",
             {Materia(0, 1, 2, 2, kDeseable, {0, 1, 2}), Materia(0, 2, 2, 2, kDeseable, {0, 1, 2})},
             false},
        Caso{"UnProfesorDosGruposSeReparte",
             {Materia(0, 1, 2, 2, kDeseable, {0, 1, 2}), Materia(1, 1, 1, 1, kDeseable, {0, 1, 2})},
             true},
        Caso{"HuecoLibreNoOcupa",
             {Con(Materia(0, 1, 1, 1, kDeseable, {0}), [](Asignatura& a) { a.numero = 0; }),
              Materia(0, 2, 1, 1, kDeseable, {0})},
             true},
        Caso{"SinAnioNoOcupa",
             {Con(Materia(0, 1, 1, 1, kDeseable, {0}), [](Asignatura& a) { a.anio = 0; }),
              Materia(0, 2, 1, 1, kDeseable, {0})},
             true},
        Caso{"HorasNegativasNoOcupan",
             {Con(Materia(0, 1, 1, 1, kDeseable, {0}), [](Asignatura& a) { a.horassemanales = -4; }),
              Materia(0, 2, 1, 1, kDeseable, {0})},
             true},
        Caso{"ColocadaGuardadaEsDisponible",
             {Con(Materia(0, 1, 1, 1, kDeseable, {}), [](Asignatura& a) { prueba::Dia(a, 0, "2........"); })},
             true},
        Caso{"ValorDesconocidoNoEsDisponible",
             {Con(Materia(0, 1, 1, 1, kDeseable, {}), [](Asignatura& a) { prueba::Dia(a, 0, "3........"); })},
             false},
        Caso{"CuentaGuardadaNoSeLee",
             {Con(Materia(0, 1, 2, 2, kDeseable, {0}), [](Asignatura& a) { a.horasdisponibles = 9; })},
             false}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Small shifts of one or two groups on a few periods of three days, every
// rule's corner drawn at random: daily maxima from -1 to 6, each contiguity,
// shared and blank teachers, and often a group with as many hours as
// periods. At most 10 of the model's own variables.
std::vector<Asignatura> Turnopequeno(banco::Azar& azar) {
  std::vector<Asignatura> v;
  const int materias = azar.Entre(1, 3);
  for (int i = 0; i < materias; ++i) {
    const int profesor = azar.Entre(-1, 2);
    Asignatura a = Materia(azar.Entre(0, 1), profesor == 0 ? -1 : profesor, azar.Entre(1, 4),
                           azar.Entre(-1, 6), azar.Entre(0, 2), {});
    for (int d = 0; d < 3; ++d)
      for (int p = 0; p < 5; ++p)
        if (azar.Prob(0.25)) a.disponibilidad[d][p] = kLibre;
    v.push_back(a);
  }
  if (azar.Prob(0.5)) {
    // The first group's hours made its periods' number.
    std::uint64_t periodos = 0;
    int horas = 0;
    for (const Asignatura& a : v) {
      if (a.grupo != v.front().grupo) continue;
      horas += a.horassemanales;
      for (int k = 0; k < kCeldas; ++k)
        if (a.disponibilidad[k / kHoras][k % kHoras] == kLibre) periodos |= std::uint64_t(1) << k;
    }
    v.front().horassemanales += std::popcount(periodos) - horas;
  }
  return v;
}

// Every assignment of the model's own variables on small shifts: the solver
// accepts exactly the timetables that the checker passes (and none with two
// classes in one cell of a group, which a timetable cannot even hold).
TEST(Modelo, ExactoEnCadaGrilla) {
  banco::Azar azar(29);
  int probados = 0, aceptados = 0;
  for (int caso = 0; caso < 400; ++caso) {
    const std::vector<Asignatura> v = Turnopequeno(azar);
    const Modelo m = Construirmodelo(v);
    const std::size_t n = m.lugares.size();
    if (n > 10) continue;
    ++probados;
    Resolutor r(m.formula);
    for (unsigned bits = 0; bits < (1u << n); ++bits) {
      std::vector<std::int32_t> grilla(m.grupos.size() * kCeldas, kCeldalibre);
      std::vector<int> supuestos;
      bool dobles = false;
      for (std::size_t i = 0; i < n; ++i) {
        const bool vale = (bits >> i) & 1;
        supuestos.push_back(vale ? int(i) + 1 : -(int(i) + 1));
        if (!vale) continue;
        const Modelo::Lugar& l = m.lugares[i];
        std::int32_t& celda =
            grilla[std::size_t(m.indicedegrupo[std::size_t(l.asignatura)]) * kCeldas + std::size_t(l.celda)];
        dobles = dobles || celda != kCeldalibre;
        celda = l.asignatura;
      }
      const bool esperado = !dobles && oraculo::Verificar(v, grilla).empty();
      aceptados += esperado ? 1 : 0;
      ASSERT_EQ(r.Resolver([] { return false; }, supuestos) == Veredicto::solucion, esperado)
          << "caso " << caso << ", valores " << bits;
    }
  }
  // Enough shifts, and timetables on both sides.
  EXPECT_GT(probados, 200);
  EXPECT_GT(aceptados, 100);
}

// A teacher's one-hour classes in fewer shared periods than classes: proved
// at once by the count, where the solver alone needs minutes for sixteen.
TEST(Modelo, LaCuentaLoVeEnseguida) {
  std::vector<Asignatura> v;
  for (int g = 0; g < 16; ++g) {
    Asignatura a = Materia(g, 1, 1, 1, kDeseable, {});
    for (int k = 0; k < 15; ++k) a.disponibilidad[k / kHoras][k % kHoras] = kLibre;
    v.push_back(a);
  }
  int preguntas = 0;
  const Modelo m = Construirmodelo(v);
  EXPECT_EQ(Resolutor(m.formula).Resolver([&] { return ++preguntas > 1000; }), Veredicto::imposible);
}

// The bench's hard schools are built around a timetable: the solver finds
// one, and the checker passes it.
TEST(Modelo, LasEscuelasDificilesTienenHorario) {
  for (banco::Tamano t : {banco::Tamano::diminuta, banco::Tamano::pequena})
    for (std::uint64_t semilla : {1, 2, 3}) {
      SCOPED_TRACE(std::string(banco::Nombre(t)) + " " + std::to_string(semilla));
      const banco::Escuela e = banco::Generarescuela(t, semilla, banco::Variante::dificil);
      const Solucion s = Resolver(e.asignaturas);
      ASSERT_EQ(s.veredicto, Veredicto::solucion);
      EXPECT_EQ(oraculo::Verificar(e.asignaturas, s.grilla), std::vector<std::string>{});
    }
}

// Records that are not live subjects never appear in the timetable, and a
// shift without groups has an empty one.
TEST(Modelo, SoloAsignaturasVivas) {
  const std::vector<Asignatura> v = {
      Con(Materia(0, 1, 1, 1, kDeseable, {0}), [](Asignatura& a) { a.numero = 0; }),
      Materia(3, 2, 1, 1, kDeseable, {4})};
  const Solucion s = Resolver(v);
  ASSERT_EQ(s.veredicto, Veredicto::solucion);
  std::vector<std::int32_t> esperada(kCeldas, kCeldalibre);
  esperada[4] = 1;
  EXPECT_EQ(s.grilla, esperada);
  EXPECT_EQ(Resolver({Asignatura(), Asignatura()}).grilla, std::vector<std::int32_t>{});
}

// A timetable's values as assumptions: accepted when sound, refused (no
// assumptions at all) when it names a cell the model has no variable for.
TEST(Modelo, SupuestosDeUnaGrilla) {
  const std::vector<Asignatura> v = {Materia(0, 1, 1, 1, kDeseable, {0, 1}),
                                     Materia(1, 1, 1, 1, kDeseable, {0, 1})};
  const Modelo m = Construirmodelo(v);
  Resolutor r(m.formula);
  std::vector<std::int32_t> g(2 * kCeldas, kCeldalibre);
  g[0] = 0;
  g[kCeldas + 1] = 1;
  auto s = Supuestosdegrilla(m, g);
  ASSERT_TRUE(s);
  EXPECT_EQ(r.Resolver([] { return false; }, *s), Veredicto::solucion);
  g[kCeldas + 1] = kCeldalibre;
  g[kCeldas] = 1;  // the teacher twice in Monday's first period
  s = Supuestosdegrilla(m, g);
  ASSERT_TRUE(s);
  EXPECT_EQ(r.Resolver([] { return false; }, *s), Veredicto::imposible);
  g[kCeldas] = kCeldalibre;
  g[kCeldas + 2] = 1;  // a period the subject does not have
  EXPECT_FALSE(Supuestosdegrilla(m, g));
  g[kCeldas + 2] = kCeldalibre;
  g[1] = 1;  // another group's row
  EXPECT_FALSE(Supuestosdegrilla(m, g));
  EXPECT_FALSE(Supuestosdegrilla(m, std::vector<std::int32_t>(kCeldas, kCeldalibre)));
}

// The improvement pass: a subject's two classes split by a free period come
// together (5 and 1 of the score), unless the teacher is busy in the free
// period in another group.
TEST(Mejora, JuntaLasClasesDeUnaAsignatura) {
  const std::vector<Asignatura> v = {Materia(0, 1, 2, 2, kDeseable, {0, 1, 2}),
                                     Materia(1, 1, 1, 1, kDeseable, {1, 8})};
  std::vector<std::int32_t> g(2 * kCeldas, kCeldalibre);
  g[0] = 0;
  g[2] = 0;
  g[kCeldas + 8] = 1;
  ASSERT_EQ(oraculo::Verificar(v, g), std::vector<std::string>{});
  EXPECT_EQ(Mejorar(v, g, [] { return false; }), 1000006);  // 5 for the pair, 1 for its teacher
  EXPECT_EQ(oraculo::Verificar(v, g), std::vector<std::string>{});
  EXPECT_EQ(Puntajedeordenacion(v, g), 1000006);

  std::vector<std::int32_t> ocupado(2 * kCeldas, kCeldalibre);
  ocupado[0] = 0;
  ocupado[2] = 0;
  ocupado[kCeldas + 1] = 1;
  const std::vector<std::int32_t> antes = ocupado;
  EXPECT_EQ(Mejorar(v, ocupado, [] { return false; }), 1000000);
  EXPECT_EQ(ocupado, antes);
}

// Swaps keep every rule: a day's maximum, "Imperativa" blocks, both teachers.
TEST(Mejora, IntercambiosQueRespetanLasReglas) {
  // Group 0: A (2 h, max 2) on Monday 0 and 2, B (1 h) on Monday 1. B's
  // teacher also teaches group 1 on Monday 2, so B and A cannot simply trade
  // places: A joins its other class only when B moves on to Monday 3.
  const std::vector<Asignatura> v = {Materia(0, 1, 2, 2, kDeseable, {0, 1, 2}),
                                     Materia(0, 2, 1, 1, kDeseable, {1, 2, 3}),
                                     Materia(1, 2, 1, 1, kDeseable, {2})};
  std::vector<std::int32_t> g(2 * kCeldas, kCeldalibre);
  g[0] = 0;
  g[1] = 1;
  g[2] = 0;
  g[kCeldas + 2] = 2;
  EXPECT_EQ(Mejorar(v, g, [] { return false; }), 1000006);
  EXPECT_EQ(oraculo::Verificar(v, g), std::vector<std::string>{});
  EXPECT_EQ(Puntajedeordenacion(v, g), 1000006);
  EXPECT_EQ(g[3], 1);
  EXPECT_EQ(g[kCeldas + 2], 2);
}

}  // namespace
}  // namespace tarvelo::completa
