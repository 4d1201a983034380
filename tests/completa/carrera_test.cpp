// The bench's run as the program runs it: how its outcome is named, and the
// pigeonhole schools, proved impossible by the complete search's flow check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bench/carrera.h"
#include "bench/escuela.h"
#include "completa/flujo.h"
#include "tests/support/carpetas.h"

namespace banco {
namespace {

TEST(Desenlace, SoloUnaPruebaEsImposible) {
  struct Caso {
    const char* nombre;
    std::function<void(Resultadodecarrera&)> como;
    Desenlace desenlace;
    const char* texto;
  };
  const Caso casos[] = {
      {"la carrera escribe", [](Resultadodecarrera& r) { r.ganador = 1; }, Desenlace::escrito, "ok"},
      {"la completa escribe", [](Resultadodecarrera& r) { r.completa.escrito = true; },
       Desenlace::escrito, "ok"},
      {"la completa prueba", [](Resultadodecarrera& r) { r.completa.imposible = true; },
       Desenlace::imposible, "impossible"},
      {"prueba antes del limite del banco",
       [](Resultadodecarrera& r) {
         r.completa.imposible = true;
         r.detenido = true;
       },
       Desenlace::imposible, "impossible"},
      // Nothing found and nothing proved: the complete search at its own
      // limit or failing, or the race alone.
      {"nadie encuentra", [](Resultadodecarrera& r) { r.completa.corrio = true; },
       Desenlace::indeciso, "undecided"},
      {"la carrera sola", [](Resultadodecarrera&) {}, Desenlace::indeciso, "undecided"},
      {"limite del banco", [](Resultadodecarrera& r) { r.detenido = true; }, Desenlace::detenido,
       "stopped"},
      {"error de un motor",
       [](Resultadodecarrera& r) {
         r.motores.resize(2);
         r.motores[1].error = "std::bad_alloc";
       },
       Desenlace::error, "error"},
  };
  for (const Caso& c : casos) {
    Resultadodecarrera r;
    c.como(r);
    std::string error;
    const Desenlace d = Desenlacede(r, error);
    EXPECT_EQ(d, c.desenlace) << c.nombre;
    EXPECT_STREQ(Nombrededesenlace(d), c.texto) << c.nombre;
  }
}

TEST(Palomar, LasCuentasPasanYElFlujoLoPrueba) {
  for (Tamano t : {Tamano::pequena, Tamano::mediana, Tamano::grande})
    for (std::uint64_t semilla = 1; semilla <= 3; ++semilla) {
      SCOPED_TRACE(std::string(Nombre(t)) + " " + std::to_string(semilla));
      const Escuela palomar = Generarescuela(t, semilla, Variante::palomar);
      EXPECT_TRUE(Pasanlascuentas(palomar));
      EXPECT_FALSE(tarvelo::completa::Cadaconjuntocabe(palomar.asignaturas));
      // The school it was built from has a timetable, and passes the check.
      EXPECT_TRUE(tarvelo::completa::Cadaconjuntocabe(Generarescuela(t, semilla).asignaturas));
    }
}

TEST(Palomar, LaCorridaTerminaConLaPrueba) {
  // As the program runs it, on one core's worth of threads (no helpers):
  // the complete search's proof ends the run with "impossible".
  prueba::Entornotemporal entorno;
  const Escuela palomar = Generarescuela(Tamano::mediana, 1, Variante::palomar);
  tarvelo::Estadodecorrida corrida;
  const Resultadodecarrera r = Correr(palomar, 1, entorno.Raiz() + "/", std::nullopt, corrida, 0,
                                      Cualmotor::rapido, Participantes::carreraycompleta, 0);
  std::string error;
  EXPECT_EQ(Desenlacede(r, error), Desenlace::imposible) << error;
  EXPECT_TRUE(r.completa.imposible);
  EXPECT_EQ(r.ganador, -1);
}

}  // namespace
}  // namespace banco
