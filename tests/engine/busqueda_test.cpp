// The search driver: levels, progress, results, the race for the claim and
// stopping; every timetable written for generated schools is checked.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <future>
#include <stdexcept>
#include <type_traits>

#include "bench/carrera.h"
#include "bench/escuela.h"
#include "engine/motor.h"
#include "referencia/motor.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "tests/engine/registros.h"
#include "tests/engine/salida.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

using prueba::Materia;
using prueba::Profesores;

class Carpeta : public ::testing::Test {
 public:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";
  Estadodecorrida corrida;
  std::string Archivo(int turno = 1) const { return carpeta + Archivosdelturno(turno).ordenacion; }
  bool Hayarchivo(int turno = 1) const { return boost::filesystem::exists(Archivo(turno)); }
  std::vector<unsigned char> Bytes() const { return prueba::Leerbytes(Archivo()); }
};

// The driver's behaviour, the same in the program's engine and the exact one.
template <typename M>
class Busqueda : public Carpeta {};
using Motores = ::testing::Types<Motor, referencia::Motor>;
TYPED_TEST_SUITE(Busqueda, Motores);

// One group; subject 0 has 1 hour and only Monday period 8; subject 1 has no
// hours but makes Monday periods 0 to 8 start cells.
std::vector<Asignatura> Nueveinicios(int horas) {
  return {Materia(0, 1, horas, 1, kDeseable, {8}),
          Materia(0, 1, 0, 1, kDeseable, {0, 1, 2, 3, 4, 5, 6, 7, 8})};
}

TYPED_TEST(Busqueda, RegistrosTodosLibresTerminaSinArchivo) {
  TypeParam m(1, {Profesor()}, {Asignatura(), Asignatura(), Asignatura()}, this->corrida, this->carpeta);
  EXPECT_FALSE(Buscarordenaciones(m, 0));
  EXPECT_TRUE(this->corrida.Terminado());
  EXPECT_EQ(m.cantidadgrupos, 0);
  EXPECT_EQ(m.progreso, 0);
  EXPECT_EQ(m.estado, u"Procesando la información...");
  EXPECT_FALSE(this->Hayarchivo());
}

TYPED_TEST(Busqueda, DetenerAntesDeEmpezar) {
  TypeParam m(1, Profesores(1), Nueveinicios(1), this->corrida, this->carpeta);
  this->corrida.detener = true;
  EXPECT_FALSE(Buscarordenaciones(m, 0));
  EXPECT_TRUE(this->corrida.Terminado());
  EXPECT_EQ(m.progreso, 0);
  EXPECT_EQ(m.contadores.arranques, 0);
  EXPECT_FALSE(this->Hayarchivo());
}

TYPED_TEST(Busqueda, SinSolucionRecorreSeisNivelesYAvisaMenosEn4Y8) {
  // 2 hours in one cell: every start fails, at levels 20, 19, 18, 6, 5, 4.
  TypeParam m(1, Profesores(1), Nueveinicios(2), this->corrida, this->carpeta);
  EXPECT_FALSE(Buscarordenaciones(m, 0));
  EXPECT_EQ(m.contadores.arranques, 6 * 9);
  EXPECT_EQ(m.nivel, 3);
  EXPECT_EQ(m.progreso, 9);
  // Per level 1, 2, 3, 5, 6, 7, 9; and one for the end.
  EXPECT_EQ(this->corrida.avisos.load(), 6 * 7 + 1);
  EXPECT_FALSE(this->Hayarchivo());
}

