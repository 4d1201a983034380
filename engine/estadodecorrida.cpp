/*
 * Resets a run's shared flags and signals an engine's end to the watcher.
 */
#include "engine/estadodecorrida.h"

namespace tarvelo {

void Estadodecorrida::Limpiar() {
  {
    std::lock_guard<std::mutex> cerrado(mutexprogreso);
    terminado = false;
  }
  detener.store(false);
  reclamado.store(false);
  sinasegurar.store(0);
}

void Estadodecorrida::Terminar() {
  {
    // Under the lock, the change cannot slip between a waiter's check and its sleep, which would
    // lose the wake-up.
    std::lock_guard<std::mutex> cerrado(mutexprogreso);
    terminado = true;
  }
  Avisar();
}

void Estadodecorrida::Avisar() {
  avisos.fetch_add(1, std::memory_order_relaxed);
  avisoprogreso.notify_one();
}

bool Estadodecorrida::Terminado() {
  std::lock_guard<std::mutex> cerrado(mutexprogreso);
  return terminado;
}

}  // namespace tarvelo
