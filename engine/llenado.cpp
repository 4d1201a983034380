// Filling a timetable slot by slot: from a start cell (Llenardesde), then
// everything that is left (Llenartodos). Every slot runs the same step: mark
// the candidates, choose one, then commit the choice or take the slot away.
#include <algorithm>

#include "engine/motor.h"

namespace tarvelo {

void Motor::Quitarcelda(std::int32_t s, std::int32_t k) {
  trabajo[s].libres &= ~Bit(k);
  --trabajo[s].horasdisponibles;
  Cambio(s);
}

bool Motor::Pasodecelda(std::int32_t g, std::int32_t indice, std::int32_t d, std::int32_t p,
                        const Listadecandidatas& lista) {
  const std::int32_t k = d * kHoras + p;
  for (std::int32_t c : lista)
    if (Tiene(trabajo[c].libres, k) && Marcarcandidata(c, d, p, indice, lista) == -1) return false;
  const std::int32_t e = Elegirasignatura(indice, d, p, lista);
  if (e == -2) return false;
  if (e == -1) {
    // Nobody takes the slot: it is lost to every candidate.
    for (std::int32_t c : lista) {
      if (!Tiene(trabajo[c].libres, k)) continue;
      Quitarcelda(c, k);
      if (trabajo[c].horasdisponibles < trabajo[c].horassemanales) return false;
    }
    return true;
  }
  Confirmarcolocacion(e, g, d, p, lista);
  return true;
}

bool Motor::Cierrecompleto() const {
  for (std::size_t i = 0; i < trabajo.size(); ++i) {
    const Estadodeasignatura& a = trabajo[i];
    if (fijos[i].grupo != -1 && a.horassemanales > 0 && a.horasdisponibles < a.horassemanales)
      return false;
  }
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
  Listadecandidatas& lista = candidatas;
  const std::int32_t desde = Indicegrupo(codigogrupo);
  for (std::int32_t indice = desde < 0 ? cantidadgrupos : desde; indice < cantidadgrupos; ++indice) {
    const std::int32_t g = grupos[indice];
    lista.clear();
    for (std::int32_t i : porclase[std::size_t(clasedegrupo[indice])]) {
      const Estadodeasignatura& a = trabajo[i];
      if (a.horassemanales > 0 && a.horassemanales <= a.horasdisponibles) lista.push_back(i);
    }
    if (lista.empty()) continue;
    ++generacion;
    for (std::int32_t d = ds; d < kDias; ++d) {
      // At an even level the window opens on Saturday once a day has been walked.
      if (recorrido && nivel % 2 == 0 && d == kDias - 1) ps = 0;
      recorrido = true;
      for (std::int32_t p = ps; p < kHoras; ++p)
        if (!Pasodecelda(g, indice, d, p, lista)) return false;
    }
  }
  return Cierrecompleto();
}

bool Motor::Llenartodos() {
  if (Detenido()) return false;
  ++contadores.llenados;
  Listadecandidatas& lista = candidatas;
  for (std::int32_t indice = 0; indice < cantidadgrupos; ++indice) {
    const std::int32_t g = grupos[indice];
    lista.clear();
    for (std::int32_t i : porclase[std::size_t(clasedegrupo[indice])])
      if (trabajo[i].horassemanales > 0) lista.push_back(i);
    if (lista.empty()) continue;
    ++generacion;
    for (std::int32_t d : diasdegrupo[indice])
      for (std::int32_t p : orden)
        if (!Pasodecelda(g, indice, d, p, lista)) return false;
  }
  // A commit can take a subject's last cells without a slot step noticing, so
  // the walk can end with hours that no longer fit: such a timetable is not one.
  return Cierrecompleto();
}

void Motor::Confirmarcolocacion(std::int32_t s, std::int32_t g, std::int32_t d, std::int32_t p,
                                const Listadecandidatas& lista) {
  const std::int32_t k = d * kHoras + p;
  Estadodeasignatura& a = trabajo[s];
  a.libres &= ~Bit(k);
  a.colocadas |= Bit(k);
  --a.horassemanales;
  --a.horasdisponibles;
  Cambio(s);
  Podardisponibilidad(s, d);

  // The teacher cannot be in two places.
  for (std::int32_t i : pordocente[std::size_t(fijos[s].docente)]) {
    const Estadodeasignatura& x = trabajo[i];
    if (fijos[i].grupo != g && x.horassemanales > 0 && Tiene(x.libres, k)) Quitarcelda(i, k);
  }
  // The group cannot have two subjects at once.
  for (std::int32_t c : lista) {
    if (c == s) continue;
    const Estadodeasignatura& x = trabajo[c];
    if (x.horassemanales > 0 && Tiene(x.libres, k)) Quitarcelda(c, k);
  }
}

void Motor::Podardisponibilidad(std::int32_t s, std::int32_t d) {
  Estadodeasignatura& a = trabajo[s];
  const Fijosdeasignatura& f = fijos[s];
  if (a.horassemanales <= 0) {
    // Last hour placed: every other cell goes, uncounted.
    a.horassemanales = 0;
    a.libres = 0;
    return;
  }
  const std::uint32_t colocadas = Deldia(a.colocadas, d);
  const std::uint32_t libres = Deldia(a.libres, d);
  const std::int32_t k = Cuantasdia(colocadas);
  std::uint32_t quitar = 0;
  if (k == f.maximodiario) {
    quitar = kDiaentero;  // the day is full
  } else if (k > 0 && f.contiguidad == kImperativa) {
    // Keep one block: only the unbroken runs right beside it, each at most r long.
    const std::int32_t primera = std::countr_zero(colocadas);
    const std::int32_t ultima = 31 - std::countl_zero(colocadas);
    const std::int64_t r = std::int64_t(f.maximodiario) - k;
    // Below the block, everything under the first period that is not available.
    const std::uint32_t abajo = ~libres & ((1u << primera) - 1);
    if (abajo != 0) quitar |= (1u << (31 - std::countl_zero(abajo))) - 1;
    // Above it, everything over the first such period.
    const std::uint32_t arriba = ~libres & kDiaentero & ~((2u << ultima) - 1);
    if (arriba != 0) quitar |= kDiaentero & ~((2u << std::countr_zero(arriba)) - 1);
    if (primera > r) quitar |= Periodosentre(0, primera - r - 1);
    if (ultima < kHoras - r) quitar |= Periodosentre(ultima + r + 1, kHoras - 1);
  }
  const std::uint32_t quitadas = libres & quitar;
  a.libres &= ~Aldia(quitadas, d);
  a.horasdisponibles -= Cuantasdia(quitadas);
}

}  // namespace tarvelo
