#include "entry/permitehora.h"

#include <bitset>
#include <utility>
#include <vector>

#include "engine/entraconsiderandobmax.h"
#include "engine/suficienteshorasdisponibles.h"

namespace tarvelo {
namespace {

using Lista = std::vector<const Asignatura*>;
using Grilla = std::bitset<kCeldas>;

bool Libre(const Asignatura& a, int c) { return a.disponibilidad[c / kHoras][c % kHoras] == kLibre; }

// The subject with the least room to spare first: more weekly hours per
// available slot. Products in 64 bits, so records from a set file with any
// counts cannot overflow them.
bool Antes(const Asignatura* a, const Asignatura* b) {
  return std::int64_t(a->horassemanales) * b->horasdisponibles >
         std::int64_t(b->horassemanales) * a->horasdisponibles;
}

}  // namespace

// A stable insertion sort that stays inside the list whatever the comparison
// answers: with negative or zero counts read from a file the order is not a
// strict weak ordering, which the library's sorts may not survive. On sound
// records it is the stable order by room to spare.
void Ordenarporholgura(Lista& lista) {
  for (std::size_t i = 1; i < lista.size(); ++i) {
    const Asignatura* a = lista[i];
    std::size_t j = i;
    while (j > 0 && Antes(a, lista[j - 1])) {
      lista[j] = lista[j - 1];
      --j;
    }
    lista[j] = a;
  }
}

namespace {

// Days a subject needs at most `maximo` a day; a daily maximum below 1 (never
// stored by the entry, possible in a file) can place no hour at all.
std::int64_t Diasnecesarios(std::int64_t horas, std::int64_t maximo) {
  if (horas <= 0) return 0;
  if (maximo <= 0) return kDias + 1;
  return (horas + maximo - 1) / maximo;
}

struct Reclamo {
  Grilla tomadas, contadas, cedidas;
  std::int64_t horas = 0, horascedidas = 0;
};

// The rotation trials of one subject's copy; false when one cannot lay its
// hours. Claims go into `r.tomadas`.
bool Rotar(const Asignatura& copia, std::int64_t semanales, std::int64_t disponibles,
           bool cede, Reclamo& r) {
  const std::int64_t maximo = copia.maximodiario;
  std::int64_t marcadas = 0;
  for (int rot = 0; rot < kDias; ++rot) {
    std::int64_t porcolocar = semanales - marcadas;
    std::int64_t quedan = disponibles;
    for (int k = 0; k < kDias; ++k) {
      const int dia = (rot + k) % kDias;
      std::int64_t deldia = 0;
      for (int h = 0; h < kHoras; ++h) {
        const int c = dia * kHoras + h;
        if (!Libre(copia, c)) continue;
        r.contadas.set(c);
        if (cede) r.cedidas.set(c);
        if (porcolocar == 0) continue;
        if (deldia < maximo && !r.tomadas[c]) {
          ++deldia;
          --porcolocar;
          --quedan;
          if (porcolocar == quedan) {
            r.tomadas.set(c);
            ++marcadas;
          }
        } else {
          --quedan;
        }
        if (porcolocar > quedan) return false;
      }
    }
    if (porcolocar > 0) return false;
  }
  return true;
}

// One subject of the claim pass, on its own copy.
bool Reclamar(const Asignatura& registro, int celda, bool contarcedidas, Reclamo& r) {
  Asignatura copia = registro;
  const std::int64_t semanales = copia.horassemanales;
  std::int64_t disponibles = copia.horasdisponibles;
  const bool cede = Libre(copia, celda);
  if (cede) {
    --disponibles;
    if (disponibles < semanales) return false;
    copia.disponibilidad[celda / kHoras][celda % kHoras] = 0;
  }
  int dias = 0;
  for (int d = 0; d < kDias; ++d)
    for (int h = 0; h < kHoras; ++h)
      if (Libre(copia, d * kHoras + h) && !r.tomadas[d * kHoras + h]) {
        ++dias;
        break;
      }
  if (dias < Diasnecesarios(semanales, copia.maximodiario)) return false;
  r.horas += semanales;
  if (semanales == disponibles) {
    for (int c = 0; c < kCeldas; ++c) {
      if (!Libre(copia, c)) continue;
      if (r.tomadas[c]) return false;
      r.tomadas.set(c);
      r.contadas.set(c);
    }
  } else {
    const bool rinde = cede && contarcedidas;
    if (rinde) r.horascedidas += semanales;
    if (!Rotar(copia, semanales, disponibles, rinde, r)) return false;
  }
  const auto contadas = std::int64_t(r.contadas.count());
  if (contadas < r.horas) return false;
  if (contarcedidas && std::int64_t(r.cedidas.count()) < r.horascedidas) return false;
  if (r.horas != 0 && contadas == r.horas)
    for (int c = 0; c < kCeldas; ++c)
      if (Libre(copia, c)) r.tomadas.set(c);
  return true;
}

// The chain both checks share; only the group keeps the yielding count.
bool Permite(Lista lista, int dia, int hora, bool contarcedidas) {
  Ordenarporholgura(lista);
  if (!Suficienteshorasdisponibles(lista, dia, hora)) return false;
  for (const Asignatura* a : lista) {
    Asignatura copia = *a;
    copia.disponibilidad[dia][hora] = 0;
    if (!Entraconsiderandobmax(copia)) return false;
  }
  Reclamo r;
  for (const Asignatura* a : lista)
    if (!Reclamar(*a, dia * kHoras + hora, contarcedidas, r)) return false;
  return true;
}

}  // namespace

bool Grupopermitehora(std::span<const Asignatura> asignaturas, std::int32_t grupo, int dia,
                      int hora) {
  Lista lista;
  if (grupo < 0) return true;
  for (const Asignatura& a : asignaturas)
    if (a.grupo == grupo && a.horassemanales != 0) lista.push_back(&a);
  return Permite(std::move(lista), dia, hora, true);
}

bool Profesorpermitehora(std::span<const Asignatura> asignaturas, std::int32_t profesor, int dia,
                         int hora) {
  Lista lista;
  for (const Asignatura& a : asignaturas)
    if (a.profesor == profesor && a.horassemanales != 0 && a.grupo != -1) lista.push_back(&a);
  return Permite(std::move(lista), dia, hora, false);
}

}  // namespace tarvelo
