// What the look-aheads share: the order of subjects by weekly hours per
// available slot and the greedy placement.
#include <bit>

#include "engine/motor.h"

namespace tarvelo {

namespace {

// a goes before b when a has more hours per available slot than b, compared as
// a.horassemanales * b.horasdisponibles > b.horassemanales * a.horasdisponibles
// (no division, so 0 available slots need no care).
bool Vaantes(const Estadodeasignatura& a, const Estadodeasignatura& b) {
  // 64-bit products: counts from a set file may be large.
  return std::int64_t(a.horassemanales) * b.horasdisponibles >
         std::int64_t(b.horassemanales) * a.horasdisponibles;
}

// Row r visits the days r, r + 1, ..., 5, 0, ..., r - 1.
constexpr std::int32_t kRotaciondias[kDias][kDias] = {
    {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4, 5, 0, 1},
    {3, 4, 5, 0, 1, 2}, {4, 5, 0, 1, 2, 3}, {5, 0, 1, 2, 3, 4}};

}  // namespace

// Straight insertion: an entry that goes before the first one goes to the
// front, else it moves left past every entry it goes before and stops at the
// first it does not. The order is not a strict weak one (a subject with no
// hours and no slots ties with all), so this exact procedure, not a library
// sort, fixes the result.
void Motor::Ordenarporrazon(std::vector<std::int32_t>& lista) const {
  for (std::size_t i = 1; i < lista.size(); ++i) {
    const std::int32_t v = lista[i];
    const Estadodeasignatura& a = trabajo[v];
    if (Vaantes(a, trabajo[lista[0]])) {
      for (std::size_t j = i; j > 0; --j) lista[j] = lista[j - 1];
      lista[0] = v;
    } else {
      std::size_t j = i;
      while (j > 0 && Vaantes(a, trabajo[lista[j - 1]])) {
        lista[j] = lista[j - 1];
        --j;
      }
      lista[j] = v;
    }
  }
}

// The subjects with hours left, sorted; sorted again only after a change.
const std::vector<std::int32_t>& Motor::Ordenconhoras(Ordenguardado& o, std::uint64_t sello,
                                                      const std::vector<std::int32_t>& sujetos) {
  if (o.sello != sello) {
    o.sello = sello;
    o.lista.clear();
    for (std::int32_t i : sujetos)
      if (trabajo[i].horassemanales > 0) o.lista.push_back(i);
    Ordenarporrazon(o.lista);
  }
  return o.lista;
}

const std::vector<std::int32_t>& Motor::Ordendeclase(std::int32_t clase) {
  const std::size_t c = std::size_t(clase);
  return Ordenconhoras(ordenesdeclase[c], sellos[c], porclase[c]);
}

const std::vector<std::int32_t>& Motor::Ordendedocente(std::int32_t docente) {
  const std::size_t c = std::size_t(docente);
  return Ordenconhoras(ordenesdedocente[c], sellosdocente[c], pordocente[c]);
}

const std::vector<std::int32_t>& Motor::Ordendelista(const Listadecandidatas& lista) {
  const std::uint64_t sello = sellos[std::size_t(fijos[lista[0]].clase)];
  if (ordendelista.sello != sello || generaciondelorden != generacion) {
    ordendelista.sello = sello;
    generaciondelorden = generacion;
    ordendelista.lista.assign(lista.begin(), lista.end());
    Ordenarporrazon(ordendelista.lista);
  }
  return ordendelista.lista;
}

// Six passes, pass r visiting the days in row r of the rotation table and each
// day's periods in order. A cell "2" counts as a class of the day, and so does
// `celdapropia` (the slot the subject under test would take; -1 for none).
// While hours remain, an available cell takes one if the day is below the
// daily maximum and the slot is not reserved, else it only counts as lost.
// Once the hours left equal the cells left, every cell that takes an hour is
// reserved (closed to later passes and subjects) and leaves the copy. False as
// soon as more hours are left than cells, or when a pass ends with hours left.
// Each pass starts from the copy's available count, lowered by the cells it
// reserved already when `descontarreservadas`.
bool Motor::Colocacionvoraz(const Fijosdeasignatura& f, Estadodeasignatura& t,
                            std::int32_t celdapropia, bool descontarreservadas,
                            Celdas& reservadas) const {
  // With no hours to place no pass changes anything.
  if (t.horassemanales <= 0) return true;
  // Fewer cells than hours: the first available cell, or else the end of
  // the first pass, fails.
  if (t.horassemanales > t.horasdisponibles) return false;

  const Celdas propia = celdapropia >= 0 ? Bit(celdapropia) : 0;
  const Celdas ocupadas = t.colocadas | propia;
  // What a pass that never runs out of hours does with the available cells:
  // how many take an hour and how many are lost (day full or reserved).
  std::int64_t tomas = 0, perdidas = 0;
  for (int d = 0; d < kDias; ++d) {
    const std::uint32_t libres = Deldia(t.libres & ~propia, d);
    if (libres == 0) continue;
    const std::uint32_t clases = Deldia(ocupadas, d);
    const std::uint32_t abiertas = libres & ~Deldia(reservadas, d);
    std::int32_t toma = 0;
    if (clases == 0) {
      // Only taken cells count towards the maximum: the first ones open take it.
      const std::int32_t n = Cuantasdia(abiertas);
      toma = f.maximodiario <= 0 ? 0 : n < f.maximodiario ? n : f.maximodiario;
    } else {
      std::int32_t enel = 0;
      for (std::uint32_t b = libres | clases; b != 0; b &= b - 1) {
        const std::int32_t q = std::countr_zero(b);
        if ((clases >> q) & 1) ++enel;
        else if (enel < f.maximodiario && ((abiertas >> q) & 1)) ++enel, ++toma;
      }
    }
    tomas += toma;
    perdidas += Cuantasdia(libres) - toma;
  }
  // The first pass cannot place every hour.
  if (tomas < t.horassemanales) return false;
  // Each pass places every hour before it has lost as many cells as it had to
  // spare: no pass reserves or fails, so all six leave everything as it was.
  if (perdidas < std::int64_t(t.horasdisponibles) - t.horassemanales) return true;

  std::int32_t reservadasdet = 0;
  for (int r = 0; r < kDias; ++r) {
    std::int64_t restantes = std::int64_t(t.horassemanales) - reservadasdet;
    // With no hours to place a pass changes nothing, and so do all after it.
    if (restantes <= 0) return true;
    std::int64_t disponibles =
        std::int64_t(t.horasdisponibles) - (descontarreservadas ? reservadasdet : 0);
    for (int j = 0; j < kDias && restantes > 0; ++j) {
      const std::int32_t dia = kRotaciondias[r][j];
      const std::uint32_t clases = Deldia(ocupadas, dia);
      std::uint32_t pendientes = Deldia(t.libres, dia) | clases;
      std::int32_t enel = 0;
      while (pendientes != 0) {
        const std::int32_t q = std::countr_zero(pendientes);
        pendientes &= pendientes - 1;
        if ((clases >> q) & 1) {
          ++enel;
          continue;
        }
        const std::int32_t k = dia * kHoras + q;
        if (enel < f.maximodiario && !Tiene(reservadas, k)) {
          ++enel;
          --restantes;
          --disponibles;
          if (restantes == disponibles) {
            reservadas |= Bit(k);
            t.libres &= ~Bit(k);
            ++reservadasdet;
          }
        } else {
          --disponibles;
        }
        if (restantes > disponibles) return false;
        // With every hour placed, the rest of the pass only looks.
        if (restantes == 0) break;
      }
    }
    if (restantes > 0) return false;
  }
  return true;
}

}  // namespace tarvelo
