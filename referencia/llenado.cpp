// Filling a timetable slot by slot: from a start cell (Llenardesde), then
// everything that is left (Llenartodos). Every slot runs the same step: mark
// the candidates, choose one, then commit the choice or take the slot away.
#include <algorithm>

#include "referencia/motor.h"

namespace tarvelo::referencia {

namespace {

// Takes an available cell away from a subject.
void Quitarcelda(Asignatura& a, std::int32_t d, std::int32_t p) {
  a.disponibilidad[d][p] = 0;
  --a.horasdisponibles;
  a.marcas[d][p] = 0;
}

}  // namespace

bool Motor::Pasodecelda(std::int32_t g, std::int32_t d, std::int32_t p, Listadecandidatas& lista) {
  std::vector<Asignatura>& A = asignaturastrabajo;
  for (std::int32_t c : lista)
    if (A[c].disponibilidad[d][p] == kLibre && Marcarcandidata(c, d, p, g, lista) == -1)
      return false;
  const std::int32_t e = Elegirasignatura(d, p, lista);
  if (e == -2) return false;
  if (e == -1) {
    // Nobody takes the slot: it is lost to every candidate.
    for (std::int32_t c : lista) {
      if (A[c].disponibilidad[d][p] != kLibre) continue;
      Quitarcelda(A[c], d, p);
      if (A[c].horasdisponibles < A[c].horassemanales) return false;
    }
    return true;
  }
  Confirmarcolocacion(e, g, d, p, lista);
  return true;
}

bool Motor::Cierrecompleto() const {
  for (const Asignatura& a : asignaturastrabajo)
    if (a.grupo != -1 && a.horassemanales > 0 && a.horasdisponibles < a.horassemanales)
      return false;
  return true;
}

bool Motor::Llenardesde(std::int32_t dia, std::int32_t hora, std::int32_t codigogrupo) {
  if (Detenido()) return false;
  ++contadores.llenados;
  std::int32_t ps = hora;
  std::int32_t ds = dia;
  if (ps > kHoras - 1) {
    ps = 0;
    ds = dia + 1;
  }
  if (ds > kDias - 1) ds = 0;

  bool recorrido = false;
  Listadecandidatas lista;
  lista.reserve(18);
  const auto desde = std::find(grupos.begin(), grupos.end(), codigogrupo);
  for (auto it = desde; it != grupos.end(); ++it) {
    const std::int32_t g = *it;
    lista.clear();
    for (std::int32_t i = 0; i < cantidadasignaturas; ++i) {
      const Asignatura& a = asignaturastrabajo[i];
      if (a.grupo == g && a.horassemanales > 0 && a.horassemanales <= a.horasdisponibles)
        lista.push_back(i);
    }
    if (lista.empty()) continue;
    for (std::int32_t d = ds; d < kDias; ++d) {
      // At an even level the window opens on Saturday once a day has been walked.
      if (recorrido && nivel % 2 == 0 && d == kDias - 1) ps = 0;
      recorrido = true;
      for (std::int32_t p = ps; p < kHoras; ++p)
        if (!Pasodecelda(g, d, p, lista)) return false;
    }
  }
  return Cierrecompleto();
}

bool Motor::Llenartodos() {
  if (Detenido()) return false;
  ++contadores.llenados;
  Listadecandidatas lista;
  if (cantidadgrupos > 0) lista.reserve(std::size_t(cantidadasignaturas / cantidadgrupos));
  for (std::int32_t g : grupos) {
    lista.clear();
    for (std::int32_t i = 0; i < cantidadasignaturas; ++i) {
      const Asignatura& a = asignaturastrabajo[i];
      if (a.grupo == g && a.horassemanales > 0) lista.push_back(i);
    }
    if (lista.empty()) continue;
    for (std::int32_t d : Diasdegrupo(g))
      for (std::int32_t p : orden)
        if (!Pasodecelda(g, d, p, lista)) return false;
  }
  // A commit can take a subject's last cells without a slot step noticing, so
  // the walk can end with hours that no longer fit: such a timetable is not one.
  return Cierrecompleto();
}

void Motor::Confirmarcolocacion(std::int32_t s, std::int32_t g, std::int32_t d, std::int32_t p,
                                Listadecandidatas& lista) {
  std::vector<Asignatura>& A = asignaturastrabajo;
  A[s].disponibilidad[d][p] = kColocada;
  --A[s].horassemanales;
  --A[s].horasdisponibles;
  Podardisponibilidad(s, d);

  // The teacher cannot be in two places.
  const std::int32_t profesor = A[s].profesor;
  for (std::int32_t i = 0; i < cantidadasignaturas; ++i) {
    Asignatura& a = A[i];
    if (a.profesor == profesor && a.grupo != g && a.grupo != -1 && a.horassemanales > 0 &&
        a.disponibilidad[d][p] == kLibre)
      Quitarcelda(a, d, p);
  }
  // The group cannot have two subjects at once.
  for (std::int32_t c : lista) {
    if (c == s) continue;
    Asignatura& a = A[c];
    if (a.horassemanales > 0 && a.disponibilidad[d][p] == kLibre) Quitarcelda(a, d, p);
  }
}

void Motor::Podardisponibilidad(std::int32_t s, std::int32_t d) {
  Asignatura& a = asignaturastrabajo[s];
  if (a.horassemanales <= 0) {
    // Last hour placed: every other cell goes, uncounted.
    a.horassemanales = 0;
    for (int dd = 0; dd < kDias; ++dd)
      for (int q = 0; q < kHoras; ++q)
        if (a.disponibilidad[dd][q] == kLibre) {
          a.disponibilidad[dd][q] = 0;
          a.marcas[dd][q] = 0;
        }
    return;
  }
  std::int32_t k = 0, primera = -1, ultima = -1;
  for (int q = 0; q < kHoras; ++q)
    if (a.disponibilidad[d][q] == kColocada) {
      ++k;
      if (primera < 0) primera = q;
      ultima = q;
    }
  auto Quitarentre = [&](std::int64_t desde, std::int64_t hasta) {
    // Clamped to the day: out-of-range daily maxima from a set file stay harmless.
    for (std::int64_t q = std::max<std::int64_t>(desde, 0); q <= std::min<std::int64_t>(hasta, kHoras - 1); ++q)
      if (a.disponibilidad[d][q] == kLibre) Quitarcelda(a, d, std::int32_t(q));
  };
  if (k == a.maximodiario) {
    Quitarentre(0, kHoras - 1);  // the day is full
    return;
  }
  if (k > 0 && a.contiguidad == kImperativa) {
    // Keep one block: only the unbroken runs right beside it, each at most r long.
    const std::int64_t r = std::int64_t(a.maximodiario) - k;
    for (std::int32_t q = primera - 1; q >= 0; --q)
      if (a.disponibilidad[d][q] != kLibre) {
        Quitarentre(0, q - 1);
        break;
      }
    for (std::int32_t q = ultima + 1; q < kHoras; ++q)
      if (a.disponibilidad[d][q] != kLibre) {
        Quitarentre(q + 1, kHoras - 1);
        break;
      }
    if (primera > r) Quitarentre(0, primera - r - 1);
    if (ultima < kHoras - r) Quitarentre(ultima + r + 1, kHoras - 1);
  }
}

}  // namespace tarvelo::referencia
