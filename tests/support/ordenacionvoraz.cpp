/*
 * Fills a timetable greedily from subject records, and in the other direction rewrites records to
 * agree with a given timetable. Both use one flat array with kCeldas cells per group row, where a
 * cell holds a subject's index in the record list and its position within the row gives day and
 * period. Hence the subjects must keep their order between making the cells and using them.
 */
#include "tests/support/ordenacionvoraz.h"

#include <algorithm>
#include <array>
#include <set>

#include "store/ordenacion.h"

namespace prueba {

using tarvelo::Asignatura;
using tarvelo::kCeldas;
using tarvelo::kDias;
using tarvelo::kHoras;

std::vector<std::int32_t> Ordenacionvoraz(std::span<const Asignatura> asignaturas) {
  const std::vector<std::int32_t> grupos = tarvelo::Listadegrupos(asignaturas);
  std::vector<std::int32_t> celdas(grupos.size() * kCeldas, tarvelo::kCeldalibre);
  std::set<std::int32_t> ocupados[kCeldas];  // the teachers busy in each slot
  for (std::size_t i = 0; i < asignaturas.size(); ++i) {
    const Asignatura& a = asignaturas[i];
    if (!tarvelo::Asignaturaviva(a)) continue;
    // Start of the group's row: with 54 cells a row, the group at index 2 owns cells 108 to 161.
    const std::size_t fila = std::size_t(tarvelo::Indicedegrupo(grupos, a.grupo)) * kCeldas;
    int resto = a.horassemanales;
    for (int d = 0; d < kDias && resto > 0; ++d) {
      int endia = 0, anterior = -2;
      for (int p = 0; p < kHoras && resto > 0 && endia < a.maximodiario; ++p) {
        const int k = d * kHoras + p;
        const char16_t c = a.disponibilidad[d][p];
        // A period marked kColocada counts as available too, and a subject whose teacher is -1
        // skips the teacher clash test.
        if ((c != tarvelo::kLibre && c != tarvelo::kColocada) || celdas[fila + std::size_t(k)] != tarvelo::kCeldalibre ||
            (a.profesor != -1 && ocupados[k].count(a.profesor)))
          continue;
        // A block a day: once begun, only the period right after it.
        if (a.contiguidad == tarvelo::kImperativa && endia > 0 && anterior != p - 1) break;
        celdas[fila + std::size_t(k)] = std::int32_t(i);
        if (a.profesor != -1) ocupados[k].insert(a.profesor);
        ++endia;
        --resto;
        anterior = p;
      }
    }
  }
  return celdas;
}

void Ajustaraordenacion(std::vector<Asignatura>& asignaturas, std::span<const std::int32_t> celdas) {
  const std::size_t n = asignaturas.size();
  std::vector<int> horas(n, 0);
  std::vector<std::array<int, kDias>> pordia(n, std::array<int, kDias>{});
  for (std::size_t c = 0; c < celdas.size(); ++c) {
    const std::int32_t v = celdas[c];
    if (v < 0 || std::size_t(v) >= n || !tarvelo::Asignaturaviva(asignaturas[std::size_t(v)])) continue;
    const int k = int(c % kCeldas);
    Asignatura& a = asignaturas[std::size_t(v)];
    if (a.disponibilidad[k / kHoras][k % kHoras] != tarvelo::kColocada)
      a.disponibilidad[k / kHoras][k % kHoras] = tarvelo::kLibre;
    ++horas[std::size_t(v)];
    ++pordia[std::size_t(v)][std::size_t(k / kHoras)];
  }
  for (std::size_t i = 0; i < n; ++i) {
    Asignatura& a = asignaturas[i];
    if (!tarvelo::Asignaturaviva(a)) continue;
    // A live subject that no cell names ends with 0 weekly hours.
    a.horassemanales = horas[i];
    for (int d : pordia[i]) a.maximodiario = std::max(a.maximodiario, d);
    // Counted afresh, since the first loop may have opened periods.
    a.horasdisponibles = 0;
    for (const auto& dia : a.disponibilidad)
      for (char16_t h : dia) a.horasdisponibles += h == tarvelo::kLibre || h == tarvelo::kColocada;
  }
}

}  // namespace prueba
