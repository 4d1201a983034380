/*
 * Ranks subjects by how tight their hours are and tests on a scratch copy whether the hours still
 * to place can fit. Ordenarporrazon uses Vaantes to move the tighter subjects forward;
 * Colocacionvoraz then places one subject per call, writing its reservations into a mask that the
 * caller can carry on to the next subject. The passes append the same slot again and again, so the
 * list needs Sinrepetidos before its size means anything.
 */
#include "referencia/razon.h"

#include <algorithm>

namespace tarvelo::referencia {

bool Vaantes(const Asignatura& a, const Asignatura& b) {
  // 64-bit products: counts from a set file may be large.
  return std::int64_t(a.horassemanales) * b.horasdisponibles >
         std::int64_t(b.horassemanales) * a.horasdisponibles;
}

void Ordenarporrazon(std::vector<std::int32_t>& lista, const std::vector<Asignatura>& registros) {
  for (std::size_t i = 1; i < lista.size(); ++i) {
    const std::int32_t v = lista[i];
    // An entry with 0 hours and 0 slots ties with all others and would stop the walk below; this
    // test against the front lets v get past it.
    if (Vaantes(registros[v], registros[lista[0]])) {
      for (std::size_t j = i; j > 0; --j) lista[j] = lista[j - 1];
      lista[0] = v;
    } else {
      std::size_t j = i;
      while (j > 0 && Vaantes(registros[v], registros[lista[j - 1]])) {
        lista[j] = lista[j - 1];
        --j;
      }
      lista[j] = v;
    }
  }
}

bool Colocacionvoraz(Asignatura& t, std::int32_t celdapropia, bool descontarreservadas,
                     Mascara& reservadas, std::vector<std::int32_t>& celdas,
                     std::vector<std::int32_t>* otras) {
  std::int32_t reservadasdet = 0;
  for (int r = 0; r < kDias; ++r) {
    std::int64_t restantes = std::int64_t(t.horassemanales) - reservadasdet;
    std::int64_t disponibles =
        std::int64_t(t.horasdisponibles) - (descontarreservadas ? reservadasdet : 0);
    for (int j = 0; j < kDias; ++j) {
      const std::int32_t dia = kRotaciondias[r][j];
      std::int32_t enel = 0;
      for (int q = 0; q < kHoras; ++q) {
        const std::int32_t k = dia * kHoras + q;
        const char16_t v = t.disponibilidad[dia][q];
        if (v == kColocada || k == celdapropia) {
          ++enel;
        } else if (v == kLibre) {
          celdas.push_back(k);
          if (otras) otras->push_back(k);
          if (restantes > 0) {
            // With a daily maximum of 1, 2 hours and 2 cells on one day, the first cell leaves 1
            // hour and 1 cell, so it is reserved; the second is lost, 1 hour faces 0 cells and the
            // check fails.
            if (enel < t.maximodiario && !reservadas[k]) {
              ++enel;
              --restantes;
              --disponibles;
              if (restantes == disponibles) {
                reservadas[k] = 1;
                t.disponibilidad[dia][q] = 0;
                ++reservadasdet;
              }
            } else {
              --disponibles;
            }
            if (restantes > disponibles) return false;
          }
        }
      }
    }
    if (restantes > 0) return false;
  }
  return true;
}

void Sinrepetidos(std::vector<std::int32_t>& celdas) {
  std::sort(celdas.begin(), celdas.end());
  celdas.erase(std::unique(celdas.begin(), celdas.end()), celdas.end());
}

}  // namespace tarvelo::referencia
