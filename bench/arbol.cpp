// tarvelo-bench-arbol: how long the largest set the record limits admit
// keeps a start from showing its window. Writes that set's data folder into
// DIR: every shift's teacher and subject files at kMaximoderegistros records
// each (names with accents and "ñ", in shuffled order; the subjects belong
// to the teachers the tree has no room for, so the first shift's node gets
// as many teacher children as an index may hold) and the index file the
// records give. Then times each step of a load as the main window makes it,
// on Qt's offscreen platform, and prints one JSON line of milliseconds.
// The folder stays, for a start of the program over it.
//   tarvelo-bench-arbol --out DIR [--seed N]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/arbolindice.h"
#include "app/coincidencia.h"
#include "app/imagenes.h"
#include "bench/escuela.h"
#include "bench/registrosbanco.h"
#include "platform/arbol.h"
#include "platform/listadeimagenes.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/reconstruccion.h"

namespace {

template <class F>
double Milisegundos(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

const char16_t* const kApellidos[] = {u"Ibáñez", u"Núñez", u"Muñoz", u"Álvarez", u"Peña",
                                      u"Ortiz",  u"Óscar", u"Úbeda", u"nava",    u"Ñandú"};

// One shift at the limits: teachers numbered 1 to kMaximoderegistros under
// names of their own, shuffled; subjects of the teachers past the tree's
// line limit in file order.
banco::Escuela Turnoallimite(std::mt19937& azar) {
  const auto n = std::size_t(tarvelo::kMaximoderegistros);
  banco::Escuela e;
  e.profesores.reserve(n);
  for (std::size_t t = 0; t < n; ++t) {
    tarvelo::Profesor p = banco::Profesordebanco(int(t));
    const std::string numero = std::to_string(azar() % 1000000);
    tarvelo::Ponercampo(p.apellido, std::u16string(kApellidos[azar() % 10]) + u" " +
                                        std::u16string(numero.begin(), numero.end()));
    e.profesores.push_back(p);
  }
  std::shuffle(e.profesores.begin(), e.profesores.end(), azar);
  const std::size_t primero = tarvelo::kLineasmaximasdeindice;
  std::map<std::int32_t, int> suyas;
  e.asignaturas.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const tarvelo::Profesor& p = e.profesores[primero + i % (n - primero)];
    e.asignaturas.push_back(banco::Asignaturadebanco(int(i % 2574), int(i % 30), 26, p.numero - 1, ++suyas[p.numero]));
  }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> op{{"--seed", "1"}};
  for (int i = 1; i + 1 < argc; i += 2) op[argv[i]] = argv[i + 1];
  if (op["--out"].empty()) {
    std::fprintf(stderr, "uso: tarvelo-bench-arbol --out CARPETA [--seed N]\n");
    return 2;
  }
  std::string carpeta = op["--out"];
  if (!carpeta.ends_with('/')) carpeta += '/';
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication aplicacion(argc, argv);

  std::mt19937 azar(std::uint32_t(std::stoul(op["--seed"])));
  banco::Crearcarpeta(carpeta);
  const double msescribir = Milisegundos([&] {
    for (std::int32_t turno = 1; turno <= 3; ++turno) banco::Escribirescuela(carpeta, Turnoallimite(azar), turno);
  });
  tarvelo::Registrosdelacarpeta registros;
  const double msleer = Milisegundos([&] { registros = tarvelo::Leerregistros(carpeta); });
  std::vector<tarvelo::Lineadeindice> reconstruido;
  const double msreconstruir = Milisegundos([&] { reconstruido = tarvelo::Indicedesderegistros(registros); });
  tarvelo::Escribirarchivodeindice(carpeta + tarvelo::kArchivoindice, reconstruido, tarvelo::Codificacion::utf8);
  std::size_t hermanos = 0;
  for (const tarvelo::Lineadeindice& l : reconstruido) hermanos += l.nivel == 1;

  // The load: the index file read, the tree built from it, its lines taken
  // back and checked against the records; the records read again first, as
  // every start does.
  plataforma::Listadeimagenes imagenes;
  Cargarimagenesdelarbol(imagenes);
  plataforma::Arbol arbol;
  arbol.SetImages(&imagenes);
  bool coincide = false;
  double msarbol = 0, mscoincide = 0;
  const double mscarga = Milisegundos([&] {
    const tarvelo::Registrosdelacarpeta leidos = tarvelo::Leerregistros(carpeta);
    msarbol = Milisegundos([&] { tarvelo::Cargararbol(arbol, carpeta + tarvelo::kArchivoindice); });
    mscoincide = Milisegundos([&] { coincide = tarvelo::Indicecoincide(tarvelo::Lineasdelarbol(arbol), leidos); });
  });
  // Without an index: the tree rebuilt from the records instead.
  const double msponer = Milisegundos([&] { tarvelo::Ponerlineasenarbol(arbol, reconstruido); });
  std::printf("{\"records_per_file\": %lld, \"lines\": %zu, \"siblings\": %zu, \"ms_write\": %.0f, "
              "\"ms_read_records\": %.0f, \"ms_rebuild_lines\": %.0f, \"ms_tree_from_index\": %.0f, "
              "\"ms_check\": %.0f, \"ms_load\": %.0f, \"ms_tree_from_records\": %.0f, \"matches\": %s}\n",
              static_cast<long long>(tarvelo::kMaximoderegistros), reconstruido.size(), hermanos, msescribir,
              msleer, msreconstruir, msarbol, mscoincide, mscarga, msponer, coincide ? "true" : "false");
  return coincide ? 0 : 1;
}
