// tarvelo-bench-durable: what making the folders' changes durable costs. On
// a data folder on a real disk, times the deletion of the teacher with the
// most subjects of a generated school (the change as the main window makes
// it: his subjects and himself blanked through the journal, the timetable
// dropped, the index written) and the save of the data folder into a set
// file, each with the folder syncs made and with them skipped, one after the
// other, repeated; prints one JSON line with the medians, and the median of
// what the syncs added to each pair.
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

bool omitir = false;
int sincronizaciones = 0;  // folder syncs asked for, made or skipped, in what is timed

// Counts the folder syncs, and skips them when told to.
class Omisor : public tarvelo::sistema::Vigilante {
 public:
  Omisor() { tarvelo::sistema::Ponervigilante(this); }
  ~Omisor() override { tarvelo::sistema::Ponervigilante(nullptr); }
  int Antes(tarvelo::sistema::Llamada& l) override {
    if (std::string_view(l.nombre) != "fsync-carpeta") return 0;
    ++sincronizaciones;
    return omitir ? tarvelo::sistema::kOmitirsincronizacion : 0;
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

// The data folder as it was before the deletion: records, index, timetable.
struct Datos {
  std::string carpeta, profesores, asignaturas, indice;
  std::vector<std::int32_t> ordenacion;
  void Poner() const {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(1);
    Escribir(carpeta + a.profesores, profesores);
    Escribir(carpeta + a.asignaturas, asignaturas);
    Escribir(carpeta + tarvelo::kArchivoindice, indice);
    tarvelo::Guardarordenacion(carpeta, 1, ordenacion);
    sync();  // what comes before is not what is timed
  }
};

// The deletion of the teacher with the most subjects, as one change: the
// milliseconds of the change alone, and his subjects.
double Borrar(const Datos& d, std::size_t& asignaturas) {
  d.Poner();
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(1);
  const int fp = open((d.carpeta + a.profesores).c_str(), O_RDWR | O_CLOEXEC);
  const int fa = open((d.carpeta + a.asignaturas).c_str(), O_RDWR | O_CLOEXEC);
  const tarvelo::Registrosdelacarpeta r = tarvelo::Leerregistros(d.carpeta);
  std::int32_t posicion = -1;
  asignaturas = 0;
  for (std::size_t i = 0; i < r[0].profesores.size(); ++i) {
    const tarvelo::Profesor& p = r[0].profesores[i];
    if (p.numero <= 0) continue;
    const std::size_t n = tarvelo::Asignaturasdelprofesor(r[0].asignaturas, p.numero).size();
    if (posicion < 0 || n > asignaturas) posicion = std::int32_t(i), asignaturas = n;
  }
  tarvelo::Cambioderegistros cambio;
  cambio.descartarordenacion = true;
  if (fp < 0 || fa < 0 || tarvelo::Prepararbajadeprofesor(fp, fa, posicion, cambio.escrituras) != 0)
    throw std::runtime_error("no se pudo preparar la baja");
  cambio.indice = d.indice;  // what it costs is its size, about the tree's afterwards
  tarvelo::Resultadodecambio hecho;
  sincronizaciones = 0;
  const double ms = Milisegundos([&] { hecho = tarvelo::Hacercambio(d.carpeta, cambio, fp, fa); });
  close(fp);
  close(fa);
  if (hecho.error || hecho.errorordenacion || hecho.errorindice) throw std::runtime_error("la baja fallo");
  return ms;
}

double Guardar(const Datos& d, const std::string& conjunto) {
  d.Poner();
  tarvelo::Resultadodeguardado r;
  sincronizaciones = 0;
  const double ms = Milisegundos([&] {
    r = tarvelo::Guardarconjuntocomo(d.carpeta, std::u16string(conjunto.begin(), conjunto.end()));
  });
  if (!r.guardado) throw std::runtime_error("no se pudo guardar el conjunto");
  return ms;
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
    std::vector<double> borrar[2], guardar[2];  // [0] synced, [1] skipped
    int carpetasborrar = 0, carpetasguardar = 0;
    std::size_t asignaturas = 0;
    const int repeticiones = std::max(1, std::stoi(op["--reps"]));
    for (int i = 0; i < repeticiones; ++i)
      for (int o = 0; o < 2; ++o) {
        omitir = o == 1;
        borrar[o].push_back(Borrar(d, asignaturas));
        carpetasborrar = sincronizaciones;
        guardar[o].push_back(Guardar(d, conjunto));
        carpetasguardar = sincronizaciones;
      }
    vigilante.reset();
    // Each repetition's pair ran one after the other: their difference
    // drifts less than either time on a disk shared with other work.
    std::vector<double> masborrar, masguardar;
    for (std::size_t i = 0; i < borrar[0].size(); ++i) {
      masborrar.push_back(borrar[0][i] - borrar[1][i]);
      masguardar.push_back(guardar[0][i] - guardar[1][i]);
    }
    std::printf("{\"dir\": \"%s\", \"tmpfs\": %s, \"reps\": %d, \"teacher_subjects\": %zu, "
                "\"set_bytes\": %ju, \"folder_syncs_delete\": %d, \"folder_syncs_save\": %d, "
                "\"delete_ms_synced\": %.2f, \"delete_ms_skipped\": %.2f, "
                "\"save_ms_synced\": %.2f, \"save_ms_skipped\": %.2f, "
                "\"delete_ms_added\": %.2f, \"save_ms_added\": %.2f}\n",
                raiz.c_str(), long(s.f_type) == kTmpfs ? "true" : "false", repeticiones, asignaturas,
                std::uintmax_t(fs::file_size(conjunto)), carpetasborrar, carpetasguardar, Mediana(borrar[0]),
                Mediana(borrar[1]), Mediana(guardar[0]), Mediana(guardar[1]), Mediana(masborrar),
                Mediana(masguardar));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvelo-bench-durable: %s\n", e.what());
    fs::remove_all(raiz);
    return 1;
  }
  fs::remove_all(raiz);
  return 0;
}
