// tarvelo-bench-mascara: how long the availability analysis keeps a user
// waiting. For every subject of a generated school, the analysis that applying
// it runs (its copy added to the table, the 54-slot mask for its group and
// teacher); prints one JSON line with the slowest, the median and the total.
//   tarvelo-bench-mascara [--size small|medium|large] [--seed N] [--variant V]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/escuela.h"
#include "entry/mascara.h"

int main(int argc, char** argv) {
  std::map<std::string, std::string> op{{"--size", "large"}, {"--seed", "1"}, {"--variant", ""}};
  for (int i = 1; i + 1 < argc; i += 2) op[argv[i]] = argv[i + 1];
  banco::Tamano tamano;
  banco::Variante variante;
  if (!banco::Tamanodetexto(op["--size"], tamano) || !banco::Variantedetexto(op["--variant"], variante)) {
    std::fprintf(stderr, "uso: tarvelo-bench-mascara [--size S] [--seed N] [--variant V]\n");
    return 2;
  }
  const banco::Escuela escuela = banco::Generarescuela(tamano, std::stoull(op["--seed"]), variante);
  std::vector<tarvelo::Asignatura> tabla = escuela.asignaturas;
  std::vector<double> ms;
  int libres = 0;
  for (const tarvelo::Asignatura& a : escuela.asignaturas) {
    if (a.numero == 0) continue;
    const auto t0 = std::chrono::steady_clock::now();
    tabla.push_back(a);
    tarvelo::Mascara m;
    tarvelo::Marcarhorasbloqueadas(m, tabla, a.grupo, a.profesor);
    tabla.pop_back();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    libres += tarvelo::Celdaslibres(m);
  }
  if (ms.empty()) return 1;
  double total = 0;
  for (double x : ms) total += x;
  std::sort(ms.begin(), ms.end());
  std::printf("{\"subjects\":%zu,\"max_ms\":%.3f,\"median_ms\":%.3f,\"total_ms\":%.1f,\"free_slots\":%d}\n",
              ms.size(), ms.back(), ms[ms.size() / 2], total, libres);
  return 0;
}
