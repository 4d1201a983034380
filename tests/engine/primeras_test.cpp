// The two engines of a run share their failed first fills: each takes exactly
// the course it takes alone, whichever engine noted a start first, with or
// without helpers, also after a stopped race.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <future>
#include <ostream>

#include "bench/escuela.h"
#include "engine/motor.h"
#include "engine/primeras.h"
#include "store/archivosdeturno.h"
#include "tests/engine/registros.h"
#include "tests/engine/salida.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

TEST(Primerasfallidas, NotasPorNivelYArranque) {
  Primerasfallidas p;
  ASSERT_TRUE(p.Preparar(10));
  EXPECT_TRUE(p.Preparar(10));
  EXPECT_FALSE(p.Preparar(11));  // another engine's starts: not these notes
  EXPECT_EQ(p.Leer(20, 3), -1);
  p.Anotar(20, 3, 0);
  p.Anotar(4, 9, 123456789012);
  EXPECT_EQ(p.Leer(20, 3), 0);
  EXPECT_EQ(p.Leer(4, 9), 123456789012);
  EXPECT_EQ(p.Leer(19, 3), -1);
  EXPECT_EQ(p.Leer(4, 8), -1);
  for (std::int32_t nivel : {19, 18, 6, 5}) {
    p.Anotar(nivel, 9, nivel);
    EXPECT_EQ(p.Leer(nivel, 9), nivel);
  }
  EXPECT_EQ(p.Leer(4, 9), 123456789012);
  // Outside the table or the levels searched: nothing is noted or read.
  for (auto [nivel, i] : {std::pair{-1, std::size_t(0)}, {21, 0}, {7, 0}, {17, 0}, {3, 0},
                          {20, 10}, {4, std::size_t(-1)}}) {
    p.Anotar(nivel, i, 5);
    EXPECT_EQ(p.Leer(nivel, i), -1);
  }
}

TEST(Primerasfallidas, SoloConLosMismosRegistros) {
  Estadodecorrida corrida;
  const banco::Escuela e = banco::Generarescuela(banco::Tamano::diminuta, 1);
  std::vector<Asignatura> otra = e.asignaturas;
  otra.back().disponibilidad[0][0] = otra.back().disponibilidad[0][0] == u'1' ? 0 : u'1';
  Motor a(1, e.profesores, e.asignaturas, corrida), b(1, e.profesores, otra, corrida),
      c(1, e.profesores, e.asignaturas, corrida);
  Motor::Compartirprimeras(a, b);
  EXPECT_EQ(a.Primeras(), nullptr);
  EXPECT_EQ(b.Primeras(), nullptr);
  Motor::Compartirprimeras(a, c);
  ASSERT_NE(a.Primeras(), nullptr);
  EXPECT_EQ(a.Primeras(), c.Primeras());
  // A third engine with the same records joins their notes.
  Motor d(1, e.profesores, e.asignaturas, corrida);
  Motor::Compartirprimeras(d, c);
  EXPECT_EQ(d.Primeras(), a.Primeras());
}

using prueba::Salida;

class Compartidas : public ::testing::Test {
 protected:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";
  std::string Archivo() const { return carpeta + Archivosdelturno(1).ordenacion; }

  // One engine's whole search on its own run state.
  Salida Correr(Motor& m, int modo) { return prueba::Correr(m, modo, Archivo()); }
  Salida Solo(const banco::Escuela& e, int modo) {
    Estadodecorrida corrida;
    Motor m(1, e.profesores, e.asignaturas, corrida, carpeta);
    m.ayudantes = 0;
    return Correr(m, modo);
  }
};

// The first engine notes every failed first fill of its whole search; the
// second, in the other mode, takes them all instead of filling, and ends as
// it ends alone: same counts, progress, texts, best start and file.
TEST_F(Compartidas, LaSegundaTomaLasNotasYAcabaComoSola) {
  const banco::Escuela escuelas[] = {
      banco::Generarescuela(banco::Tamano::diminuta, 1, banco::Variante::imposible),
      banco::Generarescuela(banco::Tamano::pequena, 2, banco::Variante::ajustada),
      banco::Generarescuela(banco::Tamano::pequena, 3, banco::Variante::normal)};
  for (const banco::Escuela& e : escuelas) {
    const Salida solas[] = {Solo(e, 0), Solo(e, 1)};
    for (int primero : {0, 1})
      for (std::int32_t ayudantes : {0, 3}) {
        SCOPED_TRACE(std::to_string(e.asignaturas.size()) + " registros, primero el modo " +
                     std::to_string(primero) + ", " + std::to_string(ayudantes) + " ayudantes");
        Estadodecorrida ca, cb;
        Motor a(1, e.profesores, e.asignaturas, ca, carpeta), b(1, e.profesores, e.asignaturas, cb, carpeta);
        a.ayudantes = b.ayudantes = ayudantes;
        Motor::Compartirprimeras(a, b);
        EXPECT_EQ(Correr(a, primero), solas[primero]);
        EXPECT_EQ(Correr(b, 1 - primero), solas[1 - primero]);
      }
  }
}

// A race stopped at many moments notes nothing that a stop caused: an engine
// that joins its notes afterwards still ends as it does alone.
TEST_F(Compartidas, UnaCarreraDetenidaNoDejaNotasFalsas) {
  const banco::Escuela e = banco::Generarescuela(banco::Tamano::diminuta, 2, banco::Variante::imposible);
  const Salida solas[] = {Solo(e, 0), Solo(e, 1)};
  for (std::int64_t pasos : {1, 4, 30, 200})
    for (std::int32_t ayudantes : {0, 3}) {
      SCOPED_TRACE(std::to_string(pasos) + " pasos, " + std::to_string(ayudantes) + " ayudantes");
      Estadodecorrida corrida;
      corrida.Limpiar();
      Motor m0(1, e.profesores, e.asignaturas, corrida, carpeta), m1(1, e.profesores, e.asignaturas, corrida, carpeta);
      m0.ayudantes = m1.ayudantes = ayudantes;
      Motor::Compartirprimeras(m0, m1);
      auto t0 = std::async(std::launch::async, [&] { return Buscarordenaciones(m0, 0); });
      auto t1 = std::async(std::launch::async, [&] { return Buscarordenaciones(m1, 1); });
      {
        std::unique_lock<std::mutex> cerrado(corrida.mutexprogreso);
        corrida.avisoprogreso.wait(cerrado, [&] { return corrida.avisos.load() >= pasos || corrida.terminado; });
        corrida.detener = true;
      }
      t0.get();
      t1.get();
      for (int modo : {0, 1}) {
        Estadodecorrida otra;
        Motor tarde(1, e.profesores, e.asignaturas, otra, carpeta);
        tarde.ayudantes = ayudantes;
        Motor::Compartirprimeras(tarde, m0);
        EXPECT_EQ(Correr(tarde, modo), solas[modo]) << "modo " << modo;
      }
    }
}

}  // namespace
}  // namespace tarvelo
