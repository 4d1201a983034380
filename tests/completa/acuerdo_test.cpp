// The model against the exact engine on the schools the engines are compared
// on: every timetable the engine writes satisfies the model, wherever the
// model has no solution the engine finds none (in either mode), and every
// timetable the solver finds passes the checker.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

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
}

INSTANTIATE_TEST_SUITE_P(Escuelas, Acuerdo, ::testing::ValuesIn(prueba::Bloques()),
                         prueba::Nombredebloque);

}  // namespace
}  // namespace tarvelo::completa
