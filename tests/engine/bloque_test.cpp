// The rule that keeps an "Imperativa" subject's classes of a day in one
// block: the search as written (the literal engine) against the program's
// engine and the exact one, which both carry the rule.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "bench/carrera.h"
#include "bench/escuela.h"
#include "referencia/motor.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "tests/engine/registros.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

using prueba::Materia;
using prueba::Profesores;

struct Salida {
  bool escrito = false;
  Contadores contadores;
  std::int32_t puntaje = 0;
  std::vector<std::int32_t> celdas;  // the timetable written, empty when none
};

class Bloque : public ::testing::Test {
 protected:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";

  Salida Correr(const std::vector<Asignatura>& asignaturas, int modo, banco::Cualmotor cual) {
    const std::string archivo = carpeta + Archivosdelturno(1).ordenacion;
    boost::filesystem::remove(archivo);
    Estadodecorrida corrida;
    const banco::Escuela escuela{Profesores(2), asignaturas};
    const banco::Resultadodecarrera r = banco::Correr(escuela, 1, carpeta, modo, corrida, 0, cual);
    EXPECT_EQ(r.error, "");
    Salida s;
    s.escrito = r.motores.at(0).escrito;
    s.contadores = r.motores[0].contadores;
    s.puntaje = r.motores[0].mejorpuntaje;
    if (s.escrito) s.celdas = oraculo::Celdasdebytes(prueba::Leerbytes(archivo));
    return s;
  }
};

constexpr banco::Cualmotor kConregla[] = {banco::Cualmotor::referencia, banco::Cualmotor::rapido};

// One subject, 3 hours, at most 3 a day, "Imperativa", available Monday 4ª to
// 6ª and Tuesday 1ª to 3ª. From Monday 6ª at level 20 the walk places 6ª,
// then 4ª while 5ª is still its own to take, then 5ª: one block. The rule
// refuses nothing on the way (a rule that refused 4ª for not touching 6ª
// gave Monday 5ª-6ª and Tuesday 1ª, score 1000006).
std::vector<Asignatura> Huecoquesellena() {
  return {Materia(0, 1, 3, 3, kImperativa, {3, 4, 5, 9, 10, 11})};
}

TEST_F(Bloque, ElLlenadoLlenaElHuecoYQuedaUnSoloBloque) {
  for (auto bloques : {referencia::Motor::Bloques::partidos, referencia::Motor::Bloques::enteros}) {
    Estadodecorrida corrida;
    referencia::Motor m(1, Profesores(1), Huecoquesellena(), corrida, bloques);
    prueba::Preparar(m);
    ASSERT_EQ(m.orden, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(m.Llenardesde(0, 5, 0));
    ASSERT_TRUE(m.Llenartodos());
    std::vector<std::int32_t> esperada(kCeldas, kCeldalibre);
    esperada[3] = esperada[4] = esperada[5] = 0;
    EXPECT_EQ(m.grilla, esperada);
    EXPECT_EQ(m.Calcularpuntaje(), 1000012);
    EXPECT_TRUE(m.Bloquesenteros());
  }
}

// Subject 0 ("Imperativa", 2 hours, Monday 1ª to 3ª) takes 1ª; subject 1,
// which has only 2ª, takes it; subject 0's last hour is then 3ª: its Monday
// is split, and no other timetable exists. The search as written writes it;
// with the rule every level finds only split timetables and nothing is
// written.
std::vector<Asignatura> Bloqueconhueco() {
  return {Materia(0, 1, 2, 3, kImperativa, {0, 1, 2}), Materia(0, 2, 1, 1, kDeseable, {1})};
}

// The whole search on both schools, every engine in both modes: what the
// literal engine writes, and what the engines with the rule make of it.
TEST_F(Bloque, LaReglaSoloCambiaLoQueTendriaUnBloquePartido) {
  struct Caso {
    const char* nombre;
    std::vector<Asignatura> escuela;
    std::int32_t puntaje;                // of the literal engine's timetable
    std::vector<std::string> partidos;   // its split days
    bool igual;  // the engines with the rule end as it does; else they write nothing
  };
  const Caso casos[] = {
      {"hueco que se llena", Huecoquesellena(), 1000012, {}, true},
      {"bloque con hueco", Bloqueconhueco(), 1000000,
       {"asignatura 0: el día 0 no forma un solo bloque"}, false},
  };
  for (const Caso& caso : casos)
    for (int modo : {0, 1}) {
      SCOPED_TRACE(std::string(caso.nombre) + ", modo " + std::to_string(modo));
      const Salida literal = Correr(caso.escuela, modo, banco::Cualmotor::literal);
      ASSERT_TRUE(literal.escrito);
      EXPECT_EQ(literal.puntaje, caso.puntaje);
      EXPECT_EQ(oraculo::Bloquespartidos(caso.escuela, literal.celdas), caso.partidos);
      for (banco::Cualmotor cual : kConregla) {
        const Salida s = Correr(caso.escuela, modo, cual);
        if (caso.igual) {
          EXPECT_EQ(s.celdas, literal.celdas);
          EXPECT_EQ(s.contadores, literal.contadores);
          EXPECT_EQ(s.puntaje, literal.puntaje);
        } else {
          EXPECT_FALSE(s.escrito);
          EXPECT_EQ(s.puntaje, 0);
          // Found at every one of the six levels, kept at none.
          EXPECT_EQ(s.contadores.soluciones, 6 * literal.contadores.soluciones);
        }
      }
    }
}

}  // namespace
}  // namespace tarvelo
