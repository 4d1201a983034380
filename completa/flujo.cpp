#include "completa/flujo.h"

#include <algorithm>
#include <map>
#include <vector>

#include "store/ordenacion.h"

namespace tarvelo::completa {

namespace {

bool Disponible(const Asignatura& a, int k) {
  const char16_t v = a.disponibilidad[k / kHoras][k % kHoras];
  return v == kLibre || v == kColocada;
}

// A flow network small enough for plain augmenting paths: the flow is at
// most the 54 periods, one path each.
class Red {
 public:
  explicit Red(int nodos) : salientes(std::size_t(nodos)) {}

  void Arista(int de, int a, int capacidad) {
    if (capacidad <= 0) return;
    salientes[std::size_t(de)].push_back(int(aristas.size()));
    aristas.push_back({a, capacidad});
    salientes[std::size_t(a)].push_back(int(aristas.size()));
    aristas.push_back({de, 0});
  }

  // The most that can flow from `fuente` to `sumidero`, counting no further
  // than `tope`.
  int Maximo(int fuente, int sumidero, int tope) {
    int total = 0;
    std::vector<int> llegada(salientes.size());
    while (total < tope) {
      // The shortest path with room left, each node reached by one edge.
      std::fill(llegada.begin(), llegada.end(), -1);
      std::vector<int> cola{fuente};
      llegada[std::size_t(fuente)] = -2;
      for (std::size_t i = 0; i < cola.size() && llegada[std::size_t(sumidero)] == -1; ++i)
        for (int e : salientes[std::size_t(cola[i])]) {
          const Arista_& x = aristas[std::size_t(e)];
          if (x.capacidad > 0 && llegada[std::size_t(x.a)] == -1) {
            llegada[std::size_t(x.a)] = e;
            cola.push_back(x.a);
          }
        }
      if (llegada[std::size_t(sumidero)] == -1) break;
      // Every edge into the sink has room for one: a path carries one unit.
      for (int v = sumidero; v != fuente;) {
        const int e = llegada[std::size_t(v)];
        --aristas[std::size_t(e)].capacidad;
        ++aristas[std::size_t(e ^ 1)].capacidad;
        v = aristas[std::size_t(e ^ 1)].a;
      }
      ++total;
    }
    return total;
  }

 private:
  struct Arista_ {
    int a;
    int capacidad;
  };
  std::vector<std::vector<int>> salientes;
  std::vector<Arista_> aristas;
};

}  // namespace

bool Cabenjuntas(std::span<const Asignatura> asignaturas, std::span<const std::int32_t> cuales) {
  // Hours to place; more than the week's periods never fit (and the sum of
  // hours read from a file must not overflow).
  std::int64_t horas = 0;
  std::vector<std::int32_t> consus;  // the subjects that have hours
  for (std::int32_t i : cuales) {
    const Asignatura& a = asignaturas[std::size_t(i)];
    if (a.horassemanales <= 0) continue;
    horas += a.horassemanales;
    if (horas > kCeldas) return false;
    consus.push_back(i);
  }
  if (horas == 0) return true;
  // Nodes: the source, the sink, the 54 periods, then each subject and its six days.
  const int fuente = 0, sumidero = 1, periodos = 2;
  const int primera = periodos + kCeldas;
  Red red(primera + int(consus.size()) * (1 + kDias));
  for (int k = 0; k < kCeldas; ++k) red.Arista(periodos + k, sumidero, 1);
  for (std::size_t j = 0; j < consus.size(); ++j) {
    const Asignatura& a = asignaturas[std::size_t(consus[j])];
    const int nodo = primera + int(j) * (1 + kDias);
    red.Arista(fuente, nodo, a.horassemanales);
    const int pordia = std::clamp(a.maximodiario, 0, kHoras);
    for (int d = 0; d < kDias; ++d) {
      const int dia = nodo + 1 + d;
      red.Arista(nodo, dia, pordia);
      for (int p = 0; p < kHoras; ++p)
        if (Disponible(a, d * kHoras + p)) red.Arista(dia, periodos + d * kHoras + p, 1);
    }
  }
  return red.Maximo(fuente, sumidero, int(horas)) == horas;
}

bool Cadaconjuntocabe(std::span<const Asignatura> asignaturas,
                      const std::function<bool()>& parar) {
  // The same sets whose classes the timetable keeps apart: a group's live
  // subjects, and a teacher's (a subject whose teacher is -1 has none).
  std::map<std::int32_t, std::vector<std::int32_t>> porgrupo, porprofesor;
  for (std::size_t i = 0; i < asignaturas.size(); ++i) {
    const Asignatura& a = asignaturas[i];
    if (!Asignaturaviva(a) || a.horassemanales <= 0) continue;
    porgrupo[a.grupo].push_back(std::int32_t(i));
    if (a.profesor != -1) porprofesor[a.profesor].push_back(std::int32_t(i));
  }
  for (const auto* tabla : {&porgrupo, &porprofesor})
    for (const auto& [clave, cuales] : *tabla) {
      if (parar && parar()) return true;
      if (!Cabenjuntas(asignaturas, cuales)) return false;
    }
  return true;
}

}  // namespace tarvelo::completa