TYPED_TEST(Busqueda, LaSextaSolucionTerminaLaBusqueda) {
  TypeParam m(1, Profesores(1), Nueveinicios(1), this->corrida, this->carpeta);
  EXPECT_TRUE(Buscarordenaciones(m, 0));
  EXPECT_EQ(m.contadores.arranques, 6);
  EXPECT_EQ(m.contadores.soluciones, 6);
  EXPECT_EQ(m.estado, u"Se han determinado: 6 ordenaciones. Continúa...");
  EXPECT_EQ(m.progreso, 6);
  EXPECT_EQ(this->corrida.avisos.load(), 5 + 1);  // 1, 2, 3, 5, 6 and the end
  EXPECT_EQ(m.mejor.dia, 0);
  EXPECT_EQ(m.mejor.hora, 0);  // equal scores: the first by period
  EXPECT_EQ(m.mejor.nivel, 20);
  std::vector<std::int32_t> celdas(kCeldas, -1);
  celdas[8] = 0;
  std::vector<unsigned char> esperados(kCeldas * 4);
  std::memcpy(esperados.data(), celdas.data(), esperados.size());
  EXPECT_EQ(this->Bytes(), esperados);
  EXPECT_TRUE(this->corrida.detener.load());
  EXPECT_TRUE(this->corrida.reclamado.load());
}

TYPED_TEST(Busqueda, UnaSolucionYElModo1NoInforma) {
  std::vector<Asignatura> v = {Materia(0, 1, 1, 1, kDeseable, {8})};
  {
    TypeParam m(1, Profesores(1), v, this->corrida, this->carpeta);
    EXPECT_TRUE(Buscarordenaciones(m, 0));
    EXPECT_EQ(m.estado, u"Se ha determinado: 1 ordenación. Continúa...");
    EXPECT_EQ(m.progreso, 9);
  }
  this->corrida.Limpiar();
  this->corrida.avisos = 0;
  TypeParam m(1, Profesores(1), v, this->corrida, this->carpeta);
  EXPECT_TRUE(Buscarordenaciones(m, 1));
  EXPECT_EQ(m.estado, u"Procesando la información...");
  EXPECT_EQ(m.progreso, 0);
  EXPECT_EQ(this->corrida.avisos.load(), 1);
}

TYPED_TEST(Busqueda, ReclamadoPorOtroNoEscribe) {
  TypeParam m(1, Profesores(1), Nueveinicios(1), this->corrida, this->carpeta);
  this->corrida.reclamado = true;
  EXPECT_FALSE(Buscarordenaciones(m, 1));
  EXPECT_TRUE(this->corrida.Terminado());
  EXPECT_FALSE(this->Hayarchivo());
}

TYPED_TEST(Busqueda, FalloAlEscribirSaleConSuTextoYTerminaIgual) {
  TypeParam m(1, Profesores(1), Nueveinicios(1), this->corrida, this->carpeta + "no-existe/");
  try {
    Buscarordenaciones(m, 0);
    FAIL() << "sin excepción";
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Fallo al abrir el archivo de Tarvelos\n" + this->carpeta +
                                         "no-existe/tarvelo1.dat\nNo existe el archivo o el directorio.");
  }
  EXPECT_TRUE(this->corrida.detener.load());   // the other engine ends
  EXPECT_TRUE(this->corrida.Terminado());      // and the watcher never hangs
}

// Three subjects of one teacher in one group. Monday's three periods cannot
// serve them all (the first needs two of them, the others one each), so no
// timetable exists; a walk that commits the other two first leaves the first
// one hour short without any slot step noticing.
std::vector<Asignatura> Incompleta() {
  return {Materia(0, 1, 4, 2, kDeseable, {0, 2, 9, 10, 11}),
          Materia(0, 1, 1, 2, kImperativa, {1, 2}), Materia(0, 1, 1, 1, kIndiferente, {0, 2})};
}

TEST_F(Carpeta, UnLlenadoDelMotorExactoDejaHorasSinColocar) {
  referencia::Motor m(1, Profesores(1), Incompleta(), corrida, carpeta);
  prueba::Preparar(m);
  // Some start gets through Llenardesde and then walks every slot, ending
  // with subject 0 short.
  bool visto = false;
  for (std::int32_t d : m.Diasdegrupo(0))
    for (std::int32_t p : m.Horasdegrupoydia(0, d)) {
      m.Reiniciarbusqueda();
      if (!m.Llenardesde(d, p, 0) || m.Llenartodos()) continue;
      std::vector<std::string> fallas = oraculo::Verificar(Incompleta(), m.grilla);
      if (fallas.size() == 1 && fallas[0] == "asignatura 0: 3 horas colocadas de 4") visto = true;
    }
  EXPECT_TRUE(visto);
}

