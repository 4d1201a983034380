// The model against the exact engine on the schools the engines are compared
// on: every timetable the engine writes satisfies the model, wherever the
// model has no solution the engine finds none (in either mode), and every
// timetable the solver finds passes the checker.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <map>
#include <string>
#include <utility>

#include "bench/carrera.h"
#include "completa/modelo.h"
#include "completa/resolutor.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "tests/engine/escuelas.h"
#include "tests/support/carpetas.h"

namespace tarvelo::completa {
namespace {

bool Nunca() { return false; }

class Acuerdo : public ::testing::TestWithParam<prueba::Bloque> {
 protected:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";
};

TEST_P(Acuerdo, ElModeloAdmiteLoQueElMotorEscribe) {
  const prueba::Bloque b = GetParam();
  const std::string archivo = carpeta + Archivosdelturno(1).ordenacion;
  // Schools where the model has a timetable, and of them those where the
  // engine found none in either mode.
  int posibles = 0, soloelmodelo = 0;
  const std::uint64_t desde = prueba::Primerasemilla(b);
  for (std::uint64_t semilla = desde; semilla < desde + prueba::Cantidaddesemillas(b); ++semilla) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    const banco::Escuela escuela = prueba::Escuelade(b.familia, semilla);
    const Modelo modelo = Construirmodelo(escuela.asignaturas);
    Resolutor resolutor(modelo.formula);
    const Veredicto veredicto = resolutor.Resolver(Nunca);
    ASSERT_NE(veredicto, Veredicto::interrumpido);
    if (veredicto == Veredicto::solucion) {
      ++posibles;
      const auto grilla = Grilladesolucion(modelo, [&](int v) { return resolutor.Valor(v); });
      EXPECT_EQ(oraculo::Verificar(escuela.asignaturas, grilla), std::vector<std::string>{});
    }
    bool escribio = false;
    for (int modo : {0, 1}) {
      SCOPED_TRACE("modo " + std::to_string(modo));
      boost::filesystem::remove(archivo);
      Estadodecorrida corrida;
      const banco::Resultadodecarrera r =
          banco::Correr(escuela, 1, carpeta, modo, corrida, 0, banco::Cualmotor::referencia);
      if (r.ganador < 0) continue;
      escribio = true;
      EXPECT_NE(veredicto, Veredicto::imposible);
      const auto celdas = oraculo::Celdasdebytes(prueba::Leerbytes(archivo));
      const auto supuestos = Supuestosdegrilla(modelo, celdas);
      ASSERT_TRUE(supuestos);
      EXPECT_EQ(resolutor.Resolver(Nunca, *supuestos), Veredicto::solucion);
    }
    if (veredicto == Veredicto::solucion && !escribio) ++soloelmodelo;
  }
  RecordProperty("posibles", posibles);
  RecordProperty("soloelmodelo", soloelmodelo);
  // Both sides of the agreement are tried: the families built with a
  // timetable have one at every seed, the impossible one at none, and the
  // random families mix both.
  const int semillas = int(prueba::Cantidaddesemillas(b));
  switch (b.familia) {
    case prueba::Familia::alazar:
    case prueba::Familia::bloques:
      EXPECT_GT(posibles, 0);
      EXPECT_LT(posibles, semillas);
      break;
    case prueba::Familia::diminutaimposible:
      EXPECT_EQ(posibles, 0);
      break;
    default:
      EXPECT_EQ(posibles, semillas);
  }
  // On the suite's own seeds, how many schools have a timetable is a fact of
  // the schools, whatever the formula's encoding; how many of them the exact
  // engine misses in both modes is one of the engine.
  if (prueba::Multiplicador() > 1) return;
  const std::map<std::string, std::pair<int, int>> esperados = {
      {"alazar_1", {18, 0}},     {"alazar_51", {22, 0}},     {"alazar_101", {31, 0}},
      {"alazar_151", {18, 1}},   {"alazar_201", {20, 0}},    {"alazar_251", {22, 0}},
      {"alazar_301", {19, 0}},   {"alazar_351", {22, 0}},    {"bloques_1", {25, 0}},
      {"bloques_101", {29, 0}},  {"diminuta_1", {8, 0}},     {"diminutaajustada_1", {8, 0}},
      {"pequena_1", {2, 0}},     {"pequenaajustada_1", {1, 0}}, {"diminutadificil_1", {2, 0}}};
  const auto esperado = esperados.find(prueba::Nombredebloque(::testing::TestParamInfo<prueba::Bloque>(b, 0)));
  ASSERT_NE(esperado, esperados.end());
  EXPECT_EQ(posibles, esperado->second.first);
  EXPECT_EQ(soloelmodelo, esperado->second.second);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, Acuerdo, ::testing::ValuesIn(prueba::Bloques()),
                         prueba::Nombredebloque);

}  // namespace
}  // namespace tarvelo::completa
