#pragma once
// The generation run's third participant: a complete search over exactly the
// rules every written timetable keeps (completa/modelo.h). It starts with the
// two engines, on a thread of its own, and shares only the run's flags:
// - a proof that no timetable exists stops the engines at once;
// - a timetable it finds waits for the engines: only when both have ended
//   without one (the watcher says so) is it written, through the same writer
//   and claim rules as theirs; meanwhile it is improved by the engines' score;
// - "Detener" (the run's stop flag) ends it within milliseconds, and a time
//   limit ends its search.
// An error in its search ends only it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "completa/resolutor.h"
#include "engine/estadodecorrida.h"
#include "store/registros.h"

namespace tarvelo::completa {

// How the complete search ended: it wrote the timetable file, it proved that
// no timetable exists, or neither (stopped, out of time, claim lost, an error).
enum class Final { escrito, imposible, nada };

// The complete search's time limit, counted from the start of the run.
inline constexpr std::chrono::seconds kLimite{60};

class Busquedacompleta {
 public:
  using Reloj = std::chrono::steady_clock;

  // Copies the records. The timetable goes to the data folder, or into
  // `carpeta` (ending in "/").
  Busquedacompleta(std::int32_t turno, const std::vector<Asignatura>& asignaturas,
                   Estadodecorrida& corrida, std::optional<std::string> carpeta = std::nullopt);
  Busquedacompleta(const Busquedacompleta&) = delete;
  Busquedacompleta& operator=(const Busquedacompleta&) = delete;

  // The search ends by this moment at the latest (none: no limit).
  void Limitar(Reloj::time_point hasta) { limite = hasta; }
  std::optional<Reloj::time_point> Limite() const { return limite; }

  // The whole life of the participant, on its own thread; notifies the
  // run's watcher when it ends. Throws only the writer's errors.
  Final Buscar();

  // Told by the watcher once both engines have ended without a timetable:
  // from then on a timetable found is written.
  void Carreraterminada();
  // Waits until the watcher has said so (true) or the run is stopped (false).
  bool Esperarcarrera();

  // What the search reached (read once its thread has ended): the score of
  // its timetable as found and after the improvement pass (0: none found).
  std::int32_t puntajeinicial = 0;
  std::int32_t puntaje = 0;

  // The steps of the search that ask whether to stop: the flow check of
  // each teacher and group, building the model,
  // loading the solver, the solver's search, the improvement pass.
  enum class Paso { flujo, modelo, carga, busqueda, mejora };
  // When set (before Buscar), called on the participant's thread at every
  // such ask, before the stop flag is read: what a step does after a stop
  // can be counted with it.
  std::function<void(Paso)> alpreguntar;

 private:
  // Whether the run is stopped, as a step asks it.
  bool Detenida(Paso paso);
  bool Parar();
  // The search proper: a timetable found (into `grilla`, improved), a proof
  // that none exists, or neither.
  Veredicto Resolver(std::vector<std::int32_t>& grilla);
  Final Escribir(const std::vector<std::int32_t>& grilla);

  std::int32_t turno;
  std::vector<Asignatura> asignaturas;
  Estadodecorrida& corrida;
  std::optional<std::string> carpeta;
  std::optional<Reloj::time_point> limite;
  std::uint32_t consultas = 0;  // of Parar, to read the clock only now and then

  std::mutex cerrojo;
  std::condition_variable aviso;
  bool carreraterminada = false;  // guarded by `cerrojo`
};

}  // namespace tarvelo::completa
