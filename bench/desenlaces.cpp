/*
 * Tallies how runs of the fast engine end over sizes, variants and seeds: who wrote a timetable,
 * what was proved impossible, what stayed undecided. Desenlaces runs Correrenhijo in a child for
 * each school, with the race alone or together with the complete search, and sums the returned
 * Final values into one row per size and variant. When the race wins while the complete search is
 * enabled, a second child runs that search alone, so that the two scores can be compared. The
 * children share one directory and file name and therefore run one after another.
 */
#include "bench/desenlaces.h"

#include <algorithm>
#include <boost/filesystem.hpp>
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

// What a child sends back: plain bytes.
struct Final {
  // The starting values describe a run in which nobody wrote: quien, puntaje and fallas stay 0
  // unless Correrenhijo finds a writer.
  Desenlace estado = Desenlace::error;
  std::int32_t quien = 0;  // 0 nobody, 1 the race, 2 the complete search
  double segundos = 0, carrera = 0, completa = 0;
  std::int32_t puntaje = 0;          // of the timetable written
  std::int32_t puntajecompleta = 0;  // of the complete search's, written or not
  std::int32_t fallas = 0;           // faults the checker found in the file written
};

// Runs the chosen participants on turn 1 and reduces the result to a Final, reading the written
// file back for the checker before the child ends.
Final Correrenhijo(const Escuela& escuela, const std::string& carpeta, Participantes quienes,
                   double limite, std::optional<std::int32_t> ayudantes) {
  const std::string archivo = carpeta + tarvelo::Archivosdelturno(1).ordenacion;
  // Clears the file of the previous run, so that the checker can only read what this run wrote.
  boost::filesystem::remove(archivo);
  tarvelo::Estadodecorrida corrida;
  const Resultadodecarrera r =
      Correr(escuela, 1, carpeta, std::nullopt, corrida, limite, Cualmotor::rapido, quienes,
             ayudantes);
  Final f;
  std::string error;
  f.estado = Desenlacede(r, error);
  f.segundos = r.segundos;
  // The race's time is that of its longest-running engine: engines of 1.2 s and 3.4 s give 3.4. It
  // stays 0 when no engine ran.
  for (const Resultadodemotor& m : r.motores) f.carrera = std::max(f.carrera, m.segundos);
  f.completa = r.completa.segundos;
  f.puntajecompleta = r.completa.puntaje;
  // A race winner takes precedence; the complete search is credited only when there is none and
  // its own timetable was written. `puntaje` thus belongs to the file on disk.
  if (r.ganador >= 0) {
    f.quien = 1;
    f.puntaje = r.motores[std::size_t(r.ganador)].mejorpuntaje;
  } else if (r.completa.escrito) {
    f.quien = 2;
    f.puntaje = r.completa.puntaje;
  }
  // With no writer there is no file to check, and fallas 0 then means "not checked".
  if (f.quien != 0) {
    std::ifstream a(archivo, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(a),
                                           std::istreambuf_iterator<char>()};
    f.fallas = std::int32_t(oraculo::Verificarbytes(escuela.asignaturas, bytes).size());
  }
  return f;
}

std::string Fijo(double x, int decimales) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(decimales) << x;
  return o.str();
}

}  // namespace

