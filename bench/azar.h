#pragma once
// The random source of the synthetic schools: the same numbers from the same
// seed on every platform (the standard library's distributions are not).
#include <cstdint>
#include <utility>
#include <vector>

namespace banco {

class Azar {
 public:
  explicit Azar(std::uint64_t semilla) : estado(semilla) {}
  std::uint64_t Siguiente() {
    std::uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Entre(int a, int b) { return a + int(Siguiente() % std::uint64_t(b - a + 1)); }
  bool Prob(double p) { return double(Siguiente() >> 11) * 0x1.0p-53 < p; }
  template <typename T>
  void Mezclar(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Siguiente() % i]);
  }

 private:
  std::uint64_t estado;
};

}  // namespace banco
