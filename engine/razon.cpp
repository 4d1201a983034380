#include "engine/razon.h"

#include <algorithm>

namespace tarvelo {

bool Vaantes(const Asignatura& a, const Asignatura& b) {
  // 64-bit products: counts from a set file may be large.
  return std::int64_t(a.horassemanales) * b.horasdisponibles >
         std::int64_t(b.horassemanales) * a.horasdisponibles;
}

void Ordenarporrazon(std::vector<std::int32_t>& lista, const std::vector<Asignatura>& registros) {
  for (std::size_t i = 1; i < lista.size(); ++i) {
    const std::int32_t v = lista[i];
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

void Sinrepetidos(std::vector<std::int32_t>& celdas) {
  std::sort(celdas.begin(), celdas.end());
  celdas.erase(std::unique(celdas.begin(), celdas.end()), celdas.end());
}

}  // namespace tarvelo
