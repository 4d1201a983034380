/*
 * Times a reference engine and a fast one on the same generated schools and checks that they come
 * to the same result. Comparar drives it: for each size, mode and seed it builds one school and
 * calls Medir for each engine in turn, which runs Medirenhijo in a child and brings back a Medida.
 * Iguales then compares the two Medidas, and the times and memory are gathered into one table row
 * per size and mode. An optional second pass stops races after op.parada seconds and tabulates how
 * long the engines took to end. The runs share one temporary directory and one file name, so they
 * must not overlap.
 */
#include "bench/comparacion.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>

#include "bench/carrera.h"
#include "bench/hijo.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"

namespace banco {

namespace {

// What a child sends back: plain bytes through a pipe.
struct Medida {
  Desenlace estado = Desenlace::error;
  double segundos = 0;
  double detencion = 0;
  // Stays -1 when no engine won; the huella and fallas below then keep their 0 too.
  std::int32_t modoganador = -1;
  std::int32_t motores = 0;
  // Room for two engines; only the first `motores` entries of this and of puntajes are filled.
  tarvelo::Contadores contadores[2];
  std::int32_t puntajes[2] = {0, 0};
  std::int32_t dia = 0, hora = 0, codigogrupo = 0, nivel = 0, largoorden = 0;
  std::int64_t segundacelda = -1;
  std::int32_t orden[16] = {};
  std::uint64_t huella = 0;  // of the written file, 0 when none
  std::int32_t fallas = 0;   // faults the checker found in it
  long maximorss = 0;        // KiB, filled in by the parent
};

// Folds the bytes in order, by xor and multiply with unsigned wraparound, then mixes in the
// length. Empty input gives the starting constant, not 0, so a winner whose file reads as empty
// still differs from a run without a winner.
std::uint64_t Huella(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h ^ bytes.size();
}

// Runs one engine choice on turn 1 and flattens the result into fixed-size fields, since vectors
// and strings could not travel as raw bytes.
Medida Medirenhijo(const Escuela& escuela, const std::string& carpeta,
                   std::optional<std::int32_t> modo, Cualmotor cual, double limite) {
  Medida m;
  const std::string archivo = carpeta + tarvelo::Archivosdelturno(1).ordenacion;
  // Both engines write to this same path. Without the removal, a run could be hashed and checked
  // on the file its predecessor left.
  boost::filesystem::remove(archivo);
  tarvelo::Estadodecorrida corrida;
  const Resultadodecarrera r = Correr(escuela, 1, carpeta, modo, corrida, limite, cual);
  std::string error;
  m.estado = Desenlacede(r, error);
  m.segundos = r.segundos;
  m.detencion = r.detencion;
  m.motores = std::int32_t(std::min<std::size_t>(r.motores.size(), 2));
  for (std::int32_t i = 0; i < m.motores; ++i) {
    m.contadores[i] = r.motores[std::size_t(i)].contadores;
    m.puntajes[i] = r.motores[std::size_t(i)].mejorpuntaje;
  }
  // Without a winner the best point of the first engine is kept, so that stopped or failed runs
  // still have something to compare.
  if (!r.motores.empty()) {
    const tarvelo::Puntodepartida& p =
        r.motores[std::size_t(r.ganador >= 0 ? r.ganador : 0)].mejor;
    m.dia = p.dia;
    m.hora = p.hora;
    m.codigogrupo = p.codigogrupo;
    m.nivel = p.nivel;
    m.segundacelda = p.segundacelda;
    // The length is cut together with the copy: an order of 20 entries is stored as its first 16
    // with largoorden 16, and copy_n never passes the end of m.orden.
    m.largoorden = std::int32_t(std::min<std::size_t>(p.orden.size(), 16));
    std::copy_n(p.orden.begin(), m.largoorden, m.orden);
  }
  if (r.ganador >= 0) {
    m.modoganador = r.motores[std::size_t(r.ganador)].modo;
    std::ifstream f(archivo, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(f),
                                           std::istreambuf_iterator<char>()};
    m.huella = Huella(bytes);
    m.fallas = std::int32_t(oraculo::Verificarbytes(escuela.asignaturas, bytes).size());
  }
  return m;
}

// One run in a child process; its peak resident memory is the child's own.
Medida Medir(const Escuela& escuela, const std::string& carpeta, std::optional<std::int32_t> modo,
             Cualmotor cual, double limite) {
  // The child's Medida comes back with maximorss 0; the peak arrives separately through Enhijo's
  // second argument and is copied in here.
  long maximorss = 0;
  Medida m = Enhijo<Medida>([&] { return Medirenhijo(escuela, carpeta, modo, cual, limite); },
                            maximorss);
  m.maximorss = maximorss;
  return m;
}

// Compares what the search did and wrote, not what it cost: times, memory, the winning mode and
// the checker's faults are left out. The counts are compared before the arrays, so the loop and
// std::equal read only filled entries on both sides.
bool Iguales(const Medida& a, const Medida& b) {
  if (a.estado != b.estado || a.motores != b.motores || a.huella != b.huella) return false;
  for (std::int32_t i = 0; i < a.motores; ++i)
    if (!(a.contadores[i] == b.contadores[i]) || a.puntajes[i] != b.puntajes[i]) return false;
  return a.dia == b.dia && a.hora == b.hora && a.codigogrupo == b.codigogrupo &&
         a.nivel == b.nivel && a.segundacelda == b.segundacelda &&
         a.largoorden == b.largoorden && std::equal(a.orden, a.orden + a.largoorden, b.orden);
}

// Tests whether a mode is present, not its value, so mode 0 prints as "0" and only an empty one as
// "race".
std::string Nombredemodo(std::optional<std::int32_t> modo) {
  return modo ? std::to_string(*modo) : "race";
}

std::string Fijo(double x, int decimales) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(decimales) << x;
  return o.str();
}

}  // namespace

