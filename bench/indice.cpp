// tarvelo-bench-indice: how long the check of the tree against the records
// keeps a start waiting on a hostile set file. Teachers of one shift and an
// index file whose teacher lines name nobody (inside the index's own bounds),
// then as many lines that each name a teacher; prints one JSON line with the
// milliseconds of each check and of the rebuild from the records.
//   tarvelo-bench-indice [--teachers N] [--lines N]
#include <chrono>
#include <cstdio>
#include <map>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "app/coincidencia.h"
#include "store/reconstruccion.h"

namespace {

std::u16string Numeroentexto(std::size_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

template <class F>
double Milisegundos(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> op{{"--teachers", "8000"}, {"--lines", "99997"}};
  for (int i = 1; i + 1 < argc; i += 2) op[argv[i]] = argv[i + 1];
  const std::size_t profesores = std::stoul(op["--teachers"]);
  const std::size_t lineas = std::stoul(op["--lines"]);
  if (lineas + 3 > tarvelo::kLineasmaximasdeindice) {
    std::fprintf(stderr, "uso: tarvelo-bench-indice [--teachers N] [--lines N], a lo sumo %zu líneas\n",
                 tarvelo::kLineasmaximasdeindice - 3);
    return 2;
  }
  tarvelo::Registrosdelacarpeta r;
  for (std::size_t i = 0; i < profesores; ++i) {
    tarvelo::Profesor p;
    tarvelo::Ponercampo(p.apellido, u"Apellido" + Numeroentexto(i));
    tarvelo::Ponercampo(p.nombre, u"Nombre");
    p.numero = std::int32_t(i + 1);
    r[0].profesores.push_back(p);
  }
  const std::vector<tarvelo::Lineadeindice> turnos = tarvelo::Nodosdeturnos();
  std::vector<tarvelo::Lineadeindice> nadie{turnos[0]}, alguien{turnos[0]};
  for (std::size_t i = 0; i < lineas; ++i) {
    nadie.push_back({1, u"Nadie" + Numeroentexto(i) + u", Nombre"});
    alguien.push_back({1, u"Apellido" + Numeroentexto(i % (profesores ? profesores : 1)) + u", Nombre"});
  }
  for (std::size_t t = 1; t < 3; ++t) {
    nadie.push_back(turnos[t]);
    alguien.push_back(turnos[t]);
  }
  bool a = true, b = true;
  std::vector<tarvelo::Lineadeindice> reconstruido;
  const double msnadie = Milisegundos([&] { a = tarvelo::Indicecoincide(nadie, r); });
  const double msalguien = Milisegundos([&] { b = tarvelo::Indicecoincide(alguien, r); });
  const double msreconstruir = Milisegundos([&] { reconstruido = tarvelo::Indicedesderegistros(r); });
  std::printf("{\"teachers\": %zu, \"lines\": %zu, \"ms_nobody\": %.1f, \"ms_teachers\": %.1f, "
              "\"ms_rebuild\": %.1f, \"matches\": [%s, %s]}\n",
              profesores, lineas, msnadie, msalguien, msreconstruir, a ? "true" : "false", b ? "true" : "false");
  return 0;
}
