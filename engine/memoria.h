#pragma once
// Exact memory for the look-aheads. A search resets and refills the
// timetable thousands of times, and the look-aheads see the same group and
// teacher states again and again (in a search that finds nothing, over nine
// calls in ten): their answers depend only on those states, the subject and
// the slot, so an answer found once serves every later call.
//
// Nothing here trusts a hash: a state is kept word for word and compared in
// full before its number is given again, so two different states never share
// an answer. Both tables start small and double as they fill, up to a fixed
// budget; when either is full the engine forgets everything at once and goes
// on computing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelo {

// Mixes words into a hash (the tables only use it to find a place).
inline std::uint64_t Mezclar(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// Numbers for contents (sequences of 64-bit words): the same words, the same
// number, until `Vaciar`.
class Numerador {
 public:
  static constexpr std::uint32_t kNinguno = 0xFFFFFFFFu;
  // At most `numeros` contents and `palabras` words in all.
  Numerador(std::size_t numeros, std::size_t palabras);
  // The number of a content; kNinguno when a new one does not fit.
  std::uint32_t Numero(const std::uint64_t* p, std::uint32_t n);
  void Vaciar();

 private:
  struct Ranura {
    std::uint32_t huella = 0;  // high half of the content's hash
    std::uint32_t desde = 0;
    std::uint32_t largo = 0;
    std::uint32_t numeromasuno = 0;  // 0: empty
  };
  void Crecer();
  std::vector<Ranura> ranuras;  // a power of two, kept at most half full
  std::vector<std::uint64_t> almacen;
  std::size_t maximonumeros, maximopalabras;
  std::uint32_t cantidad = 0;
};

// Yes or no answers by a key of two words; the first word below 2^62.
class Respuestas {
 public:
  struct Clave {
    std::uint64_t a, b;
  };
  explicit Respuestas(std::size_t maximo);
  // -1 unknown, else 0 or 1.
  int Buscar(const Clave& c) const;
  // False when it is full.
  bool Guardar(const Clave& c, bool valor);
  void Vaciar();

 private:
  static constexpr std::uint64_t kOcupada = 1ull << 63, kSi = 1ull << 62;
  struct Ranura {
    std::uint64_t a = 0;  // the key's first word, kOcupada and the answer in kSi
    std::uint64_t b = 0;
  };
  void Crecer();
  std::vector<Ranura> ranuras;  // a power of two, kept at most half full
  std::size_t maximo;
  std::size_t cantidad = 0;
};

}  // namespace tarvelo
