// Fit checks and the order of subjects by hours per available slot: the free
// functions data entry uses too, the week-set form of the fit check the engine
// uses, and the exact engine's own checks.
#include <gtest/gtest.h>

#include "bench/azar.h"
#include "engine/celdas.h"
#include "engine/entraconsiderandobmax.h"
#include "engine/suficienteshorasdisponibles.h"
#include "referencia/motor.h"
#include "referencia/razon.h"
#include "tests/engine/registros.h"

namespace tarvelo {
namespace {

using prueba::Dia;
using prueba::Materia;
using referencia::Mascara;
using referencia::Ordenarporrazon;
using referencia::Vaantes;

TEST(Entraconsiderandobmax, CuentaCadaDiaHastaElMaximo) {
  // Monday 0,1,2; Tuesday 4; Wednesday 0 and 8; daily maximum 2, 5 hours.
  Asignatura a = Materia(0, 1, 5, 2, kIndiferente, {0, 1, 2, 13, 18, 26});
  EXPECT_TRUE(Entraconsiderandobmax(a));  // 2 + 1 + 2
  a.contiguidad = kImperativa;
  EXPECT_FALSE(Entraconsiderandobmax(a));  // 2 + 1 + 1: the gap breaks Wednesday
  a.horassemanales = 0;
  EXPECT_TRUE(Entraconsiderandobmax(a));
  EXPECT_FALSE(Entraconsiderandobmax(Materia(0, 1, 1, 2, kDeseable, {})));
}

TEST(Entraconsiderandobmax, UnaCeldaColocadaCortaLaRachaSoloParaImperativa) {
  Asignatura a = Materia(0, 1, 2, 3, kImperativa, {});
  Dia(a, 0, "121......");
  EXPECT_FALSE(Entraconsiderandobmax(a));  // the day gives 1
  a.contiguidad = kDeseable;
  EXPECT_TRUE(Entraconsiderandobmax(a));  // the day gives 2
}

TEST(Entraconsiderandobmax, MaximoDiarioFueraDeRangoNoColocaNada) {
  for (int maximo : {0, -1, -2147483647 - 1}) {
    Asignatura a = Materia(0, 1, 1, maximo, kDeseable, {0, 1, 2, 9, 10});
    EXPECT_FALSE(Entraconsiderandobmax(a)) << maximo;
  }
}

// The engine's form over week sets gives the record form's answer, on random
// records with every kind of cell, contiguity value and daily maximum.
TEST(Entraconsiderandobmax, ConjuntosDeCeldasComoElRegistro) {
  banco::Azar z(5);
  static const std::int32_t kMaximos[] = {-2147483647 - 1, -3, 0, 1, 2, 3, 4, 8, 9, 12};
  static const char16_t kValores[] = {0, kLibre, kLibre, kColocada, u'x'};
  for (int vez = 0; vez < 20000; ++vez) {
    Asignatura a;
    a.contiguidad = z.Entre(0, 3);
    a.maximodiario = kMaximos[z.Entre(0, 9)];
    a.horassemanales = z.Entre(-2, 30);
    Celdas libres = 0;
    const double densidad = z.Entre(1, 9) / 10.0;
    for (int k = 0; k < kCeldas; ++k) {
      const char16_t v = z.Prob(densidad) ? kValores[z.Entre(0, 4)] : char16_t(0);
      a.disponibilidad[k / kHoras][k % kHoras] = v;
      if (v == kLibre) libres |= Bit(k);
    }
    ASSERT_EQ(Entra(libres, a.horassemanales, a.maximodiario, a.contiguidad == kImperativa),
              Entraconsiderandobmax(a))
        << "vez " << vez;
  }
}

TEST(Suficienteshorasdisponibles, CompiteSoloQuienTieneLaCeldaYElOrdenCuenta) {
  EXPECT_TRUE(Suficienteshorasdisponibles({}, 0, 0));
  Asignatura x = Materia(0, 1, 2, 2, kDeseable, {0, 1, 2, 3});
  Asignatura y = Materia(0, 2, 2, 2, kDeseable, {0, 1, 2, 3});
  EXPECT_TRUE(Suficienteshorasdisponibles({&x, &y}, 0, 0));  // 4 slots, 4 hours
  x.horassemanales = y.horassemanales = 3;
  EXPECT_FALSE(Suficienteshorasdisponibles({&x, &y}, 0, 0));  // 4 slots, 6 hours
  Asignatura ausente = Materia(0, 3, 9, 2, kDeseable, {5});
  EXPECT_TRUE(Suficienteshorasdisponibles({&ausente}, 0, 0));  // not available at the slot

  Asignatura a = Materia(0, 1, 3, 2, kDeseable, {0, 20});
  Asignatura b = Materia(0, 2, 1, 2, kDeseable, {0, 30, 31, 32, 33, 34, 35, 40, 41});
  EXPECT_FALSE(Suficienteshorasdisponibles({&a, &b}, 0, 0));  // 2 slots for 3 hours after a
  EXPECT_TRUE(Suficienteshorasdisponibles({&b, &a}, 0, 0));   // 9 for 1, then 10 for 4
}

class Conmotor : public ::testing::Test {
 protected:
  Estadodecorrida corrida;
  referencia::Motor motor{1, prueba::Profesores(1), {Materia(0, 1, 1, 1, kDeseable, {0})}, corrida};
};

TEST_F(Conmotor, RespetacontiguidadSoloMiraImperativa) {
  Asignatura a = Materia(0, 1, 2, 1, kDeseable, {});
  Dia(a, 0, "2.......1");
  EXPECT_TRUE(motor.Respetacontiguidad(a, 0, 8));
  a.contiguidad = kIndiferente;
  EXPECT_TRUE(motor.Respetacontiguidad(a, 0, 8));
}

TEST_F(Conmotor, RespetacontiguidadDistanciaALasColocadas) {
  Asignatura a = Materia(0, 1, 2, 3, kImperativa, {});
  Dia(a, 0, "112211111");
  EXPECT_TRUE(motor.Respetacontiguidad(a, 0, 4));
  EXPECT_FALSE(motor.Respetacontiguidad(a, 0, 5));
  EXPECT_TRUE(motor.Respetacontiguidad(a, 0, 1));
  EXPECT_FALSE(motor.Respetacontiguidad(a, 0, 0));
}

TEST_F(Conmotor, RespetacontiguidadSoloComparaLaPrimeraCeldaNoDisponible) {
  Asignatura a = Materia(0, 1, 2, 5, kImperativa, {});
  Dia(a, 0, "22.111111");
  EXPECT_FALSE(motor.Respetacontiguidad(a, 0, 1));
  Dia(a, 0, ".111.2...");
  EXPECT_TRUE(motor.Respetacontiguidad(a, 0, 5));
}

// Subject 0 is "Imperativa", subject 1 "Deseable"; a grid of one group, each
// case its Monday and Tuesday as text ('0', '1' the subject, '.' free).
TEST(Bloquesenteros, SoloUnaImperativaPartidaEnUnDia) {
  Estadodecorrida corrida;
  referencia::Motor m(1, prueba::Profesores(2),
                      {Materia(0, 1, 3, 3, kImperativa, {0, 1, 2, 3, 9, 10}),
                       Materia(0, 2, 3, 3, kDeseable, {0, 1, 2, 3, 9, 10})},
                      corrida);
  prueba::Preparar(m);
  struct Caso {
    const char* lunes;
    const char* martes;
    bool enteros;
  };
  const Caso casos[] = {
      {"00.......", "0........", true},   // one block a day
      {"0.0......", ".........", false},  // a free period between
      {"010......", ".........", false},  // another subject between
      {"0......0.", ".........", false},
      {"1.1......", "0.0......", false},
      {"1.1......", "00.......", true},   // only "Imperativa" must stay whole
      {".........", ".........", true},
  };
  for (const Caso& caso : casos) {
    for (int p = 0; p < kHoras; ++p) {
      m.grilla[p] = caso.lunes[p] == '.' ? kCeldalibre : caso.lunes[p] - '0';
      m.grilla[kHoras + p] = caso.martes[p] == '.' ? kCeldalibre : caso.martes[p] - '0';
    }
    EXPECT_EQ(m.Bloquesenteros(), caso.enteros) << caso.lunes << " " << caso.martes;
  }
}

TEST_F(Conmotor, DiassuficientesCuentaLosDiasDelGrupoLibresEnLaMascara) {
  motor.diasporgrupo[0] = {0, 1, 2, 3};
  Mascara libre{};
  Asignatura a = Materia(0, 1, 5, 2, kDeseable, {0, 1, 9, 10, 18});
  EXPECT_TRUE(motor.Diassuficientes(a, libre));  // 3 days for 3 needed
  Mascara martes{};
  martes[9] = martes[10] = 1;
  EXPECT_FALSE(motor.Diassuficientes(a, martes));
  a.horassemanales = 0;
  EXPECT_TRUE(motor.Diassuficientes(a, martes));
  Asignatura sindias = Materia(7, 1, 1, 1, kDeseable, {0});
  EXPECT_FALSE(motor.Diassuficientes(sindias, libre));  // its group has no day list
}

TEST_F(Conmotor, DiassuficientesConMaximoNuloONegativoNoDivide) {
  motor.diasporgrupo[0] = {0, 1, 2, 3, 4, 5};
  Mascara libre{};
  for (int maximo : {0, -3}) {
    Asignatura a = Materia(0, 1, 2, maximo, kDeseable, {0, 9, 18, 27});
    EXPECT_FALSE(motor.Diassuficientes(a, libre)) << maximo;
  }
}

TEST(Razon, MasHorasPorCeldaVaAntes) {
  auto Con = [](int horas, int disponibles) {
    Asignatura a;
    a.horassemanales = horas;
    a.horasdisponibles = disponibles;
    return a;
  };
  EXPECT_TRUE(Vaantes(Con(2, 3), Con(3, 6)));
  EXPECT_FALSE(Vaantes(Con(2, 4), Con(1, 2)));
  EXPECT_FALSE(Vaantes(Con(1, 2), Con(2, 4)));
  EXPECT_TRUE(Vaantes(Con(1, 0), Con(5, 5)));
  EXPECT_FALSE(Vaantes(Con(0, 0), Con(5, 5)));
  EXPECT_FALSE(Vaantes(Con(5, 5), Con(0, 0)));
}

TEST(Razon, InsercionConUnaAsignaturaQueEmpataConTodas) {
  // b, then one with no hours and no slots (ties with everything), then a,
  // which goes before b: a is moved to the front, past the tie.
  std::vector<Asignatura> r(3);
  r[0].horassemanales = 1, r[0].horasdisponibles = 4;  // b
  r[1].horassemanales = 0, r[1].horasdisponibles = 0;  // (0, 0)
  r[2].horassemanales = 3, r[2].horasdisponibles = 4;  // a
  std::vector<std::int32_t> lista = {0, 1, 2};
  Ordenarporrazon(lista, r);
  EXPECT_EQ(lista, (std::vector<std::int32_t>{2, 0, 1}));
}

TEST(Razon, IgualesConservanSuOrdenTambienConMasDe32) {
  std::vector<Asignatura> r(40);
  for (int i = 0; i < 40; ++i) {
    r[i].horassemanales = i % 2 ? 2 : 1;
    r[i].horasdisponibles = i % 2 ? 4 : 2;  // all the same ratio
  }
  r[39].horassemanales = 5;
  r[39].horasdisponibles = 5;
  std::vector<std::int32_t> lista(40);
  for (int i = 0; i < 40; ++i) lista[i] = i;
  Ordenarporrazon(lista, r);
  std::vector<std::int32_t> esperada = {39};
  for (int i = 0; i < 39; ++i) esperada.push_back(i);
  EXPECT_EQ(lista, esperada);
}

}  // namespace
}  // namespace tarvelo
