#include "bench/carrera.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>

#include "engine/motor.h"
#include "referencia/motor.h"

namespace banco {

namespace {

using Reloj = std::chrono::steady_clock;

template <typename Motor>
Resultadodecarrera Corrercon(const Escuela& escuela, std::int32_t turno, const std::string& carpeta,
                             std::optional<std::int32_t> modo, tarvelo::Estadodecorrida& corrida,
                             double limite) {
  Resultadodecarrera r;
  const auto inicio = Reloj::now();
  corrida.Limpiar();

  std::vector<std::int32_t> modos = modo ? std::vector<std::int32_t>{*modo}
                                         : std::vector<std::int32_t>{0, 1};
  std::vector<std::unique_ptr<Motor>> motores;
  try {
    for (std::size_t i = 0; i < modos.size(); ++i)
      motores.push_back(std::make_unique<Motor>(turno, escuela.profesores, escuela.asignaturas,
                                                corrida, carpeta));
  } catch (const std::exception& e) {
    r.error = e.what();
    return r;
  }

  std::vector<std::future<bool>> tareas;
  for (std::size_t i = 0; i < modos.size(); ++i)
    tareas.push_back(std::async(std::launch::async, [&motor = *motores[i], m = modos[i]] {
      return Buscarordenaciones(motor, m);
    }));
  const auto fin = inicio + std::chrono::duration_cast<Reloj::duration>(
                                std::chrono::duration<double>(limite));
  Reloj::time_point parada;
  auto Agotado = [&] {
    parada = Reloj::now();
    corrida.detener.store(true);
    r.detenido = true;
  };
  {
    std::unique_lock<std::mutex> cerrado(corrida.mutexprogreso);
    while (!corrida.terminado) {
      if (limite <= 0) {
        corrida.avisoprogreso.wait(cerrado);
      } else if (corrida.avisoprogreso.wait_until(cerrado, fin) == std::cv_status::timeout &&
                 !corrida.terminado) {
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
  for (std::size_t i = 0; i < tareas.size(); ++i) {
    Resultadodemotor m;
    m.modo = modos[i];
    try {
      m.escrito = tareas[i].get();
    } catch (const std::exception& e) {
      m.error = e.what();
    }
    m.contadores = motores[i]->contadores;
    m.mejorpuntaje = motores[i]->mejorpuntaje;
    m.mejor = motores[i]->mejor;
    if (m.escrito) r.ganador = int(i);
    r.motores.push_back(m);
  }
  const auto termino = Reloj::now();
  r.segundos = std::chrono::duration<double>(termino - inicio).count();
  if (r.detenido) r.detencion = std::chrono::duration<double>(termino - parada).count();
  return r;
}

}  // namespace

bool Motordetexto(const std::string& texto, Cualmotor& cual) {
  if (texto.empty() || texto == "fast") cual = Cualmotor::rapido;
  else if (texto == "reference") cual = Cualmotor::referencia;
  else if (texto == "literal") cual = Cualmotor::literal;
  else return false;
  return true;
}

Desenlace Desenlacede(const Resultadodecarrera& r, std::string& error) {
  for (const Resultadodemotor& m : r.motores)
    if (!m.error.empty()) error = m.error;
  if (!r.error.empty()) error = r.error;
  if (!error.empty()) return Desenlace::error;
  if (r.ganador >= 0) return Desenlace::escrito;
  return r.detenido ? Desenlace::detenido : Desenlace::imposible;
}

const char* Nombrededesenlace(Desenlace d) {
  switch (d) {
    case Desenlace::escrito: return "ok";
    case Desenlace::imposible: return "impossible";
    case Desenlace::detenido: return "stopped";
    default: return "error";
  }
}

Resultadodecarrera Correr(const Escuela& escuela, std::int32_t turno, const std::string& carpeta,
                          std::optional<std::int32_t> modo, tarvelo::Estadodecorrida& corrida,
                          double limite, Cualmotor cual) {
  if (cual == Cualmotor::referencia)
    return Corrercon<tarvelo::referencia::Motor>(escuela, turno, carpeta, modo, corrida, limite);
  if (cual == Cualmotor::literal)
    return Corrercon<tarvelo::referencia::Motorliteral>(escuela, turno, carpeta, modo, corrida,
                                                       limite);
  return Corrercon<tarvelo::Motor>(escuela, turno, carpeta, modo, corrida, limite);
}

}  // namespace banco
