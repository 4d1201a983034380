// The program's engine against the exact one it was made from: on generated
// and random schools, each mode alone gives the same outcome, best start
// record, score, counters and timetable file bytes (alone, and with helpers
// trying a level's starts ahead), and every timetable written passes the
// checker. Both keep "Imperativa" blocks whole; the search
// as written (the literal engine) may end otherwise only where the timetable
// it writes holds a split block.
//
// TARVELO_DIFERENCIAL=N multiplies the number of schools of each block and
// adds the schools with no timetable at all, whose full searches are too slow
// for the suite (N = 10 takes some minutes).
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <ostream>
#include <string>

#include "bench/carrera.h"
#include "bench/escuela.h"
#include "engine/motor.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "tests/engine/escuelas.h"
#include "tests/support/carpetas.h"

namespace tarvelo {

void PrintTo(const Contadores& c, std::ostream* o) {
  *o << "{arranques " << c.arranques << ", llenados " << c.llenados << ", anticipaciones "
     << c.anticipaciones << ", soluciones " << c.soluciones << "}";
}

void PrintTo(const Puntodepartida& p, std::ostream* o) {
  *o << "{dia " << p.dia << ", hora " << p.hora << ", grupo " << p.codigogrupo << ", segunda "
     << p.segundacelda << ", nivel " << p.nivel << ", orden";
  for (std::int32_t x : p.orden) *o << " " << x;
  *o << "}";
}

}  // namespace tarvelo

