/*
 * Runs one timetable search over a school and measures it: the engines and the complete search are
 * built first, started on threads of their own, watched until an end or the time limit, and then
 * collected into one result. Correr turns the engine choice into a type, so that a single template
 * body serves the three engines. The participants share the caller's `corrida`, whose stop flag,
 * mutex and condition variable tie them to the watching thread. The remaining functions read
 * option texts or reduce a finished result to an outcome and its name.
 */
#include "bench/carrera.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <type_traits>

#include "completa/completa.h"
#include "engine/motor.h"
#include "referencia/motor.h"

namespace banco {

namespace {

using Reloj = std::chrono::steady_clock;

double Desde(Reloj::time_point inicio) {
  return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// Returns only when every started task has ended, also after a stop. An exception while building
// ends up in r.error, one thrown by a task in that participant's own entry.
template <typename Motor>
Resultadodecarrera Corrercon(const Escuela& escuela, std::int32_t turno, const std::string& carpeta,
                             std::optional<std::int32_t> modo, tarvelo::Estadodecorrida& corrida,
                             double limite, Participantes quienes,
                             std::optional<std::int32_t> ayudantes, bool compartir) {
  Resultadodecarrera r;
  const auto inicio = Reloj::now();
  // Cleared before anything is built or started: a `terminado` left over from an earlier run would
  // end the wait below at once.
  corrida.Limpiar();

  std::vector<std::int32_t> modos;
  // Stays empty for the complete search alone, which the code below takes as "no race". A given
  // mode makes a list of one: mode 1 is then engine index 0.
  if (quienes != Participantes::completa)
    modos = modo ? std::vector<std::int32_t>{*modo} : std::vector<std::int32_t>{0, 1};
  std::vector<std::unique_ptr<Motor>> motores;
  std::unique_ptr<tarvelo::completa::Busquedacompleta> completa;
  try {
    for (std::size_t i = 0; i < modos.size(); ++i) {
      motores.push_back(std::make_unique<Motor>(turno, escuela.profesores, escuela.asignaturas,
                                                corrida, carpeta));
      if constexpr (std::is_same_v<Motor, tarvelo::Motor>)
        if (ayudantes) motores.back()->ayudantes = *ayudantes;
    }
    // Linked before either thread starts, and only when both modes run.
    if constexpr (std::is_same_v<Motor, tarvelo::Motor>)
      if (motores.size() == 2 && compartir) Motor::Compartirprimeras(*motores[0], *motores[1]);
    if (quienes != Participantes::carrera) {
      completa = std::make_unique<tarvelo::completa::Busquedacompleta>(turno, escuela.asignaturas,
                                                                       corrida, carpeta);
      // Counted from the start of the run, so the time spent building uses up part of it.
      completa->Limitar(inicio + tarvelo::completa::kLimite);
    }
  } catch (const std::exception& e) {
    r.error = e.what();
    return r;
  }

  // Each task notes when it ended, however it ended.
  struct Anotarfin {
    // Written by the destructor, before the task's future becomes ready, so the value can be read
    // without a lock after get().
    double& segundos;
    Reloj::time_point inicio;
    ~Anotarfin() { segundos = Desde(inicio); }
  };
  // Sized once, so the references the tasks hold stay valid, and declared before the futures:
  // those of std::async wait on destruction, so the slots outlive the threads.
  std::vector<double> fines(modos.size(), 0);
  double fincompleta = 0;
  std::vector<std::future<bool>> tareas;
  for (std::size_t i = 0; i < modos.size(); ++i)
    tareas.push_back(std::async(std::launch::async, [&, i] {
      Anotarfin f{fines[i], inicio};
      return Buscarordenaciones(*motores[i], modos[i]);
    }));
  std::future<tarvelo::completa::Final> tareacompleta;
  if (completa) {
    tareacompleta = std::async(std::launch::async, [&] {
      Anotarfin f{fincompleta, inicio};
      return completa->Buscar();
    });
    // With no engines there is no race to wait for, so the search is told at once.
    if (modos.empty()) completa->Carreraterminada();
  }

  // One fixed point for all the waits, so they do not add up: with a limit of 10 s and an engine
  // that ends at 4 s, the next wait gets 6 s more.
  const auto fin = inicio + std::chrono::duration_cast<Reloj::duration>(
                                std::chrono::duration<double>(limite));
  Reloj::time_point parada;
  auto Agotado = [&] {
    // Taken before the flag is set, so that `detencion` covers the whole reaction to it.
    parada = Reloj::now();
    corrida.detener.store(true);
    r.detenido = true;
  };
  if (!modos.empty()) {
    std::unique_lock<std::mutex> cerrado(corrida.mutexprogreso);
    while (!corrida.terminado) {
      if (limite <= 0) {
        corrida.avisoprogreso.wait(cerrado);
      } else if (corrida.avisoprogreso.wait_until(cerrado, fin) == std::cv_status::timeout &&
                 !corrida.terminado) {
        // Reached only if `terminado` is still false once the mutex is held again: an engine that
        // ends right at the limit is not taken for a timeout here.
        Agotado();
        break;
      }
    }
  }
  // The limit holds for the whole run, also for the engine still searching.
  if (limite > 0 && !r.detenido)
    for (auto& t : tareas)
      if (t.wait_until(fin) == std::future_status::timeout) {
        Agotado();
        break;
      }
  bool error = false;
  for (std::size_t i = 0; i < tareas.size(); ++i) {
    Resultadodemotor m;
    m.modo = modos[i];
    try {
      m.escrito = tareas[i].get();
    } catch (const std::exception& e) {
      m.error = e.what();
      error = true;
    }
    // Read after get(), when the engine's task is over.
    m.contadores = motores[i]->contadores;
    m.mejorpuntaje = motores[i]->mejorpuntaje;
    m.mejor = motores[i]->mejor;
    m.segundos = fines[i];
    // An index into `motores`, not a mode.
    if (m.escrito) r.ganador = int(i);
    r.motores.push_back(m);
  }
  // An engine's timetable decides the run: the window opens the viewer
  // without waiting for the complete search to let go.
  const double decidido = Desde(inicio);
  if (completa) {
    // As the window does: an engine's error stops the run; with no timetable
    // and no stop, the complete search may now write.
    if (error) corrida.detener.store(true);
    else if (r.ganador < 0 && !corrida.detener.load()) completa->Carreraterminada();
    if (limite > 0 && !r.detenido && tareacompleta.wait_until(fin) == std::future_status::timeout)
      Agotado();
    Resultadodecompleta& c = r.completa;
    c.corrio = true;
    try {
      const tarvelo::completa::Final f = tareacompleta.get();
      c.escrito = f == tarvelo::completa::Final::escrito;
      c.imposible = f == tarvelo::completa::Final::imposible;
    } catch (const std::exception& e) {
      c.error = e.what();
    }
    c.puntajeinicial = completa->puntajeinicial;
    c.puntaje = completa->puntaje;
    c.segundos = fincompleta;
  }
  const auto termino = Reloj::now();
  // With a winning engine, the time the complete search takes to let go is left out: decided at
  // 3.0 s and all ended at 3.4 s gives 3.0.
  r.segundos = r.ganador >= 0 ? decidido : std::chrono::duration<double>(termino - inicio).count();
  if (r.detenido) r.detencion = std::chrono::duration<double>(termino - parada).count();
  return r;
}

}  // namespace

// An unknown text returns false and leaves `cual` as it was.
bool Motordetexto(const std::string& texto, Cualmotor& cual) {
  if (texto.empty() || texto == "fast") cual = Cualmotor::rapido;
  else if (texto == "reference") cual = Cualmotor::referencia;
  else if (texto == "literal") cual = Cualmotor::literal;
  else return false;
  return true;
}

bool Completadetexto(const std::string& texto, bool& completa) {
  if (texto.empty() || texto == "on") completa = true;
  else if (texto == "off") completa = false;
  else return false;
  return true;
}

// `error` must come in empty, since text already there makes the outcome an error. A later
// assignment replaces an earlier one, so a building error outranks the complete search's, and that
// one an engine's. An error also outranks a timetable: if one engine wrote and the other threw,
// the outcome is `error`.
Desenlace Desenlacede(const Resultadodecarrera& r, std::string& error) {
  for (const Resultadodemotor& m : r.motores)
    if (!m.error.empty()) error = m.error;
  if (!r.completa.error.empty()) error = r.completa.error;
  if (!r.error.empty()) error = r.error;
  if (!error.empty()) return Desenlace::error;
  if (r.ganador >= 0 || r.completa.escrito) return Desenlace::escrito;
  // A proof of the complete search stops the run: that is no time limit.
  // Only that proof makes a school impossible; engines that found nothing
  // prove nothing.
  if (r.completa.imposible) return Desenlace::imposible;
  // Reached only with nothing written, so a run stopped at the limit that still wrote counts as
  // `escrito`.
  return r.detenido ? Desenlace::detenido : Desenlace::indeciso;
}

std::string Quienescribio(const Resultadodecarrera& r) {
  if (r.ganador >= 0) return "race";
  return r.completa.escrito ? "complete" : "";
}

const char* Nombrededesenlace(Desenlace d) {
  switch (d) {
    case Desenlace::escrito: return "ok";
    case Desenlace::imposible: return "impossible";
    case Desenlace::indeciso: return "undecided";
    case Desenlace::detenido: return "stopped";
    default: return "error";
  }
}

// `ayudantes` and `compartir` are passed to all three but take effect only with the program's
// engine.
Resultadodecarrera Correr(const Escuela& escuela, std::int32_t turno, const std::string& carpeta,
                          std::optional<std::int32_t> modo, tarvelo::Estadodecorrida& corrida,
                          double limite, Cualmotor cual, Participantes quienes,
                          std::optional<std::int32_t> ayudantes, bool compartir) {
  if (cual == Cualmotor::referencia)
    return Corrercon<tarvelo::referencia::Motor>(escuela, turno, carpeta, modo, corrida, limite,
                                                 quienes, ayudantes, compartir);
  if (cual == Cualmotor::literal)
    return Corrercon<tarvelo::referencia::Motorliteral>(escuela, turno, carpeta, modo, corrida,
                                                       limite, quienes, ayudantes, compartir);
  return Corrercon<tarvelo::Motor>(escuela, turno, carpeta, modo, corrida, limite, quienes,
                                   ayudantes, compartir);
}

}  // namespace banco