TYPED_TEST(Busqueda, UnLlenadoQueDejaHorasSinColocarNoEsUnaOrdenacion) {
  for (int modo : {0, 1}) {
    this->corrida.Limpiar();
    TypeParam n(1, Profesores(1), Incompleta(), this->corrida, this->carpeta);
    EXPECT_FALSE(Buscarordenaciones(n, modo)) << modo;
    EXPECT_EQ(n.contadores.soluciones, 0) << modo;
    EXPECT_FALSE(this->Hayarchivo());
  }
}

TYPED_TEST(Busqueda, RegistrosFueraDeRangoNoRompenNada) {
  // Group 0 can never be completed (a daily maximum of 0 places nothing), so
  // every start of the huge group passes Llenardesde and fails Llenartodos,
  // and levels 18 and 4 try the second start one group code below it.
  const std::int32_t enorme = 2147483647 - 3;
  Asignatura sinmaximo = Materia(0, 1, 2, 0, kDeseable, {0, 1, 9, 10, 18});
  Asignatura negativo = Materia(0, 2, 1, -7, kImperativa, {3, 4});
  Asignatura grande = Materia(1, 3, 1, 1, kDeseable, {5, 6});
  grande.grupo = enorme;
  Asignatura mentira = Materia(1, 4, 1, 1, kDeseable, {7, 8, 16});
  mentira.grupo = enorme;
  mentira.horasdisponibles = -2;
  Asignatura muchashoras = Materia(1, 3, 2147483647, 9, kDeseable, {7});
  muchashoras.grupo = enorme;
  const std::vector<std::vector<Asignatura>> escuelas = {
      {sinmaximo, negativo, grande, mentira}, {sinmaximo, negativo, grande, mentira, muchashoras}};
  for (const auto& v : escuelas)
    for (int modo : {0, 1}) {
      this->corrida.Limpiar();
      TypeParam m(1, Profesores(4), v, this->corrida, this->carpeta);
      EXPECT_FALSE(Buscarordenaciones(m, modo));
      EXPECT_EQ(m.nivel, 3);
      EXPECT_FALSE(this->Hayarchivo());
    }
}

// Generated schools: every written timetable passes the checker, each mode
// gives the same file and counts run after run, and the race's file is the
// winning mode's own.
struct Caso {
  banco::Variante variante;
  std::uint64_t semilla;
};

// For gtest's listing (and ctest's test names): words, not the struct's bytes.
void PrintTo(const Caso& c, std::ostream* o) {
  *o << (c.variante == banco::Variante::normal ? "normal" : "ajustada") << " " << c.semilla;
}

class Generadas : public Carpeta, public ::testing::WithParamInterface<Caso> {};

TEST_P(Generadas, ModosYCarrera) {
  const banco::Escuela escuela =
      banco::Generarescuela(banco::Tamano::pequena, GetParam().semilla, GetParam().variante);
  std::vector<unsigned char> archivos[2];
  Contadores contadores[2];
  for (int modo : {0, 1}) {
    for (int vez = 0; vez < (modo == 0 ? 2 : 1); ++vez) {
      boost::filesystem::remove(Archivo());
      const banco::Resultadodecarrera r = banco::Correr(escuela, 1, carpeta, modo, corrida);
      ASSERT_EQ(r.motores.size(), 1u);
      ASSERT_EQ(r.ganador, 0) << "modo " << modo;
      const std::vector<unsigned char> bytes = Bytes();
      EXPECT_EQ(oraculo::Verificarbytes(escuela.asignaturas, bytes), std::vector<std::string>{})
          << "modo " << modo;
      if (vez == 0) {
        archivos[modo] = bytes;
        contadores[modo] = r.motores[0].contadores;
      } else {
        EXPECT_EQ(bytes, archivos[modo]);
        EXPECT_EQ(r.motores[0].contadores, contadores[modo]);
      }
    }
  }
  boost::filesystem::remove(Archivo());
  const banco::Resultadodecarrera r = banco::Correr(escuela, 1, carpeta, std::nullopt, corrida);
  ASSERT_EQ(r.motores.size(), 2u);
  ASSERT_GE(r.ganador, 0);
  EXPECT_FALSE(r.motores[0].escrito && r.motores[1].escrito);
  const int modo = r.motores[std::size_t(r.ganador)].modo;
  EXPECT_EQ(Bytes(), archivos[modo]);
  EXPECT_EQ(r.motores[std::size_t(r.ganador)].contadores, contadores[modo]);
}

