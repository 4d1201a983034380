/*
 * Times the viewer writing its page of all teachers and its page of all groups for one shift, and
 * prints both results as one JSON line. Medirpaginas first points the data home at a temporary
 * copy of the shift's files, then loads the shift in the form and passes two of its menu items to
 * Medir. The save path is queued before each item is triggered, and the list of recorded documents
 * tells afterwards whether the page was handed over. Loading the shift is outside both timings.
 */
#include "bench/paginas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstdlib>

#include "platform/dialogosguionados.h"
#include "platform/documentos.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "viewer/TFConsulta.h"

namespace banco {
namespace {

namespace fs = boost::filesystem;

// A data home of its own, holding a copy of the shift's files, while it lives.
class Carpetaprestada {
 public:
  Carpetaprestada(const std::string& origen, std::int32_t turno) {
    raiz = fs::temp_directory_path() / fs::unique_path("tarvelo-banco-%%%%-%%%%");
    fs::create_directories(raiz);
    if (const char* v = std::getenv("XDG_DATA_HOME")) anterior = v;
    // Set before the data directory is asked for, so that the copies land in the temporary home.
    setenv("XDG_DATA_HOME", raiz.c_str(), 1);
    const std::string datos = tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante());
    const tarvelo::Archivosdeturno& n = tarvelo::Archivosdelturno(turno);
    for (const char* archivo : {n.profesores, n.asignaturas, n.ordenacion})
      fs::copy_file(origen + archivo, datos + archivo);
  }
  ~Carpetaprestada() {
    if (anterior.empty())
      unsetenv("XDG_DATA_HOME");
    else
      setenv("XDG_DATA_HOME", anterior.c_str(), 1);
    boost::system::error_code ec;
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    fs::remove_all(raiz, ec);
  }

 private:
  fs::path raiz;
  std::string anterior;
};

struct Medida {
  double segundos = 0;
  std::uintmax_t bytes = 0;
  bool abierta = false;
};

Medida Medir(QAction* item, const std::string& ruta, plataforma::Dialogosguionados& dialogos,
             plataforma::Documentosanotados& documentos) {
  documentos.documentos.clear();
  dialogos.Elegirarchivo(ruta);
  const auto inicio = std::chrono::steady_clock::now();
  item->trigger();
  Medida m;
  m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  // True only if this trigger opened exactly one document, the requested path; the list was
  // cleared above for that.
  m.abierta = documentos.documentos == std::vector<std::string>{ruta};
  boost::system::error_code ec;
  m.bytes = fs::file_size(ruta, ec);
  if (ec) m.abierta = false;
  return m;
}

}  // namespace

int Medirpaginas(const std::string& carpeta, std::int32_t turno, const std::string& salida,
                 std::ostream& os) {
  // The final 0 keeps a platform the caller already chose; QApplication reads the variable when
  // constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char nombre[] = "tarvelo-bench";
  char* argv[] = {nombre, nullptr};
  QApplication aplicacion(argc, argv);
  // Declared before the form, so it is destroyed after it and the files outlast the viewer.
  Carpetaprestada prestada(carpeta, turno);
  plataforma::Dialogosguionados dialogos;
  plataforma::Documentosanotados documentos;

  TFConsulta consulta(nullptr);
  consulta.Marcarturno(turno);
  const Medida profesores =
      Medir(consulta.Profesores2, salida + "Tarvelo de los Profesores.html", dialogos, documentos);
  const Medida grupos = Medir(consulta.Cursos2, salida + "Tarvelo de los Grupos.html", dialogos, documentos);

  os.setf(std::ios::fixed);
  os.precision(3);
  os << "{\"teachers\":" << consulta.ComboBox1->count() << ",\"groups\":" << consulta.cantidadgrupos()
     << ",\"teachers_seconds\":" << profesores.segundos << ",\"teachers_bytes\":" << profesores.bytes
     << ",\"groups_seconds\":" << grupos.segundos << ",\"groups_bytes\":" << grupos.bytes
     << ",\"opened\":" << (profesores.abierta && grupos.abierta ? "true" : "false") << "}" << std::endl;
  return profesores.abierta && grupos.abierta ? 0 : 1;
}

}  // namespace banco