namespace {

struct Salida {
  std::string error;  // "Nada que ordenar." or the text the search threw
  bool escrito = false;
  tarvelo::Contadores contadores;
  std::int32_t puntaje = 0;
  tarvelo::Puntodepartida mejor;
  std::vector<unsigned char> archivo;
  bool operator==(const Salida&) const = default;
};

Salida Correrun(const banco::Escuela& escuela, int modo, banco::Cualmotor cual,
                const std::string& carpeta) {
  const std::string archivo = carpeta + tarvelo::Archivosdelturno(1).ordenacion;
  boost::filesystem::remove(archivo);
  tarvelo::Estadodecorrida corrida;
  const banco::Resultadodecarrera r = banco::Correr(escuela, 1, carpeta, modo, corrida, 0, cual);
  Salida s;
  s.error = r.error;
  if (!r.motores.empty()) {
    const banco::Resultadodemotor& m = r.motores[0];
    s.error += m.error;
    s.escrito = m.escrito;
    s.contadores = m.contadores;
    s.puntaje = m.mejorpuntaje;
    s.mejor = m.mejor;
  }
  if (boost::filesystem::exists(archivo)) s.archivo = prueba::Leerbytes(archivo);
  return s;
}

// The program's engine in one mode, built here so that the number of its
// helpers is the test's, not the machine's.
Salida Correrconayudantes(const banco::Escuela& escuela, int modo, std::int32_t ayudantes,
                          const std::string& carpeta) {
  const std::string archivo = carpeta + tarvelo::Archivosdelturno(1).ordenacion;
  boost::filesystem::remove(archivo);
  tarvelo::Estadodecorrida corrida;
  Salida s;
  try {
    tarvelo::Motor m(1, escuela.profesores, escuela.asignaturas, corrida, carpeta);
    m.ayudantes = ayudantes;
    s.escrito = Buscarordenaciones(m, modo);
    s.contadores = m.contadores;
    s.puntaje = m.mejorpuntaje;
    s.mejor = m.mejor;
  } catch (const std::exception& e) {
    s.error = e.what();
  }
  if (boost::filesystem::exists(archivo)) s.archivo = prueba::Leerbytes(archivo);
  return s;
}

using prueba::Bloque;
using prueba::Escuelade;

class Diferencial : public ::testing::TestWithParam<Bloque> {
 protected:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";
};

TEST_P(Diferencial, MismoResultadoQueElMotorExacto) {
  const Bloque b = GetParam();
  const std::uint64_t desde = prueba::Primerasemilla(b);
  const std::uint64_t n = prueba::Cantidaddesemillas(b);
  int escritos = 0;
  // Runs where the literal engine ended otherwise (each with a split block in
  // its timetable), and of them those where the engines with the rule wrote another.
  int distintas = 0, conotra = 0;
  for (std::uint64_t semilla = desde; semilla < desde + n; ++semilla) {
    const banco::Escuela escuela = Escuelade(b.familia, semilla);
    for (int modo : {0, 1}) {
      SCOPED_TRACE("semilla " + std::to_string(semilla) + ", modo " + std::to_string(modo));
      const Salida literal = Correrun(escuela, modo, banco::Cualmotor::literal, carpeta);
      const Salida exacta = Correrun(escuela, modo, banco::Cualmotor::referencia, carpeta);
      const Salida rapida = Correrun(escuela, modo, banco::Cualmotor::rapido, carpeta);
      ASSERT_EQ(rapida.error, exacta.error);
      EXPECT_EQ(rapida.escrito, exacta.escrito);
      EXPECT_EQ(rapida.contadores, exacta.contadores);
      EXPECT_EQ(rapida.puntaje, exacta.puntaje);
      EXPECT_EQ(rapida.mejor, exacta.mejor);
      ASSERT_EQ(rapida.archivo, exacta.archivo);
      // Alone and with helpers trying the starts ahead: the same search.
      for (std::int32_t ayudantes : {0, 3}) {
        SCOPED_TRACE("ayudantes " + std::to_string(ayudantes));
        EXPECT_EQ(Correrconayudantes(escuela, modo, ayudantes, carpeta), rapida);
      }
      if (exacta.escrito) {
        ++escritos;
        EXPECT_EQ(oraculo::Verificarbytes(escuela.asignaturas, exacta.archivo),
                  std::vector<std::string>{});
      }
      if (!(literal == exacta)) {
        ++distintas;
        if (exacta.escrito) ++conotra;
        ASSERT_TRUE(literal.escrito);
        EXPECT_FALSE(oraculo::Bloquespartidos(escuela.asignaturas,
                                              oraculo::Celdasdebytes(literal.archivo))
                         .empty());
      }
    }
  }
  RecordProperty("escritos", escritos);
  RecordProperty("literaldistinto", distintas);
  RecordProperty("literaldistintoconotra", conotra);
}

// The look-aheads' memory emptied every few hundred states: every answer
// after an emptying is computed again or found under the new numbering, never
// taken from before it.
TEST(Diferencialmemoria, MemoriaChicaMismoResultado) {
  prueba::Entornotemporal entorno;
  const std::string carpeta = entorno.Raiz() + "/";
  for (std::uint64_t semilla = 1; semilla <= 4 * prueba::Multiplicador(); ++semilla) {
    const banco::Escuela escuela = banco::Generarescuela(
        banco::Tamano::diminuta, semilla, semilla % 2 ? banco::Variante::ajustada : banco::Variante::normal);
    for (int modo : {0, 1}) {
      SCOPED_TRACE("semilla " + std::to_string(semilla) + ", modo " + std::to_string(modo));
      const Salida exacta = Correrun(escuela, modo, banco::Cualmotor::referencia, carpeta);
      tarvelo::Estadodecorrida corrida;
      tarvelo::Motor m(1, escuela.profesores, escuela.asignaturas, corrida, carpeta);
      m.Limitarmemoria(300, 3000, 400);
      m.ayudantes = semilla % 2 ? 3 : 0;  // the helpers' copies take the same small memory
      boost::filesystem::remove(carpeta + tarvelo::Archivosdelturno(1).ordenacion);
      EXPECT_EQ(Buscarordenaciones(m, modo), exacta.escrito);
      EXPECT_EQ(m.contadores, exacta.contadores);
      EXPECT_EQ(m.mejor, exacta.mejor);
      const std::string archivo = carpeta + tarvelo::Archivosdelturno(1).ordenacion;
      EXPECT_EQ(boost::filesystem::exists(archivo) ? prueba::Leerbytes(archivo)
                                                   : std::vector<unsigned char>{},
                exacta.archivo);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Escuelas, Diferencial, ::testing::ValuesIn(prueba::Bloques()),
    prueba::Nombredebloque);

}  // namespace
