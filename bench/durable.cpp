// tarvelo-bench-durable: what making the folders' changes durable costs. On
// a data folder on a real disk, times the changes of a shift's records as
// the main window makes them through the journal: the deletion of the
// teacher with the most subjects of a generated school (his subjects and
// himself blanked, the timetable dropped, the index written), a subject
// changed in place (its record rewritten, the index written, the timetable
// kept) and a new subject (a record written at the last free slot or at the
// end, the timetable dropped, the index written), and the save of the data
// folder into a set file. Each runs three ways one after the other, repeated:
// with every sync made, with the folder syncs skipped, and with every sync
// skipped; prints one JSON line with the medians per action, the calls that
// change a file, and the median of what the syncs added to each run.
//   tarvelo-bench-durable [--dir DIR] [--reps N] [--size S] [--seed N]
// DIR (default: a new folder under /var/tmp) must not be on tmpfs, where a
// sync costs nothing; the folder made is removed at the end.
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/escuela.h"
#include "entry/almacen.h"
#include "sets/guardar.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/indice.h"
#include "store/ordenacion.h"
#include "store/reconstruccion.h"
#include "durable/sistema.h"

namespace {

namespace fs = std::filesystem;

constexpr long kTmpfs = 0x01021994;  // statfs(2)'s TMPFS_MAGIC

// What the watcher skips: nothing, the folder syncs, or every sync.
enum Omision { ninguna, carpetas, todas };
Omision omitir = ninguna;
// The calls that change a file, the file syncs and the folder syncs asked
// for (made or skipped) in what is timed.
struct Cuenta {
  int llamadas = 0, sincronizaciones = 0, carpetas = 0;
};
Cuenta cuenta;

bool Essincronizacion(std::string_view n) { return n == "fdatasync" || n == "fsync"; }

// Counts the calls, and skips the syncs it is told to.
class Omisor : public tarvelo::sistema::Vigilante {
 public:
  Omisor() { tarvelo::sistema::Ponervigilante(this); }
  ~Omisor() override { tarvelo::sistema::Ponervigilante(nullptr); }
  int Antes(tarvelo::sistema::Llamada& l) override {
    if (!l.cambia) return 0;
    ++cuenta.llamadas;
    const std::string_view n = l.nombre;
    if (n == "fsync-carpeta") {
      ++cuenta.carpetas;
      return omitir != ninguna ? tarvelo::sistema::kOmitirsincronizacion : 0;
    }
    if (Essincronizacion(n)) {
      ++cuenta.sincronizaciones;
      return omitir == todas ? tarvelo::sistema::kOmitirsincronizacion : 0;
    }
    return 0;
  }
};

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

template <class F>
double Milisegundos(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Escribir(const std::string& ruta, const std::string& bytes) {
  std::ofstream o(ruta, std::ios::binary | std::ios::trunc);
  o.write(bytes.data(), std::streamsize(bytes.size()));
  if (!o.flush()) throw std::runtime_error("no se pudo escribir " + ruta);
}

std::string Leer(const std::string& ruta) {
  std::ifstream i(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(i), std::istreambuf_iterator<char>()};
}

// The data folder as it was before each change: records, index, timetable.
struct Datos {
  std::string carpeta, profesores, asignaturas, indice;
  std::vector<std::int32_t> ordenacion;
  void Poner() const {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(1);
    Escribir(carpeta + a.profesores, profesores);
    Escribir(carpeta + a.asignaturas, asignaturas);
    Escribir(carpeta + tarvelo::kArchivoindice, indice);
    // A folder sync that failed leaves the file in place: nothing timed depends on it.
    static_cast<void>(tarvelo::Guardarordenacion(carpeta, 1, ordenacion));
    sync();  // what comes before is not what is timed
  }
};

// The teacher with the most subjects: his position in the teacher file,
// and how many he has.
std::int32_t Profesorconmas(const tarvelo::Registrosdelacarpeta& r, std::size_t& asignaturas) {
  std::int32_t posicion = -1;
  asignaturas = 0;
  for (std::size_t i = 0; i < r[0].profesores.size(); ++i) {
    const tarvelo::Profesor& p = r[0].profesores[i];
    if (p.numero <= 0) continue;
    const std::size_t n = tarvelo::Asignaturasdelprofesor(r[0].asignaturas, p.numero).size();
    if (posicion < 0 || n > asignaturas) posicion = std::int32_t(i), asignaturas = n;
  }
  return posicion;
}

enum class Accion { baja, cambio, alta };

// One change of the shift's records, as the main window makes it, on the
// folder as it was before: the milliseconds of the change alone (the
// journal, its writes and syncs, the timetable dropped, the index written).
double Cambiar(const Datos& d, Accion accion, std::size_t& asignaturas) {
  d.Poner();
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(1);
  const int fp = open((d.carpeta + a.profesores).c_str(), O_RDWR | O_CLOEXEC);
  const int fa = open((d.carpeta + a.asignaturas).c_str(), O_RDWR | O_CLOEXEC);
  if (fp < 0 || fa < 0) throw std::runtime_error("no se pudieron abrir los registros");
  const tarvelo::Registrosdelacarpeta r = tarvelo::Leerregistros(d.carpeta);
  const std::int32_t posicion = Profesorconmas(r, asignaturas);
  tarvelo::Cambioderegistros cambio;
  cambio.indice = d.indice;  // what it costs is its size, about the tree's afterwards
  if (accion == Accion::baja) {
    cambio.descartarordenacion = true;
    if (tarvelo::Prepararbajadeprofesor({a.profesores, fp}, {a.asignaturas, fa}, posicion, cambio.escrituras) != 0)
      throw std::runtime_error("no se pudo preparar la baja");
  } else {
    // His first subject, changed in place (its daily maximum; the
    // timetable kept, as when it still fits), or a new one of his.
    const std::int32_t numero = r[0].profesores[std::size_t(posicion)].numero;
    tarvelo::Asignatura asignatura =
        r[0].asignaturas[std::size_t(tarvelo::Asignaturasdelprofesor(r[0].asignaturas, numero).front())];
    if (accion == Accion::cambio)
      asignatura.maximodiario = asignatura.maximodiario == 1 ? 2 : 1;
    else
      tarvelo::Ponercampo(asignatura.nombre, u"Asignatura nueva del banco");
    const tarvelo::Resultadodealta alta = tarvelo::Prepararasignatura({a.asignaturas, fa}, asignatura);
    if (alta.alta != (accion == Accion::cambio ? tarvelo::Alta::reemplazada : tarvelo::Alta::nueva))
      throw std::runtime_error("no se pudo preparar la asignatura");
    cambio.escrituras = {alta.escritura};
    cambio.descartarordenacion = accion == Accion::alta;
  }
  tarvelo::Resultadodetransaccion hecho;
  cuenta = {};
  const double ms = Milisegundos([&] { hecho = tarvelo::Hacercambio(d.carpeta, cambio, fp, fa); });
  close(fp);
  close(fa);
  if (hecho.error || hecho.errorborrado || hecho.errorreemplazo || hecho.errordiario)
    throw std::runtime_error("el cambio fallo");
  return ms;
}

double Guardar(const Datos& d, const std::string& conjunto) {
  d.Poner();
  tarvelo::Resultadodeguardado r;
  cuenta = {};
  const double ms = Milisegundos([&] {
    r = tarvelo::Guardarconjuntocomo(d.carpeta, std::u16string(conjunto.begin(), conjunto.end()));
  });
  if (!r.guardado) throw std::runtime_error("no se pudo guardar el conjunto");
  return ms;
}

// One action's times, each way, and what it calls.
struct Medida {
  std::vector<double> ms[3];  // by Omision
  Cuenta cuenta;
};

std::string Json(const char* nombre, const Medida& m) {
  // Each repetition's runs went one after the other: their differences
  // drift less than either time on a disk shared with other work.
  std::vector<double> carpetas, todas;
  for (std::size_t i = 0; i < m.ms[0].size(); ++i) {
    carpetas.push_back(m.ms[0][i] - m.ms[1][i]);
    todas.push_back(m.ms[0][i] - m.ms[2][i]);
  }
  char texto[512];
  std::snprintf(texto, sizeof texto,
                "\"%s\": {\"calls\": %d, \"syncs\": %d, \"folder_syncs\": %d, \"ms_synced\": %.2f, "
                "\"ms_no_folder_syncs\": %.2f, \"ms_no_syncs\": %.2f, \"ms_folder_syncs_added\": %.2f, "
                "\"ms_syncs_added\": %.2f}",
                nombre, m.cuenta.llamadas, m.cuenta.sincronizaciones, m.cuenta.carpetas, Mediana(m.ms[0]),
                Mediana(m.ms[1]), Mediana(m.ms[2]), Mediana(carpetas), Mediana(todas));
  return texto;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> op{{"--dir", ""}, {"--reps", "21"}, {"--size", "large"}, {"--seed", "1"}};
  for (int i = 1; i + 1 < argc; i += 2) op[argv[i]] = argv[i + 1];
  banco::Tamano tamano;
  if (!banco::Tamanodetexto(op["--size"], tamano)) {
    std::fprintf(stderr, "uso: tarvelo-bench-durable [--dir DIR] [--reps N] [--size S] [--seed N]\n");
    return 2;
  }
  std::string raiz = op["--dir"];
  if (raiz.empty()) {
    std::string plantilla = "/var/tmp/tarvelo-bench-durable-XXXXXX";
    if (!mkdtemp(plantilla.data())) return 1;
    raiz = plantilla;
  } else {
    raiz = (fs::path(raiz) / "tarvelo-bench-durable").string();
    fs::remove_all(raiz);
  }
  struct statfs s{};
  if (statfs(fs::path(raiz).parent_path().c_str(), &s) == 0 && long(s.f_type) == kTmpfs)
    std::fprintf(stderr, "tarvelo-bench-durable: %s está en tmpfs, donde una sincronización no cuesta nada\n",
                 raiz.c_str());
  try {
    Datos d;
    d.carpeta = raiz + "/datos/";
    fs::create_directories(d.carpeta);
    const banco::Escuela escuela = banco::Generarescuela(tamano, std::stoull(op["--seed"]));
    banco::Escribirescuela(d.carpeta, escuela, 1);
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(1);
    d.profesores = Leer(d.carpeta + a.profesores);
    d.asignaturas = Leer(d.carpeta + a.asignaturas);
    d.indice = tarvelo::Textodeindice(tarvelo::Indicedesderegistros(tarvelo::Leerregistros(d.carpeta)),
                                      tarvelo::Codificacion::utf8);
    d.ordenacion = escuela.oculto;
    const std::string conjunto = raiz + "/conjunto.tvl";
    auto vigilante = std::make_unique<Omisor>();
    Medida baja, cambio, alta, guardado;
    std::size_t asignaturas = 0;
    const int repeticiones = std::max(1, std::stoi(op["--reps"]));
    for (int i = 0; i < repeticiones; ++i)
      for (int o = 0; o < 3; ++o) {
        omitir = Omision(o);
        for (auto [accion, medida] :
             {std::pair{Accion::baja, &baja}, {Accion::cambio, &cambio}, {Accion::alta, &alta}}) {
          medida->ms[o].push_back(Cambiar(d, accion, asignaturas));
          medida->cuenta = cuenta;
        }
        guardado.ms[o].push_back(Guardar(d, conjunto));
        guardado.cuenta = cuenta;
      }
    vigilante.reset();
    std::printf("{\"dir\": \"%s\", \"tmpfs\": %s, \"reps\": %d, \"teacher_subjects\": %zu, \"set_bytes\": %ju, "
                "%s, %s, %s, %s}\n",
                raiz.c_str(), long(s.f_type) == kTmpfs ? "true" : "false", repeticiones, asignaturas,
                std::uintmax_t(fs::file_size(conjunto)), Json("delete", baja).c_str(), Json("edit", cambio).c_str(),
                Json("new", alta).c_str(), Json("save", guardado).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvelo-bench-durable: %s\n", e.what());
    fs::remove_all(raiz);
    return 1;
  }
  fs::remove_all(raiz);
  return 0;
}
