#include "engine/equipo.h"

#include <sched.h>

#include <algorithm>

namespace tarvelo {

namespace {

// How many consecutive starts a helper takes at a time (fewer towards the end
// of a level, so that the engine does not wait long for the last ones), and
// how many the helpers may run ahead of the engine, per helper.
constexpr std::size_t kBloque = 32;
constexpr std::size_t kAdelanto = 2 * kBloque;
// The most helpers an engine takes: beyond, their copies cost more memory
// than their starts save.
constexpr std::int32_t kMaximodeayudantes = 4;
// A copy's share of the look-ahead memory's budget. A helper tries only some
// of the starts, and with every core at work the tables compete for the
// processor's cache: eight times smaller ones answer less often but faster,
// and the search ends sooner (bench/README.md).
constexpr std::size_t kPartedememoria = 8;

}  // namespace

std::int32_t Nucleosdelproceso() {
  // The cores this process may run on: confined by taskset or a container,
  // it has fewer than the machine.
  cpu_set_t mascara;
  CPU_ZERO(&mascara);
  if (sched_getaffinity(0, sizeof mascara, &mascara) == 0) {
    const int n = CPU_COUNT(&mascara);
    if (n > 0) return std::int32_t(n);
  }
  return std::int32_t(std::max(1u, std::thread::hardware_concurrency()));
}

std::int32_t Motor::Ayudantespara(std::int32_t nucleos) {
  // The two engines of a run share the cores; while helpers work, an
  // engine's own thread only waits for their results (and the complete
  // search seldom needs its core for long). One helper alone would only move
  // the work off the engine's thread, and on one or two cores the engines
  // and the complete search already take every core there is.
  const std::int32_t cadauno = std::min(nucleos / 2, kMaximodeayudantes);
  return cadauno >= 2 ? cadauno : 0;
}

std::int32_t Motor::Ayudantespordefecto() { return Ayudantespara(Nucleosdelproceso()); }

Motor::~Motor() = default;

Motor::Equipo::Equipo(Motor& dueno, std::int32_t n,
                      std::vector<std::array<std::int32_t, 3>> arranques, bool alreves)
    : arranques(std::move(arranques)),
      alreves(alreves),
      listos(std::make_unique<std::atomic<bool>[]>(this->arranques.size())) {
  for (std::int32_t i = 0; i < n; ++i) {
    std::unique_ptr<Motor> copia(new Motor(Copiadeayudante{}, dueno));
    copia->ayudantes = 0;
    copia->primeras = dueno.primeras;
    if (dueno.limites)
      copia->Limitarmemoria(dueno.limites->numeros, dueno.limites->palabras,
                            dueno.limites->respuestas);
    else
      copia->Limitarmemoria(kNumeros / kPartedememoria, kPalabras / kPartedememoria,
                            kRespuestas / kPartedememoria);
    copia->Preparar();
    copias.push_back(std::move(copia));
  }
  // The threads start only once every copy is ready; should one fail to
  // start, those already running are ended before the error goes on.
  try {
    for (std::size_t i = 0; i < copias.size(); ++i) hilos.emplace_back([this, i] { Trabajar(i); });
  } catch (...) {
    Despedir();
    throw;
  }
}

Motor::Equipo::~Equipo() { Despedir(); }

void Motor::Equipo::Despedir() {
  {
    std::lock_guard<std::mutex> cerrado(cerrojo);
    fin = true;
  }
  hayarranque.notify_all();
  for (std::thread& h : hilos)
    if (h.joinable()) h.join();
}

void Motor::Equipo::Empezar(std::int32_t nivel, const std::vector<std::int32_t>& orden) {
  std::lock_guard<std::mutex> cerrado(cerrojo);
  // Every helper is idle between levels: the copies are the engine's to set.
  for (auto& c : copias) {
    c->nivel = nivel;
    c->orden = orden;
    c->Reiniciarbusqueda();
  }
  resultados.assign(arranques.size(), Arranque{});
  errores.assign(arranques.size(), nullptr);
  for (std::size_t i = 0; i < arranques.size(); ++i) listos[i].store(false);
  siguiente = 0;
  hasta = std::min(arranques.size(), kAdelanto * copias.size());
  enmarcha = true;
  hayarranque.notify_all();
}

Arranque Motor::Equipo::Resultado(std::size_t i) {
  if (i % kBloque == 0) {
    // The engine is at start i: the helpers may run that much further.
    std::lock_guard<std::mutex> cerrado(cerrojo);
    const std::size_t nuevo = std::min(arranques.size(), i + kAdelanto * copias.size());
    if (nuevo > hasta) {
      hasta = nuevo;
      hayarranque.notify_all();
    }
  }
  if (!listos[i].load()) {
    // Start i is below `hasta`, so a helper takes it: every start taken gets
    // its result, also after a stop.
    std::unique_lock<std::mutex> cerrado(cerrojo);
    esperando.store(true);
    hayresultado.wait(cerrado, [&] { return listos[i].load(); });
    esperando.store(false);
  }
  if (errores[i]) std::rethrow_exception(errores[i]);
  return resultados[i];
}

void Motor::Equipo::Terminar() {
  std::unique_lock<std::mutex> cerrado(cerrojo);
  enmarcha = false;
  hayresultado.wait(cerrado, [&] { return ocupados == 0; });
}

void Motor::Equipo::Trabajar(std::size_t quien) {
  Motor& copia = *copias[quien];
  std::unique_lock<std::mutex> cerrado(cerrojo);
  while (true) {
    hayarranque.wait(cerrado, [&] { return fin || (enmarcha && siguiente < hasta); });
    if (fin) return;
    // A few consecutive starts: their fills ask much the same of the
    // look-aheads, which the copy's memory then answers.
    const std::size_t desde = siguiente;
    const std::size_t resto = arranques.size() - siguiente;
    const std::size_t cuantos =
        std::min({kBloque, hasta - siguiente, std::max<std::size_t>(1, resto / (2 * copias.size()))});
    siguiente += cuantos;
    ++ocupados;
    cerrado.unlock();
    for (std::size_t j = 0; j < cuantos; ++j) {
      const std::size_t i = alreves ? desde + cuantos - 1 - j : desde + j;
      try {
        const auto [g, d, p] = arranques[i];
        resultados[i] = copia.Probararranque(g, d, p, i);
        copia.Reiniciarbusqueda();
      } catch (...) {
        errores[i] = std::current_exception();
      }
      listos[i].store(true);
      if (esperando.load()) {
        // The engine sleeps, or is about to: it wakes after this lock.
        std::lock_guard<std::mutex> avisado(cerrojo);
        hayresultado.notify_all();
      }
      // The level is over (the sixth solution): the rest is not wanted. A
      // stop does not end the block: a start of a stopped run ends at its
      // first step, and the engine may be waiting for one of this block's.
      if (!enmarcha.load() || fin.load()) break;
    }
    cerrado.lock();
    --ocupados;
    hayresultado.notify_all();
  }
}

}  // namespace tarvelo