INSTANTIATE_TEST_SUITE_P(Pequenas, Generadas,
                         ::testing::Values(Caso{banco::Variante::normal, 1},
                                           Caso{banco::Variante::normal, 2},
                                           Caso{banco::Variante::normal, 6},
                                           Caso{banco::Variante::normal, 10},
                                           Caso{banco::Variante::ajustada, 1},
                                           Caso{banco::Variante::ajustada, 4}));

// Helpers that try a level's starts ahead change nothing the search shows:
// the same progress steps and notifications, texts, counts and file, alone
// or with them, also when the sixth solution ends a level early and when the
// run is stopped.
TEST_F(Carpeta, AyudantesMismoCurso) {
  const banco::Escuela ajustada =
      banco::Generarescuela(banco::Tamano::pequena, 2, banco::Variante::ajustada);
  const std::vector<Asignatura> casos[] = {Nueveinicios(2), Nueveinicios(1), ajustada.asignaturas};
  for (const std::vector<Asignatura>& v : casos)
    for (int modo : {0, 1}) {
      SCOPED_TRACE("modo " + std::to_string(modo) + ", " + std::to_string(v.size()) + " registros");
      std::vector<prueba::Salida> salidas;
      for (std::int32_t ayudantes : {0, 2, 4}) {
        Motor m(1, Profesores(30), v, corrida, carpeta);
        m.ayudantes = ayudantes;
        salidas.push_back(prueba::Correr(m, modo, Archivo()));
      }
      EXPECT_EQ(salidas[1], salidas[0]);
      EXPECT_EQ(salidas[2], salidas[0]);
    }
  // Stopped at once: nothing tried, nothing written, every helper gone.
  corrida.Limpiar();
  corrida.detener = true;
  Motor m(1, Profesores(30), ajustada.asignaturas, corrida, carpeta);
  m.ayudantes = 4;
  EXPECT_FALSE(Buscarordenaciones(m, 0));
  EXPECT_EQ(m.contadores.arranques, 0);
}

// Two engines in the same mode finish together: exactly one claims and writes.
TYPED_TEST(Busqueda, CarreraPorElReclamoUnoSoloEscribe) {
  const std::vector<Asignatura> v = {Materia(0, 1, 2, 1, kDeseable, {0, 9, 18, 27}),
                                     Materia(0, 2, 1, 1, kDeseable, {0, 1, 9}),
                                     Materia(1, 1, 1, 1, kDeseable, {1, 10, 19})};
  for (int vez = 0; vez < 100; ++vez) {
    this->corrida.Limpiar();
    boost::filesystem::remove(this->Archivo());
    TypeParam a(1, Profesores(2), v, this->corrida, this->carpeta);
    TypeParam b(1, Profesores(2), v, this->corrida, this->carpeta);
    auto ta = std::async(std::launch::async, [&] { return Buscarordenaciones(a, 1); });
    auto tb = std::async(std::launch::async, [&] { return Buscarordenaciones(b, 1); });
    const bool ea = ta.get(), eb = tb.get();
    ASSERT_NE(ea, eb) << "vez " << vez;
    ASSERT_TRUE(this->Hayarchivo());
    EXPECT_EQ(oraculo::Verificarbytes(v, this->Bytes()), std::vector<std::string>{});
  }
}

