// The counting rules as clauses: on every assignment of up to twelve
// literals, the formula holds exactly when the count is as the rule says
// (small rules are written clause by clause, larger ones with helpers: both
// ways are covered).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>

#include "completa/formula.h"
#include "completa/resolutor.h"

namespace tarvelo::completa {
namespace {

bool Nunca() { return false; }

// Whether the formula allows each assignment of variables 1..n (given as the
// bits of a number), for every one of them.
void Comprobar(const Formula& f, int n, const std::function<bool(int cuantas)>& permitido) {
  Resolutor r(f);
  for (unsigned bits = 0; bits < (1u << n); ++bits) {
    std::vector<int> supuestos;
    for (int i = 0; i < n; ++i) supuestos.push_back((bits >> i) & 1 ? i + 1 : -(i + 1));
    const bool esperado = permitido(std::popcount(bits));
    EXPECT_EQ(r.Resolver(Nunca, supuestos) == Veredicto::solucion, esperado)
        << "valores " << bits << " de " << n;
  }
}

std::vector<int> Variables(Formula& f, int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(f.Nueva());
  return v;
}

TEST(Formula, AlomasunoPorParesYEnCadena) {
  for (int n : {0, 1, 2, 3, 5, 8, 10, 11, 12}) {
    SCOPED_TRACE(n);
    Formula f;
    const std::vector<int> v = Variables(f, n);
    f.Alomasuno(v);
    Comprobar(f, n, [](int c) { return c <= 1; });
  }
}

TEST(Formula, Alomas) {
  for (int n : {0, 1, 2, 4, 7, 9, 12})
    for (int m = -1; m <= n + 1; ++m) {
      SCOPED_TRACE(std::to_string(m) + " de " + std::to_string(n));
      Formula f;
      const std::vector<int> v = Variables(f, n);
      f.Alomas(v, m);
      Comprobar(f, n, [m](int c) { return c <= std::max(m, 0); });
    }
}

TEST(Formula, Exactamente) {
  for (int n = 0; n <= 7; ++n)
    for (int h = -1; h <= n + 1; ++h) {
      SCOPED_TRACE(std::to_string(h) + " de " + std::to_string(n));
      Formula f;
      const std::vector<int> v = Variables(f, n);
      f.Exactamente(v, h);
      Comprobar(f, n, [h](int c) { return c == h; });
    }
}

// The unary count: on every assignment of up to eight literals, each output
// can only take its own value (at least j + 1 of them hold), so a solution
// exists with it and none against it.
TEST(Formula, CuentaExacta) {
  for (int n = 0; n <= 8; ++n)
    for (std::size_t hasta : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(3),
                              std::size_t(n), std::size_t(n + 1)}) {
      SCOPED_TRACE(std::to_string(hasta) + " de " + std::to_string(n));
      Formula f;
      const std::vector<int> v = Variables(f, n);
      const std::vector<int> cuenta = f.Cuenta(v, hasta);
      ASSERT_EQ(cuenta.size(), std::min(hasta, std::size_t(n)));
      Resolutor r(f);
      for (unsigned bits = 0; bits < (1u << n); ++bits) {
        std::vector<int> supuestos;
        for (int i = 0; i < n; ++i) supuestos.push_back((bits >> i) & 1 ? i + 1 : -(i + 1));
        for (std::size_t j = 0; j < cuenta.size(); ++j) {
          const bool vale = std::size_t(std::popcount(bits)) >= j + 1;
          supuestos.push_back(vale ? cuenta[j] : -cuenta[j]);
          EXPECT_EQ(r.Resolver(Nunca, supuestos), Veredicto::solucion) << bits << " " << j;
          supuestos.back() = -supuestos.back();
          EXPECT_EQ(r.Resolver(Nunca, supuestos), Veredicto::imposible) << bits << " " << j;
          supuestos.pop_back();
        }
      }
    }
}

// The counter's registers follow the literals both ways, so the solver
// settles them by propagation alone: with h of n literals set true, the rest
// are forced false without a search (and the reverse).
TEST(Formula, ExactamenteSinBusqueda) {
  Formula f;
  const std::vector<int> v = Variables(f, 6);
  f.Exactamente(v, 2);
  Resolutor r(f);
  ASSERT_EQ(r.Resolver(Nunca, std::vector<int>{1, 4}), Veredicto::solucion);
  for (int x : {2, 3, 5, 6}) EXPECT_FALSE(r.Valor(x));
  ASSERT_EQ(r.Resolver(Nunca, std::vector<int>{-1, -2, -3, -4}), Veredicto::solucion);
  EXPECT_TRUE(r.Valor(5));
  EXPECT_TRUE(r.Valor(6));
}

// n + 1 pigeons in n holes: a formula that a solver needs long for when n is
// large (seconds from about 12 on).
Formula Palomas(int n) {
  Formula f;
  std::vector<std::vector<int>> x(std::size_t(n + 1));
  for (auto& fila : x) fila = Variables(f, n);
  for (const auto& fila : x) f.Clausula(fila);
  for (int h = 0; h < n; ++h) {
    std::vector<int> agujero;
    for (const auto& fila : x) agujero.push_back(fila[std::size_t(h)]);
    f.Alomasuno(agujero);
  }
  return f;
}

TEST(Resolutor, ImposibleYParada) {
  {
    Formula f;
    const int a = f.Nueva();
    f.Clausula({a});
    f.Clausula({-a});
    EXPECT_EQ(Resolutor(f).Resolver(Nunca), Veredicto::imposible);
  }
  {
    Formula f;
    f.Falsa();
    EXPECT_EQ(Resolutor(f).Resolver(Nunca), Veredicto::imposible);
  }
  // Told to stop: it stops, and a later call may still finish.
  Resolutor r(Palomas(15));
  int preguntas = 0;
  EXPECT_EQ(r.Resolver([&] { return ++preguntas > 100; }), Veredicto::interrumpido);
  EXPECT_GT(preguntas, 100);
  Resolutor pocas(Palomas(4));
  EXPECT_EQ(pocas.Resolver(Nunca), Veredicto::imposible);
  // Told to stop while it loads: it answers nothing but interrumpido.
  Resolutor cortado(Palomas(4), [] { return true; });
  EXPECT_EQ(cortado.Resolver(Nunca), Veredicto::interrumpido);
}

}  // namespace
}  // namespace tarvelo::completa
