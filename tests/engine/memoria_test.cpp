// The look-aheads' memory tables: a content keeps its number while they
// grow, different contents never share one, the budget is kept, and emptying
// starts the numbering again.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bench/azar.h"
#include "engine/memoria.h"

namespace tarvelo {
namespace {

TEST(Numerador, MismoContenidoMismoNumeroAunqueCrezca) {
  Numerador n(100000, 1000000);
  banco::Azar z(3);
  std::map<std::vector<std::uint64_t>, std::uint32_t> vistos;
  for (int vez = 0; vez < 20000; ++vez) {
    // Few distinct values, so contents repeat and some differ only in length.
    std::vector<std::uint64_t> c(std::size_t(z.Entre(1, 4)));
    for (auto& w : c) w = std::uint64_t(z.Entre(0, 5)) << z.Entre(0, 60);
    const std::uint32_t numero = n.Numero(c.data(), std::uint32_t(c.size()));
    ASSERT_NE(numero, Numerador::kNinguno);
    const auto [it, nuevo] = vistos.emplace(c, numero);
    if (nuevo) EXPECT_EQ(numero, vistos.size() - 1);  // numbers in order of arrival
    else EXPECT_EQ(numero, it->second);
  }
  EXPECT_GT(vistos.size(), 5000u);  // the table grew many times
}

TEST(Numerador, PresupuestoYVaciado) {
  const std::uint64_t a[] = {1, 2}, b[] = {3}, c[] = {4, 5}, d[] = {6};
  Numerador palabras(3, 4);
  EXPECT_EQ(palabras.Numero(a, 2), 0u);
  EXPECT_EQ(palabras.Numero(b, 1), 1u);
  EXPECT_EQ(palabras.Numero(c, 2), Numerador::kNinguno);  // 5 words
  palabras.Vaciar();
  EXPECT_EQ(palabras.Numero(c, 2), 0u);
  EXPECT_EQ(palabras.Numero(d, 1), 1u);
  EXPECT_EQ(palabras.Numero(b, 1), 2u);
  EXPECT_EQ(palabras.Numero(a, 2), Numerador::kNinguno);  // a fourth content
  EXPECT_EQ(palabras.Numero(d, 1), 1u);                   // known ones still answer

  Numerador contenidos(2, 100);
  EXPECT_EQ(contenidos.Numero(a, 2), 0u);
  EXPECT_EQ(contenidos.Numero(b, 1), 1u);
  EXPECT_EQ(contenidos.Numero(c, 2), Numerador::kNinguno);
}

TEST(Respuestas, GuardaBuscaYRespetaElPresupuesto) {
  Respuestas r(5000);
  for (std::uint64_t i = 0; i < 5000; ++i) ASSERT_TRUE(r.Guardar({i, i * 7}, i % 3 == 0));
  for (std::uint64_t i = 0; i < 5000; ++i) ASSERT_EQ(r.Buscar({i, i * 7}), i % 3 == 0 ? 1 : 0);
  EXPECT_EQ(r.Buscar({1, 8}), -1);
  EXPECT_TRUE(r.Guardar({3, 21}, false));  // an update is not a new answer
  EXPECT_EQ(r.Buscar({3, 21}), 0);
  EXPECT_FALSE(r.Guardar({9999, 1}, true));
  r.Vaciar();
  EXPECT_EQ(r.Buscar({3, 21}), -1);
  EXPECT_TRUE(r.Guardar({9999, 1}, true));
  EXPECT_EQ(r.Buscar({9999, 1}), 1);
}

}  // namespace
}  // namespace tarvelo