// A race on a school where neither engine finds a timetable (each tries all
// of its 3 954 starts), stopped by the watcher at the moment it sees engine
// 1's progress reach `pasos` notifications. The watcher holds the progress
// lock while it stops, so it can count what comes after: engine 1 ends within
// one start (at most one more progress step), then each engine says it has
// ended. Nothing is written and nothing is claimed.
struct Paradaencarrera {
  std::int64_t avisosdespues = 0;  // notifications after the stop
  std::int64_t arranques0 = 0, arranques1 = 0;
};
template <typename M>
Paradaencarrera Pararcarrera(Carpeta& c, const banco::Escuela& escuela, std::int64_t pasos,
                             std::int32_t ayudantes) {
  c.corrida.Limpiar();
  c.corrida.avisos = 0;
  M m0(1, escuela.profesores, escuela.asignaturas, c.corrida, c.carpeta);
  M m1(1, escuela.profesores, escuela.asignaturas, c.corrida, c.carpeta);
  if constexpr (std::is_same_v<M, Motor>) {
    // As in the program: the two engines share their failed first fills.
    m0.ayudantes = m1.ayudantes = ayudantes;
    Motor::Compartirprimeras(m0, m1);
  }
  auto t0 = std::async(std::launch::async, [&] { return Buscarordenaciones(m0, 0); });
  auto t1 = std::async(std::launch::async, [&] { return Buscarordenaciones(m1, 1); });
  std::int64_t alparar = 0;
  {
    std::unique_lock<std::mutex> cerrado(c.corrida.mutexprogreso);
    c.corrida.avisoprogreso.wait(cerrado, [&] { return c.corrida.avisos.load() >= pasos || c.corrida.terminado; });
    c.corrida.detener = true;
    alparar = c.corrida.avisos.load();
    c.corrida.avisoprogreso.wait(cerrado, [&] { return c.corrida.terminado; });
  }
  EXPECT_FALSE(t0.get());
  EXPECT_FALSE(t1.get());
  EXPECT_FALSE(c.Hayarchivo());
  EXPECT_FALSE(c.corrida.reclamado.load());
  return {c.corrida.avisos.load() - alparar, m0.contadores.arranques, m1.contadores.arranques};
}

const banco::Escuela& Sinsolucionenlacarrera() {
  static const banco::Escuela escuela =
      banco::Generarescuela(banco::Tamano::mediana, 2, banco::Variante::ajustada);
  return escuela;
}
constexpr std::int64_t kArranquesdelacarrera = 3954;

// "Detener" at engine 1's first progress step, in both engines.
TYPED_TEST(Busqueda, DetenerDuranteLaCarrera) {
  const Paradaencarrera r = Pararcarrera<TypeParam>(*this, Sinsolucionenlacarrera(), 1, 0);
  // One more start of engine 1, and each engine's end.
  EXPECT_LE(r.avisosdespues, 3);
  EXPECT_LT(r.arranques0, kArranquesdelacarrera);
  EXPECT_LT(r.arranques1, kArranquesdelacarrera);
}

// With helpers, at many moments of the race: the engines never wait for a
// start that a helper will not try, and end as promptly as alone (how many
// starts they took before the stop depends only on how fast they went).
TEST_F(Carpeta, AyudantesDetenerEnCualquierMomento) {
  for (std::int64_t pasos : {1, 2, 3, 5, 8, 13, 40, 100, 300, 1000})
    for (std::int32_t ayudantes : {2, 4}) {
      SCOPED_TRACE(std::to_string(pasos) + " pasos, " + std::to_string(ayudantes) + " ayudantes");
      const Paradaencarrera r = Pararcarrera<Motor>(*this, Sinsolucionenlacarrera(), pasos, ayudantes);
      EXPECT_LE(r.avisosdespues, 3);
    }
}

}  // namespace
}  // namespace tarvelo
