// Teacher look-ahead: once s takes slot (d, p) its teacher is busy there, so
// his other subjects lose the slot; whether all of them, and the groups in
// which he gives them, can still be completed. A greedy simulation on scratch
// states, like the group look-ahead; nothing of the engine changes.
#include "engine/motor.h"

namespace tarvelo {

namespace {

// The free slots met in the placements of one check and their hours.
struct Conjuntodeceldas {
  Celdas celdas = 0;
  std::int64_t horas = 0;
};

}  // namespace

bool Motor::Profesorviable(std::int32_t s, std::int32_t d, std::int32_t p) {
  if (Detenido()) return false;
  ++contadores.anticipaciones;
  const std::int32_t celda = d * kHoras + p;
  const std::int32_t profesor = fijos[s].profesor;

  const std::vector<std::int32_t>& delprofesor = Ordendedocente(fijos[s].docente);
  if (delprofesor.size() == 1) return Entraahora(delprofesor[0], trabajo[delprofesor[0]].libres);

  // The teacher check depends on his subjects' states, s and the slot only.
  if (!Responder(kProfesor, Numerodedocente(fijos[s].docente), s, celda,
                 [&] { return Probarprofesor(s, celda, delprofesor); }))
    return false;

  // The groups of his other subjects: each compared only with the one before.
  // Named by their position in `codigos` (one position a code, so comparing
  // positions compares codes), which is what the group test takes.
  std::int32_t g1 = -1, g2 = -1, g3 = -1;
  int tramo = 0;
  for (std::int32_t e : delprofesor) {
    if (e == s || fijos[e].clase == fijos[s].clase) continue;
    const std::int32_t g = fijos[e].clase;
    if (tramo == 0) {
      g1 = g2 = g3 = g;
      tramo = 1;
    } else if (tramo == 1) {
      if (g != g1) {
        g2 = g3 = g;
        tramo = 2;
      }
    } else if (g != g2) {
      g3 = g;
      break;
    }
  }
  if (g1 == -1) return true;

  if (!Grupocompleto(g1, profesor, celda)) return false;
  if (g2 != g1 && !Grupocompleto(g2, profesor, celda)) return false;
  if (g3 != g2 && !Grupocompleto(g3, profesor, celda)) return false;
  return true;
}

bool Motor::Probarprofesor(std::int32_t s, std::int32_t celda,
                           const std::vector<std::int32_t>& delprofesor) {
  Celdas reservadas = Bit(celda);

  // The teacher check.
  Conjuntodeceldas competidoras, todas;
  for (std::int32_t e : delprofesor) {
    const Fijosdeasignatura& f = fijos[e];
    Estadodeasignatura t = trabajo[e];
    if (Tiene(t.libres, celda)) {
      t.libres &= ~Bit(celda);
      --t.horasdisponibles;
      if (e == s) {
        --t.horassemanales;
        if (t.horassemanales <= 0) continue;
      }
      if (t.horasdisponibles < t.horassemanales) return false;
      if (!Entra(t.libres, t.horassemanales, f.maximodiario, f.contiguidad == kImperativa))
        return false;
      competidoras.horas += t.horassemanales;
      competidoras.celdas |= t.libres;
      if (Menosceldasquehoras(competidoras.celdas, competidoras.horas)) return false;
    }
    if (!Diassuficientes(f, t, reservadas)) return false;
    todas.horas += t.horassemanales;
    const Celdas vistas = t.libres & ~(e == s ? Bit(celda) : 0);
    if (!Colocacionvoraz(f, t, e == s ? celda : -1, false, reservadas)) return false;
    todas.celdas |= vistas;
    if (Menosceldasquehoras(todas.celdas, todas.horas)) return false;
    if (todas.horas != 0 && std::uint64_t(todas.horas) == std::uint64_t(Cuantas(todas.celdas)))
      reservadas |= todas.celdas;
  }

  return true;
}

bool Motor::Grupocompleto(std::int32_t clase, std::int32_t profesor, std::int32_t celda) {
  // When none of the teacher's subjects there is available at the slot, the
  // test does not depend on teacher or slot: one answer serves them all.
  bool pierde = false;
  for (std::int32_t i : porclase[std::size_t(clase)])
    if (fijos[i].profesor == profesor && trabajo[i].horassemanales > 0 &&
        Tiene(trabajo[i].libres, celda)) {
      pierde = true;
      break;
    }
  Ultimasdegrupo& u = ultimas[std::size_t(clase)];
  if (u.sello != sellos[std::size_t(clase)]) {
    u.sello = sellos[std::size_t(clase)];
    u.sinperdida = -1;
    u.usadas = u.siguiente = 0;
  }
  if (!pierde && u.sinperdida >= 0) return u.sinperdida == 1;
  if (pierde)
    for (int j = 0; j < u.usadas; ++j)
      if (u.entradas[j].profesor == profesor && u.entradas[j].celda == celda)
        return u.entradas[j].viable;

  const bool viable =
      Responder(pierde ? kGrupo : kGruposinperdida, Numerodeclase(clase), pierde ? profesor : 0,
                pierde ? celda : 0, [&] { return Probargrupo(clase, profesor, celda); });
  if (!pierde) {
    u.sinperdida = viable ? 1 : 0;
  } else {
    u.entradas[u.siguiente] = {profesor, celda, viable};
    u.siguiente = std::uint8_t((u.siguiente + 1) % Ultimasdegrupo::kEntradas);
    if (u.usadas < Ultimasdegrupo::kEntradas) ++u.usadas;
  }
  return viable;
}

// A group of the teacher's other subjects with the slot taken from his own
// subjects in it (their counts stay as they were); the slot itself is not
// reserved, so the other teachers' subjects can still use it.
bool Motor::Probargrupo(std::int32_t clase, std::int32_t profesor, std::int32_t celda) {
  Celdas reservadas = 0;
  Conjuntodeceldas todas;
  for (std::int32_t e : Ordendeclase(clase)) {
    const Fijosdeasignatura& f = fijos[e];
    Estadodeasignatura t = trabajo[e];
    const std::int32_t h = t.horassemanales;
    std::int32_t a = t.horasdisponibles;
    if (h > a) return false;
    if (f.profesor == profesor && Tiene(t.libres, celda)) {
      t.libres &= ~Bit(celda);
      --a;
      if (a <= 0 || a < h) return false;
    }
    if (!Diassuficientes(f, t, reservadas)) return false;
    todas.horas += h;
    const Celdas vistas = t.libres;
    if (!Colocacionvoraz(f, t, -1, true, reservadas)) return false;
    todas.celdas |= vistas;
    if (Menosceldasquehoras(todas.celdas, todas.horas)) return false;
    if (todas.horas != 0 && std::uint64_t(todas.horas) == std::uint64_t(Cuantas(todas.celdas)))
      reservadas |= todas.celdas;
  }
  return true;
}

}  // namespace tarvelo
