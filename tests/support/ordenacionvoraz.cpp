#include "tests/support/ordenacionvoraz.h"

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
    const std::size_t fila = std::size_t(tarvelo::Indicedegrupo(grupos, a.grupo)) * kCeldas;
    int resto = a.horassemanales;
    for (int d = 0; d < kDias && resto > 0; ++d) {
      int endia = 0, anterior = -2;
      for (int p = 0; p < kHoras && resto > 0 && endia < a.maximodiario; ++p) {
        const int k = d * kHoras + p;
        const char16_t c = a.disponibilidad[d][p];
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

}  // namespace prueba
