// The search driver: the whole life of one worker of a generation run.
#include <algorithm>
#include <array>

#include "engine/equipo.h"
#include "engine/motor.h"
#include "store/texto.h"

namespace tarvelo {

namespace {

constexpr std::int32_t kMaximodesoluciones = 6;

std::u16string Textodeestado(std::int32_t encontradas, bool consegunda, std::int32_t nivel) {
  std::u16string t = encontradas == 1
                         ? std::u16string(u"Se ha determinado: 1 ordenación.")
                         : u"Se han determinado: " + Entero(encontradas) + u" ordenaciones.";
  return consegunda ? t + u" (f." + Entero(nivel) + u")" : t + u" Continúa...";
}

}  // namespace

Arranque Motor::Probararranque(std::int32_t g, std::int32_t d, std::int32_t p, std::size_t i) {
  Arranque a;
  if (primeras) {
    // The other engine's first fill of this start failed: so would this one.
    const std::int64_t vistas = primeras->Leer(nivel, i);
    if (vistas >= 0) {
      a.cuenta.llenados = 1;
      a.cuenta.anticipaciones = vistas;
      return a;
    }
  }
  const Contadores antes = contadores;
  const std::int32_t c = grupos[g];
  const bool primera = Llenardesde(d, p, c);
  // A fill that failed because the run was stopped says nothing of the start
  // (the stop is never taken back within a run).
  if (!primera && primeras && !Detenido() && contadores.llenados - antes.llenados == 1)
    primeras->Anotar(nivel, i, contadores.anticipaciones - antes.anticipaciones);
  if (primera) {
    if (Llenartodos()) {
      a.solucion = true;
    } else if (nivel == 4 || nivel == 18) {
      // A second fixed start, one group code below, on top of the first.
      Reiniciarbusqueda();
      if (!Llenardesde(d, p, c)) {
        a.sinreinicio = true;
      } else if (c != 0 && Llenardesde(0, 0, c - 1) && Llenartodos()) {
        a.solucion = true;
        a.segunda = std::int64_t(c - 1) * kCeldas;
      }
    }
  }
  if (a.solucion) {
    // A timetable that splits an "Imperativa" subject's day is never kept.
    a.entera = Bloquesenteros();
    if (a.entera) a.puntaje = Calcularpuntaje();
  }
  // What the start did goes into its result: the engine counts it when it
  // takes the result, whichever copy tried the start.
  a.cuenta.llenados = contadores.llenados - antes.llenados;
  a.cuenta.anticipaciones = contadores.anticipaciones - antes.anticipaciones;
  contadores = antes;
  return a;
}

bool Motor::Buscar(std::int32_t modo) {
  Motor& m = *this;
  const bool informa = modo == 0;

  m.Preparar();
  if (informa) std::reverse(m.orden.begin(), m.orden.end());

  // The starts of a level, the same at every level: each group's days and
  // each day's periods.
  std::vector<std::array<std::int32_t, 3>> arranques;
  for (std::int32_t g = 0; g < m.cantidadgrupos; ++g)
    for (std::int32_t d : m.diasdegrupo[g])
      for (std::int32_t p : m.horasdegrupo[std::size_t(g) * kDias + d]) arranques.push_back({g, d, p});
  // Helpers only where a level has more than one start to share.
  struct Sinequipo {
    Motor& m;
    ~Sinequipo() { m.equipo.reset(); }
  } sinequipo{m};
  if (m.primeras && !m.primeras->Preparar(arranques.size())) m.primeras.reset();
  if (m.ayudantes > 0 && arranques.size() > 1)
    m.equipo = std::make_unique<Equipo>(m, m.ayudantes, arranques, !informa && m.primeras);

  // Complete timetables found at this level: the sixth ends it. Of them, those
  // the search may keep; a level that keeps one is the last.
  std::int32_t encontradas = 0;
  std::int32_t guardadas = 0;
  // Per start cell (the cell of a timetable's first start).
  std::vector<std::int32_t> puntajes(std::size_t(m.cantidadceldas), 0);
  std::vector<std::int32_t> niveles(std::size_t(m.cantidadceldas), 0);
  std::vector<std::int64_t> segundasceldas(std::size_t(m.cantidadceldas), -1);
  bool saltado = false;

  auto Registrar = [&](std::int32_t k, const Arranque& a) {
    ++encontradas;
    ++m.contadores.soluciones;
    // A timetable with a split block still counts towards the six, so the
    // search takes the same course as without the rule, which therefore
    // changes a result only where the search would otherwise write a split block.
    if (!a.entera) return;
    puntajes[k] = a.puntaje;
    niveles[k] = m.nivel;
    ++guardadas;
    if (informa) {
      std::lock_guard<std::mutex> cerrado(corrida.mutexprogreso);
      m.estado = Textodeestado(guardadas, a.segunda != -1, m.nivel);
    }
    segundasceldas[k] = a.segunda;
  };

  m.nivel = 20;
  while (m.nivel > 3) {
    std::reverse(m.orden.begin(), m.orden.end());
    if (!saltado && m.nivel == 17) {
      // Levels 17 to 7 are never tried.
      m.nivel = 6;
      saltado = true;
    }
    if (m.equipo) m.equipo->Empezar(m.nivel, m.orden);
    for (std::size_t i = 0; i < arranques.size(); ++i) {
      const auto [g, d, p] = arranques[i];
      if (m.Detenido()) return false;
      ++m.contadores.arranques;
      if (informa) {
        {
          std::lock_guard<std::mutex> cerrado(corrida.mutexprogreso);
          m.progreso = p + 1;
        }
        if ((p + 1) % 4 != 0) corrida.Avisar();
      }
      const Arranque a = m.equipo ? m.equipo->Resultado(i) : m.Probararranque(g, d, p, i);
      m.contadores.llenados += a.cuenta.llenados;
      m.contadores.anticipaciones += a.cuenta.anticipaciones;
      if (a.solucion) Registrar(g * kCeldas + d * kHoras + p, a);
      if (a.sinreinicio) continue;
      if (encontradas >= kMaximodesoluciones) break;
      if (!m.equipo) m.Reiniciarbusqueda();
    }
    if (m.equipo) m.equipo->Terminar();
    if (guardadas > 0) break;
    m.Reiniciarbusqueda();
    --m.nivel;
    encontradas = 0;
  }

  // The best score; of equal ones the first by day, then period, then group.
  std::int32_t mejor = 0;
  for (int d = 0; d < kDias; ++d)
    for (int p = 0; p < kHoras; ++p)
      for (std::int32_t g = 0; g < m.cantidadgrupos; ++g) {
        const std::int32_t k = g * kCeldas + d * kHoras + p;
        if (puntajes[k] > mejor) {
          mejor = puntajes[k];
          m.mejor = Puntodepartida{d, p, m.grupos[g], segundasceldas[k], niveles[k], m.orden};
        }
      }
  m.mejorpuntaje = mejor;
  if (mejor == 0) return false;

  if (corrida.reclamado.exchange(true)) return false;
  m.Reconstruirmejor(m.mejor);
  std::lock_guard<std::mutex> propio(m.cerrojo);
  if (corrida.detener.exchange(true)) return false;
  m.Guardarordenacion();
  return true;
}

bool Buscarordenaciones(Motor& motor, std::int32_t modo) {
  bool escrito = false;
  try {
    escrito = motor.Buscar(modo);
  } catch (...) {
    // The watcher must never wait for an engine that is gone.
    motor.corrida.Terminar();
    throw;
  }
  motor.corrida.Terminar();
  return escrito;
}

}  // namespace tarvelo
