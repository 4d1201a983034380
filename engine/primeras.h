#pragma once
// What the two engines of one run tell each other. A start's first fill
// depends only on the records, the level and the start, never on the mode or
// the period order, so where it fails it fails in both engines, with the same
// counts, and the start gives nothing more. Whichever engine (or helper) tries
// such a start first notes it here; the other takes the note instead of
// filling again, and takes exactly the course it would take alone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace tarvelo {

class Primerasfallidas {
 public:
  // Room for `arranques` starts per level, made by the first engine that
  // asks. False for an engine with another number of starts (it must not use
  // these notes), and when there is no memory for them.
  bool Preparar(std::size_t arranques);
  // The look-ahead count of start i's first fill at this level if it failed,
  // else -1.
  std::int64_t Leer(std::int32_t nivel, std::size_t i) const;
  void Anotar(std::int32_t nivel, std::size_t i, std::int64_t anticipaciones);

 private:
  // The levels a search tries: 20, 19, 18, 6, 5 and 4.
  static constexpr std::int32_t kNiveles = 6;
  static std::int32_t Lugar(std::int32_t nivel);
  static constexpr std::uint64_t kFallida = std::uint64_t(1) << 63;
  std::atomic<std::uint64_t>* Nota(std::int32_t nivel, std::size_t i) const;

  std::once_flag hecho;
  std::size_t cantidad = 0;
  std::unique_ptr<std::atomic<std::uint64_t>[]> notas;
};

}  // namespace tarvelo