int Desenlaces(const Opcionesdedesenlaces& op, std::ostream& salida, std::ostream& detalle) {
  const boost::filesystem::path carpeta =
      boost::filesystem::temp_directory_path() /
      boost::filesystem::unique_path("tarvelo-bench-%%%%-%%%%-%%%%");
  boost::filesystem::create_directories(carpeta);
  // Correrenhijo appends the file name directly, hence the slash.
  const std::string ruta = carpeta.string() + "/";
  const Participantes quienes =
      op.completa ? Participantes::carreraycompleta : Participantes::carrera;
  bool fallas = false;

  salida << "| size | variant | seeds | timetable (race + complete) | impossible (proved) | "
            "undecided | stopped, error | checker faults | median s | max s | max MiB |\n"
         << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  // Holds the score rows until the main table is complete, as both go to the same stream.
  std::ostringstream puntajes;
  for (Tamano tamano : op.tamanos)
    for (Variante variante : op.variantes) {
      int carrera = 0, completa = 0, aviso = 0, indecisos = 0, otros = 0, conerror = 0;
      std::vector<double> segundos;
      std::vector<double> diferencias;  // complete minus race, where both find one
      long memoria = 0;
      for (std::uint64_t semilla = op.desde; semilla <= op.hasta; ++semilla) {
        const Escuela escuela = Generarescuela(tamano, semilla, variante);
        long rss = 0;
        const Final f = Enhijo<Final>(
            [&] { return Correrenhijo(escuela, ruta, quienes, op.limite, op.ayudantes); }, rss);
        memoria = std::max(memoria, rss);
        segundos.push_back(f.segundos);
        // Who wrote and how the run ended are counted separately, from quien and from estado;
        // stopped and failed runs share the counter `otros`.
        if (f.quien == 1) ++carrera;
        if (f.quien == 2) ++completa;
        if (f.estado == Desenlace::imposible) ++aviso;
        if (f.estado == Desenlace::indeciso) ++indecisos;
        if (f.estado == Desenlace::detenido || f.estado == Desenlace::error) ++otros;
        // Counts schools, not faults: a file with three faults adds 1.
        if (f.fallas) ++conerror;
        // The complete search's score beside the race's: the complete search alone.
        std::int32_t solo = 0;
        // By now the first run's file has been checked and its figures are in `f`, so the second
        // run may replace the file. Its time and memory stay out of the table; the peak goes to
        // `nada`.
        if (op.completa && f.quien == 1) {
          long nada = 0;
          solo = Enhijo<Final>([&] {
                   return Correrenhijo(escuela, ruta, Participantes::completa, op.limite,
                                       op.ayudantes);
                 }, nada).puntaje;
          // A score of 0 is taken as no timetable, since puntaje keeps that value when nobody
          // writes. Scores of 1200 alone and 1150 in the race add 50; subtracting as doubles rules
          // out integer overflow.
          if (solo > 0) diferencias.push_back(double(solo) - double(f.puntaje));
        }
        detalle << Nombre(tamano) << " " << Nombre(variante) << " seed " << semilla << ": "
                << Nombrededesenlace(f.estado)
                << (f.quien == 1 ? " (race)" : f.quien == 2 ? " (complete)" : "") << " "
                << Fijo(f.segundos, 3) << " s (race " << Fijo(f.carrera, 3) << " s"
                << (op.completa ? ", complete " + Fijo(f.completa, 3) + " s" : "") << "), "
                << Fijo(double(rss) / 1024, 1) << " MiB"
                << (f.quien ? ", score " + std::to_string(f.puntaje) : "")
                << (solo ? ", complete alone " + std::to_string(solo) : "")
                << (f.fallas ? ", CHECKER FAULTS" : "") << std::endl;
      }
      // Kept across all rows, because conerror starts again at 0 for each size and variant.
      fallas = fallas || conerror > 0;
      // The timetable column shows the sum and its parts: 9 by the race and 3 by the complete
      // search print as "12 (9 + 3)".
      salida << "| " << Nombre(tamano) << " | " << Nombre(variante) << " | " << op.desde << ".."
             << op.hasta << " | " << carrera + completa << " (" << carrera << " + " << completa
             << ") | " << aviso << " | " << indecisos << " | " << otros << " | " << conerror << " | "
             << Fijo(Mediana(segundos), 3) << " | "
             << Fijo(segundos.empty() ? 0 : *std::max_element(segundos.begin(), segundos.end()), 3)
             << " | " << Fijo(double(memoria) / 1024, 1) << " |" << std::endl;
      // Skipping empty lists also keeps min_element and max_element from being dereferenced at the
      // end.
      if (!diferencias.empty())
        puntajes << "| " << Nombre(tamano) << " | " << Nombre(variante) << " | "
                 << diferencias.size() << " | " << Fijo(Mediana(diferencias), 0) << " | "
                 << Fijo(*std::min_element(diferencias.begin(), diferencias.end()), 0) << " | "
                 << Fijo(*std::max_element(diferencias.begin(), diferencias.end()), 0) << " |\n";
    }
  // Without any pair of scores the second table is left out, heading included.
  if (!puntajes.str().empty())
    salida << "\nScore of the complete search alone minus the race's, on the schools where the "
              "race wrote:\n\n"
           << "| size | variant | schools | median | min | max |\n"
           << "|---|---|---|---|---|---|\n"
           << puntajes.str();
  // Taking an error code keeps a failed removal from throwing and hiding the return value.
  boost::system::error_code e;
  boost::filesystem::remove_all(carpeta, e);
  // Only checker faults make the result 1; impossible, undecided, stopped or failed runs do not.
  return fallas ? 1 : 0;
}

}  // namespace banco
