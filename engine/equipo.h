#pragma once
// An engine's helpers: threads that try the starts of a level ahead of the
// engine, each on a copy of the engine of its own (its own working state and
// look-ahead memory). A start's result depends only on the records, the
// level, the period order and the start, never on what was tried before, so
// the engine, taking the results in start order, takes exactly the course it
// would take alone: the same solutions, counts, progress and texts.
//
// The helpers run ahead of the engine by a few starts at most, so that little
// is thrown away when the sixth solution or a stop ends the level.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/motor.h"

namespace tarvelo {

struct Motor::Equipo {
  // `n` copies of `dueno` and their threads, for these starts (group index,
  // day, period), the same at every level. `alreves`: each block is tried
  // from its last start to its first, so that where the other engine's
  // helpers try the same block from the front, the two meet in its middle and
  // each takes the other's failed first fills (engine/primeras.h).
  Equipo(Motor& dueno, std::int32_t n, std::vector<std::array<std::int32_t, 3>> arranques,
         bool alreves);
  // Every thread is told to end and waited for.
  ~Equipo();
  Equipo(const Equipo&) = delete;
  Equipo& operator=(const Equipo&) = delete;

  // A new level: the copies take its level and period order; the helpers
  // begin with its first starts.
  void Empezar(std::int32_t nivel, const std::vector<std::int32_t>& orden);
  // The result of start i of the level (waits for it); the engine asks for
  // them in order. A helper's error comes back here.
  Arranque Resultado(std::size_t i);
  // The level is over: no further start is tried, and every helper is idle
  // when this returns.
  void Terminar();

 private:
  void Trabajar(std::size_t quien);
  // Every thread told to end, and waited for.
  void Despedir();

  std::vector<std::array<std::int32_t, 3>> arranques;
  bool alreves;
  std::vector<std::unique_ptr<Motor>> copias;
  std::vector<std::thread> hilos;

  std::mutex cerrojo;
  std::condition_variable hayarranque;  // to the helpers: a start to take, or the end
  std::condition_variable hayresultado;  // to the engine: a result is in, or a helper is idle
  // A start's result and error are written by the helper that tried it and
  // read by the engine once its flag is up: a start takes no lock on its way.
  // The engine says when it sleeps for a result, so that a helper wakes it
  // only then.
  std::vector<Arranque> resultados;
  std::vector<std::exception_ptr> errores;
  std::unique_ptr<std::atomic<bool>[]> listos;
  std::atomic<bool> esperando{false};
  // The rest guarded by `cerrojo`.
  std::size_t siguiente = 0;   // the next start a helper takes
  std::size_t hasta = 0;       // helpers take starts below this (the engine's place + a margin)
  std::int32_t ocupados = 0;   // helpers trying a start now
  // Changed under `cerrojo`; a helper also reads them between two starts.
  std::atomic<bool> enmarcha{false};  // a level is on
  std::atomic<bool> fin{false};       // the threads end
};

}  // namespace tarvelo
