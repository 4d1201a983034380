// The search driver: the whole life of one worker of a generation run.
#include <algorithm>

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

bool Motor::Buscar(std::int32_t modo) {
  Motor& m = *this;
  const bool informa = modo == 0;

  m.Preparar();
  if (informa) std::reverse(m.orden.begin(), m.orden.end());

  // Complete timetables found at this level: the sixth ends it. Of them, those
  // the search may keep; a level that keeps one is the last.
  std::int32_t encontradas = 0;
  std::int32_t guardadas = 0;
  // Per start cell (the cell of a timetable's first start).
  std::vector<std::int32_t> puntajes(std::size_t(m.cantidadceldas), 0);
  std::vector<std::int32_t> niveles(std::size_t(m.cantidadceldas), 0);
  std::vector<std::int64_t> segundasceldas(std::size_t(m.cantidadceldas), -1);
  bool saltado = false;

  auto Registrar = [&](std::int32_t k, std::int64_t segunda) {
    ++encontradas;
    ++m.contadores.soluciones;
    // A timetable that splits an "Imperativa" subject's day is never kept. It
    // still counts towards the six, so the search takes the same course as
    // without the rule, which therefore changes a result only where the
    // search would otherwise write a split block.
    if (!m.Bloquesenteros()) return;
    puntajes[k] = m.Calcularpuntaje();
    niveles[k] = m.nivel;
    ++guardadas;
    if (informa) {
      std::lock_guard<std::mutex> cerrado(corrida.mutexprogreso);
      m.estado = Textodeestado(guardadas, segunda != -1, m.nivel);
    }
    segundasceldas[k] = segunda;
  };

  m.nivel = 20;
  while (m.nivel > 3) {
    std::reverse(m.orden.begin(), m.orden.end());
    if (!saltado && m.nivel == 17) {
      // Levels 17 to 7 are never tried.
      m.nivel = 6;
      saltado = true;
    }
    bool basta = false;
    for (std::int32_t g = 0; g < m.cantidadgrupos && !basta; ++g) {
      const std::int32_t c = m.grupos[g];
      for (std::int32_t d : m.diasdegrupo[g]) {
        if (basta) break;
        for (std::int32_t p : m.horasdegrupo[std::size_t(g) * kDias + d]) {
          if (m.Detenido()) return false;
          ++m.contadores.arranques;
          if (informa) {
            {
              std::lock_guard<std::mutex> cerrado(corrida.mutexprogreso);
              m.progreso = p + 1;
            }
            if ((p + 1) % 4 != 0) corrida.Avisar();
          }
          const std::int32_t k = g * kCeldas + d * kHoras + p;
          if (m.Llenardesde(d, p, c)) {
            if (m.Llenartodos()) {
              Registrar(k, -1);
            } else if (m.nivel == 4 || m.nivel == 18) {
              // A second fixed start, one group code below, on top of the first.
              m.Reiniciarbusqueda();
              if (!m.Llenardesde(d, p, c)) continue;
              if (c != 0 && m.Llenardesde(0, 0, c - 1) && m.Llenartodos())
                Registrar(k, std::int64_t(c - 1) * kCeldas);
            }
          }
          if (encontradas >= kMaximodesoluciones) {
            basta = true;
            break;
          }
          m.Reiniciarbusqueda();
        }
      }
    }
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
