#include "engine/primeras.h"

namespace tarvelo {

bool Primerasfallidas::Preparar(std::size_t arranques) {
  // call_once makes the table and its size visible to every engine that
  // returns from here.
  std::call_once(hecho, [&] {
    notas = std::make_unique<std::atomic<std::uint64_t>[]>(std::size_t(kNiveles) * arranques);
    cantidad = arranques;
  });
  return cantidad == arranques;
}

std::atomic<std::uint64_t>* Primerasfallidas::Nota(std::int32_t nivel, std::size_t i) const {
  if (nivel < 0 || nivel >= kNiveles || i >= cantidad) return nullptr;
  return &notas[std::size_t(nivel) * cantidad + i];
}

std::int64_t Primerasfallidas::Leer(std::int32_t nivel, std::size_t i) const {
  const std::atomic<std::uint64_t>* n = Nota(nivel, i);
  const std::uint64_t v = n ? n->load(std::memory_order_relaxed) : 0;
  return v & kFallida ? std::int64_t(v & ~kFallida) : -1;
}

void Primerasfallidas::Anotar(std::int32_t nivel, std::size_t i, std::int64_t anticipaciones) {
  std::atomic<std::uint64_t>* n = Nota(nivel, i);
  if (n && anticipaciones >= 0) n->store(kFallida | std::uint64_t(anticipaciones), std::memory_order_relaxed);
}

}  // namespace tarvelo
