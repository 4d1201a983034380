#include "engine/primeras.h"

#include <new>

namespace tarvelo {

bool Primerasfallidas::Preparar(std::size_t arranques) {
  // call_once makes the table and its size visible to every engine that
  // returns from here.
  std::call_once(hecho, [&] {
    try {
      notas = std::make_unique<std::atomic<std::uint64_t>[]>(std::size_t(kNiveles) * arranques);
      cantidad = arranques;
    } catch (const std::bad_alloc&) {
      // Records from outside can name very many groups: the engines then
      // search without sharing, as each would alone.
    }
  });
  return notas != nullptr && cantidad == arranques;
}

std::int32_t Primerasfallidas::Lugar(std::int32_t nivel) {
  if (nivel >= 18 && nivel <= 20) return 20 - nivel;
  if (nivel >= 4 && nivel <= 6) return 9 - nivel;
  return -1;
}

std::atomic<std::uint64_t>* Primerasfallidas::Nota(std::int32_t nivel, std::size_t i) const {
  const std::int32_t lugar = Lugar(nivel);
  if (lugar < 0 || i >= cantidad) return nullptr;
  return &notas[std::size_t(lugar) * cantidad + i];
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
