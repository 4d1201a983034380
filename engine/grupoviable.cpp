// Group look-ahead: before a subject takes a slot of its group, whether every
// candidate of the group could still have its remaining hours placed. A greedy
// simulation on scratch states; nothing of the engine changes.
#include "engine/motor.h"

namespace tarvelo {

bool Motor::Grupoviable(std::int32_t s, std::int32_t d, std::int32_t p,
                        const Listadecandidatas& lista) {
  if (Detenido()) return false;
  ++contadores.anticipaciones;
  const std::int32_t celda = d * kHoras + p;
  // The answer depends on the candidates' states, s and the slot only.
  return Responder(kGrupoviable, Numerodelista(lista), s, celda,
                   [&] { return Probargrupoviable(s, celda, lista); });
}

bool Motor::Probargrupoviable(std::int32_t s, std::int32_t celda, const Listadecandidatas& lista) {
  const std::int32_t d = celda / kHoras, p = celda % kHoras;
  if (fijos[s].contiguidad == kImperativa && !Respetacontiguidad(s, d, p)) return false;

  Celdas reservadas = Bit(celda);
  Estadodeasignatura copiades = trabajo[s];
  if (Tiene(copiades.libres, celda)) {
    copiades.libres &= ~Bit(celda);
    --copiades.horasdisponibles;
    --copiades.horassemanales;
  }

  const std::vector<std::int32_t>& ordenados = Ordendelista(lista);

  // Free slots of the competitors (candidates other than s available at the
  // slot), of all candidates, and of the candidates available at the slot.
  Celdas competidoras = 0, todas = 0, enlacelda = 0;
  std::int64_t horascompetidoras = 0, horastodas = 0, horasenlacelda = 0;

  for (std::int32_t c : ordenados) {
    const Fijosdeasignatura& f = fijos[c];
    Estadodeasignatura t = c == s ? copiades : trabajo[c];
    const bool disponibleenlacelda = Tiene(trabajo[c].libres, celda);

    if (Tiene(t.libres, celda) && t.horassemanales > 0) {
      // A competitor loses the slot.
      t.libres &= ~Bit(celda);
      --t.horasdisponibles;
      if (t.horasdisponibles < t.horassemanales) return false;
      if (!Entra(t.libres, t.horassemanales, f.maximodiario, f.contiguidad == kImperativa))
        return false;
      horascompetidoras += t.horassemanales;
      competidoras |= t.libres & f.diasdelgrupo;
      if (Menosceldasquehoras(competidoras, horascompetidoras)) return false;
    }

    if (!Diassuficientes(f, t, reservadas)) return false;

    horastodas += t.horassemanales;
    if (disponibleenlacelda) horasenlacelda += t.horassemanales;

    // The placement sees every available cell once in its first pass.
    const Celdas vistas = t.libres & ~(c == s ? Bit(celda) : 0);
    if (!Colocacionvoraz(f, t, c == s ? celda : -1, false, reservadas)) return false;
    todas |= vistas;
    if (disponibleenlacelda) enlacelda |= vistas;

    if (Menosceldasquehoras(todas, horastodas)) return false;
    if (Menosceldasquehoras(enlacelda, horasenlacelda)) return false;

    if (horastodas != 0 && std::uint64_t(horastodas) == std::uint64_t(Cuantas(todas)))
      reservadas |= todas;
  }
  return true;
}

}  // namespace tarvelo
