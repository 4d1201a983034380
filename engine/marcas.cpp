// Candidate marks and choice for one slot of a group. A mark is 100 when the
// slot is indispensable to the subject, 1 to 99 for an ordinary claim (higher
// is stronger), 0 when the subject does not compete for the slot. A mark is
// only ever read for the slot it was given at, so one per subject is kept.
#include <algorithm>

#include "engine/motor.h"

namespace tarvelo {

namespace {

std::int32_t Hasta99(std::int64_t marca) { return std::int32_t(marca >= 100 ? 99 : marca); }

}  // namespace

bool Motor::Entraahora(std::int32_t s, Celdas libres) const {
  const Fijosdeasignatura& f = fijos[s];
  return Entra(libres, trabajo[s].horassemanales, f.maximodiario, f.contiguidad == kImperativa);
}

std::int32_t Motor::Marcarcandidata(std::int32_t s, std::int32_t d, std::int32_t p,
                                    std::int32_t indice, const Listadecandidatas& lista) {
  if (Detenido()) return -1;
  const std::int32_t k = d * kHoras + p;
  const Estadodeasignatura& as = trabajo[s];
  const Fijosdeasignatura& fs = fijos[s];
  marcas[s] = 0;

  // Indispensable: the hours no longer fit without the slot.
  if (as.horasdisponibles == as.horassemanales || !Entraahora(s, as.libres & ~Bit(k))) {
    if (!Entraahora(s, as.libres)) return -1;
    marcas[s] = 100;
    Propagarocupacion(s, k, lista);
    return 1;
  }

  // The teacher's load in this group against his distinct available slots.
  std::int64_t H = 0;
  Celdas celdas = 0;
  for (std::int32_t c : lista) {
    if (fijos[c].profesor != fs.profesor) continue;
    H += trabajo[c].horassemanales;
    celdas |= trabajo[c].libres;
  }
  const std::int64_t N = Cuantas(celdas);
  if (H > N) return -1;

  // The teacher next door in an earlier group.
  bool vecinoprofesor = false;
  if (p > 0) {
    for (std::int32_t gi = 0; gi < indice; ++gi) {
      const std::int32_t base = gi * kCeldas + k;
      const std::int32_t antes = grilla[base - 1];
      if (antes != kCeldalibre && fijos[antes].profesor == fs.profesor) {
        vecinoprofesor = true;
        break;
      }
      if (p < kHoras - 1) {
        const std::int32_t despues = grilla[base + 1];
        if (despues != kCeldalibre && fijos[despues].profesor == fs.profesor) {
          vecinoprofesor = true;
          break;
        }
      }
    }
  }

  // The same subject next door in this group.
  const std::int32_t base = indice * kCeldas + k;
  const bool vecinoasignatura =
      (p > 0 && grilla[base - 1] == s) || (p < kHoras - 1 && grilla[base + 1] == s);

  // s is one of the entries summed above, so its own counts weigh twice.
  const std::int64_t Hs = as.horassemanales + H;
  const std::int64_t As = as.horasdisponibles + N;

  // An isolated slot of a block of even length: weak claim.
  if (fs.contiguidad == kImperativa && fs.maximodiario % 2 == 0 && as.horassemanales % 2 == 0 &&
      as.horassemanales < as.horasdisponibles) {
    const std::uint32_t ocupables = Deldia(as.libres | as.colocadas, d);
    const bool vecino = (p > 0 && ((ocupables >> (p - 1)) & 1)) ||
                        (p < kHoras - 1 && ((ocupables >> (p + 1)) & 1));
    if (!vecino) {
      marcas[s] = std::int32_t((std::int64_t(as.horassemanales) * 100) /
                               (2 * std::int64_t(as.horasdisponibles)));
      return 1;
    }
  }

  if ((vecinoprofesor || vecinoasignatura) && fs.contiguidad != kIndiferente) {
    const std::int64_t L = nivel;
    const std::int64_t M = (Hs * L * 100) / (As + (L - 1) * Hs);
    if (vecinoasignatura)
      marcas[s] = Hasta99(M);
    else
      marcas[s] = Hasta99(std::max((3 * M) / 4, (Hs * 100) / As));
    return 1;
  }

  marcas[s] = Hasta99((Hs * 100) / As);
  return 1;
}

void Motor::Propagarocupacion(std::int32_t s, std::int32_t k, const Listadecandidatas& lista) {
  for (std::int32_t c : lista)
    if (c != s && Tiene(trabajo[c].libres, k)) Quitarcelda(c, k);
}

std::int32_t Motor::Elegirasignatura(std::int32_t indice, std::int32_t d,
                                     std::int32_t p, const Listadecandidatas& lista) {
  if (Detenido()) return -2;
  const std::int32_t k = d * kHoras + p;
  const std::int32_t celda = indice * kCeldas + k;
  const bool varias = lista.size() > 1;

  std::int32_t mejormarca = -1;
  std::int32_t elegida = -1;
  for (std::int32_t c : lista) {
    if (!Tiene(trabajo[c].libres, k)) continue;
    const std::int32_t marca = marcas[c];
    if (marca == 0) continue;
    if (marca == 100) {
      if ((!varias || Grupoviable(c, d, p, lista)) && Profesorviable(c, d, p)) {
        grilla[celda] = c;
        return c;
      }
      return -2;
    }
    if (marca < mejormarca) continue;
    if ((!varias || Grupoviable(c, d, p, lista)) && Profesorviable(c, d, p)) {
      mejormarca = marca;
      elegida = c;
    }
  }
  if (mejormarca < 1) return -1;
  grilla[celda] = elegida;
  return elegida;
}

}  // namespace tarvelo
