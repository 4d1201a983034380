#pragma once
// Runs the engine the way a generation run does: the run's flags cleared, the
// engines built from the same records, each search on a thread of its own, the
// watcher waiting on the run's condition variable until an engine has ended,
// then both results taken in order.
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
};

struct Resultadodecarrera {
  std::string error;          // the engines could not be built ("Nada que ordenar.")
  bool detenido = false;      // the time limit ran out and the run was stopped
  double detencion = 0;       // then, seconds from the stop flag set to both engines ended
  int ganador = -1;           // index in `motores` of the engine that wrote, -1 for none
  std::vector<Resultadodemotor> motores;
  double segundos = 0;
};

// How a run ended: a timetable written, none found, stopped at the time
// limit, or an error (the engines could not be built, or one threw).
enum class Desenlace : std::int32_t { escrito, imposible, detenido, error };
// The run's ending; `error` gets the error's text when there is one.
Desenlace Desenlacede(const Resultadodecarrera& r, std::string& error);
// "ok", "impossible", "stopped", "error".
const char* Nombrededesenlace(Desenlace d);

// One engine in one mode, or (modo empty) engine 1 in mode 0 against engine 2
// in mode 1. The timetable goes to `carpeta`. With a limit in seconds above 0
// the watcher sets the stop flag when it runs out.
Resultadodecarrera Correr(const Escuela& escuela, std::int32_t turno, const std::string& carpeta,
                          std::optional<std::int32_t> modo, tarvelo::Estadodecorrida& corrida,
                          double limite = 0, Cualmotor cual = Cualmotor::rapido);

}  // namespace banco
