#pragma once
// Runs the engine the way a generation run does: the run's flags cleared, the
// engines built from the same records, each search on a thread of its own, the
// watcher waiting on the run's condition variable until an engine has ended,
// then both results taken in order. With the complete search, it runs beside
// them as the third participant, exactly as in the program: when both engines
// end without a timetable the watcher tells it so and waits for it.
#include <cstdint>
#include <optional>
#include <string>

#include "bench/escuela.h"
#include "engine/estadodecorrida.h"
#include "engine/resultado.h"

namespace banco {

// The program's engine, the exact one it is compared with, or the exact one
// without the rule that keeps "Imperativa" blocks whole (the search as written).
enum class Cualmotor { rapido, referencia, literal };
// "fast" (or empty), "reference" and "literal".
bool Motordetexto(const std::string& texto, Cualmotor& cual);

struct Resultadodemotor {
  std::int32_t modo = 0;
  bool escrito = false;  // this engine wrote the timetable file
  std::string error;     // text of an error it threw
  tarvelo::Contadores contadores;
  std::int32_t mejorpuntaje = 0;
  tarvelo::Puntodepartida mejor;
  double segundos = 0;  // from the start of the run to this engine's end
};

// The complete search's part in a run.
struct Resultadodecompleta {
  bool corrio = false;   // it took part
  bool escrito = false;  // it wrote the timetable file
  bool imposible = false;  // it proved that no timetable exists
  std::string error;     // text of an error it threw (only its writer's)
  std::int32_t puntajeinicial = 0, puntaje = 0;  // its timetable's, before and after improving
  double segundos = 0;   // from the start of the run to its end
};

struct Resultadodecarrera {
  std::string error;          // the engines could not be built ("Nada que ordenar.")
  bool detenido = false;      // the time limit ran out and the run was stopped
  double detencion = 0;       // then, seconds from the stop flag set to both engines ended
  int ganador = -1;           // index in `motores` of the engine that wrote, -1 for none
  std::vector<Resultadodemotor> motores;
  Resultadodecompleta completa;
  // From the start to the run's outcome: both engines' results taken, and
  // when neither wrote, the complete search's too.
  double segundos = 0;
};

// How a run ended: a timetable written; a proof that none exists (the
// complete search's); none found and nothing proved (the race alone, or the
// complete search at its own limit or failing); stopped at the bench's time
// limit; or an error (the engines could not be built, or one threw).
enum class Desenlace : std::int32_t { escrito, imposible, indeciso, detenido, error };
// The run's ending; `error` gets the error's text when there is one.
Desenlace Desenlacede(const Resultadodecarrera& r, std::string& error);
// "ok", "impossible", "undecided", "stopped", "error".
const char* Nombrededesenlace(Desenlace d);

// Who takes part in a run: the two engines' race, the race and the complete
// search (as the program runs them), or the complete search alone (as if the
// engines had ended at once without a timetable).
enum class Participantes { carrera, carreraycompleta, completa };
// "off" (the race alone), "on" or empty.
bool Completadetexto(const std::string& texto, bool& completa);

// One engine in one mode, or (modo empty) engine 1 in mode 0 against engine 2
// in mode 1, with or without the complete search. The timetable goes to
// `carpeta`. With a limit in seconds above 0 the watcher sets the stop flag
// when it runs out. `ayudantes`: the program's engine's helpers (none given:
// as many as the machine offers). `compartir`: the program's two engines
// share what their first fills find, as in the program.
Resultadodecarrera Correr(const Escuela& escuela, std::int32_t turno, const std::string& carpeta,
                          std::optional<std::int32_t> modo, tarvelo::Estadodecorrida& corrida,
                          double limite = 0, Cualmotor cual = Cualmotor::rapido,
                          Participantes quienes = Participantes::carrera,
                          std::optional<std::int32_t> ayudantes = std::nullopt,
                          bool compartir = true);
// Who wrote: "race", "complete" or "" (nobody).
std::string Quienescribio(const Resultadodecarrera& r);

}  // namespace banco
