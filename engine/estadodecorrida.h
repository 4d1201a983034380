#pragma once
// The shared state of one generation run: the two engines and the window that
// watches them meet only here. The progress form owns one for the whole
// process; tests and the bench make their own, so races can run side by side.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tarvelo {

struct Estadodecorrida {
  // Held by the watcher while it waits and by an engine only while it sets
  // `terminado` or (mode 0) writes its progress value and status text.
  std::mutex mutexprogreso;
  // One waiter, the watcher; notified after a progress step of the mode-0
  // engine and whenever an engine ends, always after `mutexprogreso` is released.
  std::condition_variable avisoprogreso;
  // An engine has ended its search (guarded by `mutexprogreso`).
  bool terminado = false;
  // Stop: set by the user's "Detener" or by the engine that writes the result.
  std::atomic<bool> detener{false};
  // Taken by the first engine with a timetable; only that one writes.
  std::atomic<bool> reclamado{false};
  // The timetable written is in place, but its folder's sync failed (that
  // call's errno; 0 when none): the window tells the user it may not last.
  std::atomic<int> sinasegurar{0};
  // Notifications given so far (read by tests and the bench).
  std::atomic<std::int64_t> avisos{0};

  // What a run does before it builds its engines: all three flags clear,
  // and nothing left unsynced.
  void Limpiar();
  // Sets `terminado` under the lock, then notifies.
  void Terminar();
  // Notifies the watcher (the lock must not be held).
  void Avisar();
  // `terminado`, read under the lock.
  bool Terminado();
};

}  // namespace tarvelo
