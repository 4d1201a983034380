#include "completa/formula.h"

#include <algorithm>

namespace tarvelo::completa {

namespace {

// Up to this many literals "at most one" is written pair by pair; beyond, a
// chain of helper variables keeps it linear. Binary clauses cost the solver
// least, and every helper variable costs memory: the pairs win up to here.
constexpr std::size_t kParesdirectos = 10;
// "At most m" is written as one clause per set of m + 1 literals (no helper
// variables) while there are at most this many such sets.
constexpr std::uint64_t kConjuntosdirectos = 128;

// The number of sets of k of n things, stopping once it passes `tope`.
std::uint64_t Combinaciones(std::size_t n, std::size_t k, std::uint64_t tope) {
  std::uint64_t c = 1;
  for (std::size_t i = 0; i < k; ++i) {
    c = c * (n - i) / (i + 1);
    if (c > tope) return tope + 1;
  }
  return c;
}

}  // namespace

int Formula::Nueva() { return ++variables; }

void Formula::Clausula(std::initializer_list<int> l) {
  Clausula(std::span<const int>(l.begin(), l.size()));
}

void Formula::Clausula(std::span<const int> l) {
  literales.insert(literales.end(), l.begin(), l.end());
  literales.push_back(0);
  ++clausulas;
}

void Formula::Alomasuno(std::span<const int> l) {
  const std::size_t n = l.size();
  if (n < 2) return;
  if (n <= kParesdirectos) {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j) Clausula({-l[i], -l[j]});
    return;
  }
  // s[i]: one of the first i + 1 literals holds.
  int anterior = Nueva();
  Clausula({-l[0], anterior});
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const int s = Nueva();
    Clausula({-l[i], s});
    Clausula({-anterior, s});
    Clausula({-l[i], -anterior});
    anterior = s;
  }
  Clausula({-l[n - 1], -anterior});
}

std::vector<std::vector<int>> Formula::Contador(std::span<const int> l, std::size_t hasta,
                                                bool exacto) {
  const std::size_t n = l.size();
  std::vector<std::vector<int>> r(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t ancho = std::min(i + 1, hasta);
    r[i].resize(ancho);
    for (std::size_t j = 0; j < ancho; ++j) r[i][j] = Nueva();
    for (std::size_t j = 0; j < ancho; ++j) {
      const int x = r[i][j];
      const bool hayigual = i > 0 && j < r[i - 1].size();  // r[i-1][j]
      const bool haymenos = i > 0 && j > 0;                 // r[i-1][j-1]
      // Upward: a count reached stays reached, and grows by the literal.
      if (j == 0) Clausula({-l[i], x});
      if (hayigual) Clausula({-r[i - 1][j], x});
      if (haymenos) Clausula({-r[i - 1][j - 1], -l[i], x});
      if (!exacto) continue;
      // Downward: a count is reached only through one of those two ways.
      if (hayigual) Clausula({-x, r[i - 1][j], l[i]});
      else Clausula({-x, l[i]});
      if (j > 0) {
        if (hayigual) Clausula({-x, r[i - 1][j], r[i - 1][j - 1]});
        else Clausula({-x, r[i - 1][j - 1]});
      }
    }
  }
  return r;
}

void Formula::Alomas(std::span<const int> l, std::int64_t m) {
  const std::size_t n = l.size();
  if (m >= std::int64_t(n)) return;
  if (m <= 0) {
    for (int x : l) Clausula({-x});
    return;
  }
  if (m == 1) {
    Alomasuno(l);
    return;
  }
  const std::size_t k = std::size_t(m) + 1;
  if (Combinaciones(n, k, kConjuntosdirectos) <= kConjuntosdirectos) {
    // Every set of m + 1 literals has one that does not hold.
    std::vector<std::size_t> indice(k);
    for (std::size_t i = 0; i < k; ++i) indice[i] = i;
    std::vector<int> clausula(k);
    while (true) {
      for (std::size_t i = 0; i < k; ++i) clausula[i] = -l[indice[i]];
      Clausula(clausula);
      std::size_t i = k;
      while (i > 0 && indice[i - 1] == n - k + (i - 1)) --i;
      if (i == 0) return;
      ++indice[i - 1];
      for (std::size_t j = i; j < k; ++j) indice[j] = indice[j - 1] + 1;
    }
  }
  const auto r = Contador(l, k, false);
  Clausula({-r[n - 1][std::size_t(m)]});
}

void Formula::Exactamente(std::span<const int> l, std::int64_t h) {
  const std::size_t n = l.size();
  if (h < 0 || h > std::int64_t(n)) {
    Falsa();
    return;
  }
  if (h == 0 || h == std::int64_t(n)) {
    for (int x : l) Clausula({h == 0 ? -x : x});
    return;
  }
  const auto r = Contador(l, std::size_t(h) + 1, true);
  Clausula({r[n - 1][std::size_t(h) - 1]});
  if (std::size_t(h) < n) Clausula({-r[n - 1][std::size_t(h)]});
}

std::vector<int> Formula::Cuenta(std::span<const int> l, std::size_t hasta) {
  if (l.empty() || hasta == 0) return {};
  return Contador(l, std::min(hasta, l.size()), true).back();
}

}  // namespace tarvelo::completa