int Comparar(const Opcionesdecomparacion& op, std::ostream& salida, std::ostream& detalle) {
  const boost::filesystem::path carpeta =
      boost::filesystem::temp_directory_path() /
      boost::filesystem::unique_path("tarvelo-bench-%%%%-%%%%-%%%%");
  boost::filesystem::create_directories(carpeta);
  // The slash is needed because Medirenhijo joins the directory and the file name by plain
  // concatenation.
  const std::string ruta = carpeta.string() + "/";
  int desacuerdos = 0;

  if (!op.modos.empty())
    salida << "| size | variant | seeds | run | reference s | fast s | ratio | min ratio | "
              "reference MiB | fast MiB | results |\n"
           << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  // Rows of the second table wait here, because those of the first are written to `salida` while
  // the sizes are still being worked through.
  std::ostringstream paradas;
  for (Tamano tamano : op.tamanos) {
    for (const auto& modo : op.modos) {
      std::vector<double> tref, trap, razones;
      long memref = 0, memrap = 0;
      int iguales = 0, comparables = 0;
      std::string estados;
      for (std::uint64_t semilla = op.desde; semilla <= op.hasta; ++semilla) {
        const Escuela escuela = Generarescuela(tamano, semilla, op.variante);
        const Medida r = Medir(escuela, ruta, modo, Cualmotor::referencia, op.limite);
        const Medida f = Medir(escuela, ruta, modo, Cualmotor::rapido, op.limite);
        tref.push_back(r.segundos);
        trap.push_back(f.segundos);
        // A fast time of 0 gives no ratio, which avoids a division by zero; if no seed gives one,
        // the column shows a dash.
        if (f.segundos > 0) razones.push_back(r.segundos / f.segundos);
        memref = std::max(memref, r.maximorss);
        memrap = std::max(memrap, f.maximorss);
        const bool igual = Iguales(r, f);
        // Alone, each engine is deterministic; in a race the winner is whoever ends first.
        if (modo && r.estado != Desenlace::detenido && f.estado != Desenlace::detenido) {
          // Stopped runs are not counted, as how far they got depends on the clock. With 10 seeds,
          // one of them stopped and 8 of the rest equal, the row ends in "identical 8/9" and
          // desacuerdos grows by 1.
          ++comparables;
          if (igual) ++iguales;
          else ++desacuerdos;
        }
        // The word DIFFERENT here follows `igual` alone, so it can also appear for a stopped run
        // that desacuerdos does not count.
        detalle << Nombre(tamano) << " " << Nombre(op.variante) << " seed " << semilla << " "
                << Nombredemodo(modo) << ": reference " << Fijo(r.segundos, 3) << " s "
                << Nombrededesenlace(r.estado) << ", fast " << Fijo(f.segundos, 3) << " s "
                << Nombrededesenlace(f.estado) << (f.fallas ? ", CHECKER FAULTS" : "")
                << (modo ? (igual ? ", identical" : ", DIFFERENT") : "") << std::endl;
        // Gathers the fast engine's outcomes for the row, skipping a name already found in the
        // text; the reference's appear only in `detalle`.
        if (estados.find(Nombrededesenlace(f.estado)) == std::string::npos)
          estados += std::string(estados.empty() ? "" : ", ") + Nombrededesenlace(f.estado);
      }
      // The ratio column divides the medians, while the minimum is taken seed by seed. Reference
      // times 2, 4, 9 against fast times 1, 1, 3 give 4 / 1 = 4.0 and a minimum of 2.0.
      const double mr = Mediana(tref), mf = Mediana(trap);
      salida << "| " << Nombre(tamano) << " | " << Nombre(op.variante) << " | " << op.desde
             << ".." << op.hasta << " | " << Nombredemodo(modo) << " | " << Fijo(mr, 3) << " | "
             << Fijo(mf, 4) << " | " << (mf > 0 ? Fijo(mr / mf, 1) : "–") << " | "
             << (razones.empty() ? "–" : Fijo(*std::min_element(razones.begin(), razones.end()), 1))
             << " | " << Fijo(double(memref) / 1024, 1) << " | " << Fijo(double(memrap) / 1024, 1)
             << " | " << estados;
      if (comparables > 0) salida << "; identical " << iguales << "/" << comparables;
      salida << " |" << std::endl;
    }
    // Here op.parada takes the place of op.limite as the time limit, and the runs are always
    // races.
    if (op.parada > 0) {
      std::vector<double> lref, lrap;
      for (std::uint64_t semilla = op.desde; semilla <= op.hasta; ++semilla) {
        const Escuela escuela = Generarescuela(tamano, semilla, op.variante);
        const Medida r = Medir(escuela, ruta, std::nullopt, Cualmotor::referencia, op.parada);
        const Medida f = Medir(escuela, ruta, std::nullopt, Cualmotor::rapido, op.parada);
        // Races that ended by themselves have no stop to measure, so the run counts in the table
        // may be below the number of seeds. Seconds become milliseconds: 0.25 is listed as 250.0.
        if (r.estado == Desenlace::detenido) lref.push_back(r.detencion * 1000);
        if (f.estado == Desenlace::detenido) lrap.push_back(f.detencion * 1000);
      }
      // An empty list needs its own case, since max_element would return the end iterator, which
      // must not be dereferenced.
      auto Maximo = [](const std::vector<double>& v) {
        return v.empty() ? std::string("–") : Fijo(*std::max_element(v.begin(), v.end()), 1);
      };
      paradas << "| " << Nombre(tamano) << " | " << Nombre(op.variante) << " | " << op.desde
              << ".." << op.hasta << " | " << op.parada << " | " << lref.size() << " | "
              << Fijo(Mediana(lref), 1) << " | " << Maximo(lref) << " | " << lrap.size() << " | "
              << Fijo(Mediana(lrap), 1) << " | " << Maximo(lrap) << " |\n";
    }
  }
  if (op.parada > 0)
    salida << "\nStop flag set to both engines ended, in ms (races still searching when stopped):\n\n"
           << "| size | variant | seeds | stop after s | reference runs | median | max | "
              "fast runs | median | max |\n"
           << "|---|---|---|---|---|---|---|---|---|---|\n"
           << paradas.str();
  // With an error code, a failed cleanup does not throw and the comparison's result is still
  // returned.
  boost::system::error_code e;
  boost::filesystem::remove_all(carpeta, e);
  return desacuerdos > 0 ? 1 : 0;
}

}  // namespace banco
