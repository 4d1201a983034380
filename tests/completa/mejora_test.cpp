// The improvement pass keeps only a change that raises the score: a
// timetable that no change improves comes back as it was, byte for byte, and
// no timetable leaves the pass with a lower score or a broken rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/escuela.h"
#include "completa/mejora.h"
#include "engine/puntaje.h"
#include "referencia/oraculo.h"
#include "tests/engine/registros.h"

namespace tarvelo::completa {
namespace {

using prueba::Materia;

const auto kNunca = [] { return false; };

// One group whose classes could go elsewhere without changing the score: a
// one-hour subject in any of three periods, a pair of a two-hour one that
// could move along by one, a subject of the pair's teacher on Tuesday. No
// change raises the score, so every cell stays where it is.
TEST(Mejora, SinCambioQueSubaNadaSeMueve) {
  const std::vector<Asignatura> v = {Materia(0, 1, 1, 1, kDeseable, {0, 5, 10}),
                                     Materia(0, 2, 2, 2, kDeseable, {1, 2, 3, 20}),
                                     Materia(0, 2, 1, 1, kDeseable, {9, 12, 13}),
                                     Materia(1, 3, 2, 1, kDeseable, {0, 1, 9, 10})};
  std::vector<std::int32_t> g(2 * kCeldas, kCeldalibre);
  g[0] = 0;
  g[1] = 1;
  g[2] = 1;
  g[12] = 2;
  g[kCeldas + 0] = 3;
  g[kCeldas + 9] = 3;
  ASSERT_EQ(oraculo::Verificar(v, g), std::vector<std::string>{});
  const std::vector<std::int32_t> antes = g;
  const std::int32_t puntaje = Puntajedeordenacion(v, g);
  EXPECT_EQ(puntaje, 1000006);  // 5 for the pair, 1 for its teacher
  EXPECT_EQ(Mejorar(v, g, kNunca), puntaje);
  EXPECT_EQ(g, antes);
}

// The hidden timetables of generated schools (sound, each built at random
// around its subjects): the pass never lowers the score, leaves every rule
// kept and gives the score of what it leaves; and once no change raises the
// score, a further pass changes nothing.
TEST(Mejora, NuncaBajaElPuntajeYLoMejorQuedaComoEsta) {
  using banco::Tamano;
  using banco::Variante;
  const struct {
    Tamano tamano;
    Variante variante;
    std::uint64_t semillas;
  } familias[] = {{Tamano::diminuta, Variante::normal, 300},
                  {Tamano::diminuta, Variante::ajustada, 300},
                  {Tamano::diminuta, Variante::dificil, 300},
                  {Tamano::pequena, Variante::normal, 20},
                  {Tamano::pequena, Variante::ajustada, 20}};
  int subieron = 0, iguales = 0;
  for (const auto& familia : familias)
    for (std::uint64_t semilla = 1; semilla <= familia.semillas; ++semilla) {
      SCOPED_TRACE(std::string(banco::Nombre(familia.tamano)) + " " +
                   banco::Nombre(familia.variante) + " " + std::to_string(semilla));
      const banco::Escuela e = banco::Generarescuela(familia.tamano, semilla, familia.variante);
      ASSERT_EQ(oraculo::Verificar(e.asignaturas, e.oculto), std::vector<std::string>{});
      std::vector<std::int32_t> g = e.oculto;
      const std::int32_t antes = Puntajedeordenacion(e.asignaturas, g);
      std::int32_t puntaje = Mejorar(e.asignaturas, g, kNunca);
      ASSERT_EQ(oraculo::Verificar(e.asignaturas, g), std::vector<std::string>{});
      ASSERT_EQ(puntaje, Puntajedeordenacion(e.asignaturas, g));
      ASSERT_GE(puntaje, antes);
      (puntaje > antes ? subieron : iguales)++;
      // Passes until one raises nothing (a pass stops after so many
      // sweeps), then one more: not a cell moves.
      for (int vez = 0; vez < 8; ++vez) {
        const std::int32_t otro = Mejorar(e.asignaturas, g, kNunca);
        ASSERT_GE(otro, puntaje);
        if (otro == puntaje) break;
        puntaje = otro;
      }
      const std::vector<std::int32_t> quieto = g;
      EXPECT_EQ(Mejorar(e.asignaturas, g, kNunca), puntaje);
      ASSERT_EQ(g, quieto);
    }
  // The pass had something to do in most of them.
  EXPECT_GT(subieron, 600);
}

}  // namespace
}  // namespace tarvelo::completa
