#include "bench/carrera.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>

namespace banco {

Resultadodecarrera Correr(const Escuela& escuela, std::int32_t turno, const std::string& carpeta,
                          std::optional<std::int32_t> modo, tarvelo::Estadodecorrida& corrida,
                          double limite) {
  using Reloj = std::chrono::steady_clock;
  Resultadodecarrera r;
  const auto inicio = Reloj::now();
  corrida.Limpiar();

  std::vector<std::int32_t> modos = modo ? std::vector<std::int32_t>{*modo}
                                         : std::vector<std::int32_t>{0, 1};
  std::vector<std::unique_ptr<tarvelo::Motor>> motores;
  try {
    for (std::size_t i = 0; i < modos.size(); ++i)
      motores.push_back(std::make_unique<tarvelo::Motor>(turno, escuela.profesores,
                                                         escuela.asignaturas, corrida, carpeta));
  } catch (const std::exception& e) {
    r.error = e.what();
    return r;
  }

  std::vector<std::future<bool>> tareas;
  for (std::size_t i = 0; i < modos.size(); ++i)
    tareas.push_back(std::async(std::launch::async, tarvelo::Buscarordenaciones,
                                std::ref(*motores[i]), modos[i]));
  const auto fin = inicio + std::chrono::duration_cast<Reloj::duration>(
                                std::chrono::duration<double>(limite));
  auto Agotado = [&] {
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
    if (m.escrito) r.ganador = int(i);
    r.motores.push_back(m);
  }
  r.segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
  return r;
}

}  // namespace banco
