// Candidate marks and choice for one slot of a group. A mark is 100 when the
// slot is indispensable to the subject, 1 to 99 for an ordinary claim (higher
// is stronger), 0 when the subject does not compete for the slot.
#include <algorithm>

#include "engine/entraconsiderandobmax.h"
#include "referencia/motor.h"
#include "referencia/razon.h"

namespace tarvelo::referencia {

namespace {

// Holds a ratio at 99 at most, so that an ordinary claim never reads as 100, the mark on which
// Elegirasignatura either takes the subject or fails the fill.
std::int32_t Hasta99(std::int64_t marca) { return std::int32_t(marca >= 100 ? 99 : marca); }

}  // namespace

std::int32_t Motor::Marcarcandidata(std::int32_t s, std::int32_t d, std::int32_t p,
                                    std::int32_t g, Listadecandidatas& lista) {
  if (Detenido()) return -1;
  std::vector<Asignatura>& A = asignaturastrabajo;
  Asignatura& as = A[s];
  as.marcas[d][p] = 0;

  if (Horaimprescindible(s, d, p)) {
    // Indispensable may only mean that the hours left equal the cells left, which says nothing
    // about fit, so the record is tested before the other candidates lose the cell.
    if (!Entraconsiderandobmax(as)) return -1;
    as.marcas[d][p] = 100;
    Propagarocupacion(s, d, p, lista);
    return 1;
  }

  // The teacher's load in this group against his distinct available slots.
  std::int64_t H = 0;
  std::vector<std::int32_t> celdas;
  celdas.reserve(27);
  for (std::int32_t c : lista) {
    if (A[c].profesor != as.profesor) continue;
    H += A[c].horassemanales;
    for (int k = 0; k < kCeldas; ++k)
      if (A[c].disponibilidad[k / kHoras][k % kHoras] == kLibre) celdas.push_back(k);
  }
  Sinrepetidos(celdas);
  const std::int64_t N = std::int64_t(celdas.size());
  // Two subjects of 3 and 2 hours sharing the same 4 cells give H = 5 and N = 4: the teacher
  // cannot hold them all.
  if (H > N) return -1;

  // The teacher next door in an earlier group.
  bool vecinoprofesor = false;
  if (p > 0) {
    for (std::int32_t gi = 0; gi < cantidadgrupos; ++gi) {
      if (grupos[gi] == g) break;
      const std::int32_t base = gi * kCeldas + d * kHoras;
      const std::int32_t antes = grilla[base + p - 1];
      if (antes != kCeldalibre && A[antes].profesor == as.profesor) {
        vecinoprofesor = true;
        break;
      }
      if (p < kHoras - 1) {
        const std::int32_t despues = grilla[base + p + 1];
        if (despues != kCeldalibre && A[despues].profesor == as.profesor) {
          vecinoprofesor = true;
          break;
        }
      }
    }
  }

  // The same subject next door in this group.
  bool vecinoasignatura = false;
  const std::int32_t indice = Indicegrupo(g);
  if (indice >= 0) {
    const std::int32_t base = indice * kCeldas + d * kHoras;
    vecinoasignatura = (p > 0 && grilla[base + p - 1] == s) ||
                       (p < kHoras - 1 && grilla[base + p + 1] == s);
  }

  // s is one of the entries summed above, so its own counts weigh twice.
  const std::int64_t Hs = as.horassemanales + H;
  // N counts at least the cell being marked, so As stays above zero. With 2 hours in 6 cells for
  // s, H = 5 and N = 10, Hs is 7, As is 16 and the plain mark is 43.
  const std::int64_t As = as.horasdisponibles + N;

  // An isolated slot of a block of even length: weak claim.
  if (as.contiguidad == kImperativa && as.maximodiario % 2 == 0 && as.horassemanales % 2 == 0 &&
      as.horassemanales < as.horasdisponibles) {
    auto Ocupable = [&](int q) {
      const char16_t v = as.disponibilidad[d][q];
      return v == kLibre || v == kColocada;
    };
    const bool vecino = (p > 0 && Ocupable(p - 1)) || (p < kHoras - 1 && Ocupable(p + 1));
    if (!vecino) {
      // Half the subject's own ratio: 4 hours over 10 cells give 400 / 20 = 20.
      as.marcas[d][p] =
          std::int32_t((std::int64_t(as.horassemanales) * 100) / (2 * std::int64_t(as.horasdisponibles)));
      return 1;
    }
  }

  if ((vecinoprofesor || vecinoasignatura) && as.contiguidad != kIndiferente) {
    const std::int64_t L = nivel;
    // Level 1 gives the plain ratio and higher levels push it towards 100. With Hs = 7 and As =
    // 16, level 3 gives 2100 / 30 = 70; a teacher's neighbour alone earns three quarters of that,
    // 52, but no less than the plain 43.
    const std::int64_t M = (Hs * L * 100) / (As + (L - 1) * Hs);
    if (vecinoasignatura)
      as.marcas[d][p] = Hasta99(M);
    else
      as.marcas[d][p] = Hasta99(std::max((3 * M) / 4, (Hs * 100) / As));
    return 1;
  }

  as.marcas[d][p] = Hasta99((Hs * 100) / As);
  return 1;
}

bool Motor::Horaimprescindible(std::int32_t s, std::int32_t d, std::int32_t p) {
  const Asignatura& as = asignaturastrabajo[s];
  if (as.horasdisponibles == as.horassemanales) return true;
  Asignatura copia = as;
  copia.disponibilidad[d][p] = 0;
  return !Entraconsiderandobmax(copia);
}

// Leaves s as the only candidate for the cell. A subject that ends up with fewer cells than hours
// is not noticed here; Cierrecompleto turns the fill down at the end.
void Motor::Propagarocupacion(std::int32_t s, std::int32_t d, std::int32_t p,
                              Listadecandidatas& lista) {
  for (std::int32_t c : lista) {
    if (c == s) continue;
    Asignatura& a = asignaturastrabajo[c];
    if (a.disponibilidad[d][p] != kLibre) continue;
    a.disponibilidad[d][p] = 0;
    --a.horasdisponibles;
    a.marcas[d][p] = 0;
  }
}

// Returns the chosen position, -1 when no claim holds, or -2 to fail the fill. `lista` must not be
// empty, since its first entry gives the group.
std::int32_t Motor::Elegirasignatura(std::int32_t d, std::int32_t p, Listadecandidatas& lista) {
  if (Detenido()) return -2;
  const std::vector<Asignatura>& A = asignaturastrabajo;
  const std::int32_t g = A[lista[0]].grupo;
  const std::int32_t celda = Indicegrupo(g) * kCeldas + d * kHoras + p;
  const bool varias = lista.size() > 1;

  std::int32_t mejormarca = -1;
  std::int32_t elegida = -1;
  for (std::int32_t c : lista) {
    if (A[c].disponibilidad[d][p] != kLibre) continue;
    const std::int32_t marca = A[c].marcas[d][p];
    if (marca == 0) continue;
    if (marca == 100) {
      if ((!varias || Grupoviable(c, g, d, p, lista)) && Profesorviable(c, d, p)) {
        grilla[celda] = c;
        return c;
      }
      // The other candidates have already lost this cell to the mark of 100, so there is no second
      // choice.
      return -2;
    }
    // Ties go on to the look-aheads: with marks 40 and 40 the later candidate wins if it passes
    // them.
    if (marca < mejormarca) continue;
    if ((!varias || Grupoviable(c, g, d, p, lista)) && Profesorviable(c, d, p)) {
      mejormarca = marca;
      elegida = c;
    }
  }
  if (mejormarca < 1) return -1;
  grilla[celda] = elegida;
  return elegida;
}

}  // namespace tarvelo::referencia
