/*
 * Starts steps of this same executable as child processes, each over the folder tree of one Raiz,
 * and turns how they ended and what they printed into results. Arrancar does the fork for both
 * ways of running: Lanzar follows one child through a pipe, while Iniciosaparte keeps several
 * alive and reads their output from files. Deinicio then sorts the printed lines into state and
 * broken promises. The pointer that Iniciosenproceso sets is shared by all later starts, so it has
 * to be chosen before them.
 */
#include "tests/app/corridas.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/TFEdit.h"
#include "app/principal.h"
#include "store/directorios.h"
#include "tests/support/carpetas.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;

std::string Ejecutable() { return fs::read_symlink("/proc/self/exe").string(); }

Estadoenproceso enproceso = nullptr;  // Iniciosenproceso

// This program in the folders of `raiz`, its output on `salida` (-1: this one's).
pid_t Arrancar(const Raiz& raiz, const std::vector<std::string>& argumentos, int salida,
               const std::string& instantaneas) {
  const std::string yo = Ejecutable();
  // What this process has buffered is its own: the child's output is only the child's.
  std::fflush(stdout);
  const pid_t hijo = fork();
  if (hijo == 0) {
    // The descriptors passed in are close-on-exec, but the copy dup2 makes is not, so standard
    // output survives execv.
    if (salida >= 0) dup2(salida, STDOUT_FILENO);
    const int nulo = open("/dev/null", O_RDONLY);
    dup2(nulo, STDIN_FILENO);
    // putenv keeps the pointer it is given, so each string is duplicated and left allocated.
    // Variables not listed by Entorno are inherited from this process.
    for (const std::string& v : raiz.Entorno(instantaneas)) putenv(strdup(v.c_str()));
    // This comes after the environment is set, because the function must find the folders of
    // `raiz`. Salir does not return, so execv is reached only by the other steps.
    if (enproceso && argumentos == std::vector<std::string>{"estado"}) Salir(enproceso());
    std::vector<char*> argv{const_cast<char*>(yo.c_str())};
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(yo.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves the parent's inherited exit handlers alone, and
    // Deinicio reports the start as "codigo 127".
    _exit(127);
  }
  return hijo;
}

// Only text ended by a newline counts: "a\n\nb" gives "a" and "", and the unfinished "b" is
// dropped.
void Partirlineas(const std::string& texto, std::vector<std::string>& lineas) {
  for (std::size_t i = 0, j; (j = texto.find('\n', i)) != std::string::npos; i = j + 1)
    lineas.push_back(texto.substr(i, j - i));
}

Inicio Deinicio(const Salida& s) {
  Inicio r;
  r.bien = s.Bien();
  if (!r.bien)
    r.fin = WIFSIGNALED(s.estado) ? "senal " + std::to_string(WTERMSIG(s.estado))
                                  : "codigo " + std::to_string(WEXITSTATUS(s.estado));
  // A broken promise keeps its "ROTA: " prefix; both lists keep the order of printing.
  for (const std::string& l : s.lineas) (l.starts_with("ROTA: ") ? r.rotas : r.estado).push_back(l);
  return r;
}

}  // namespace

std::string Variable(const char* nombre) {
  const char* v = std::getenv(nombre);
  return v ? v : "";
}

std::string Conjuntos() { return Variable("TARVELO_CONJUNTOS"); }
std::string Datos() { return tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante()); }

Fotografia Leerordenada() {
  Fotografia f;
  const std::string carpeta = Variable("TARVELO_ORDENADA");
  if (carpeta.empty() || !fs::is_directory(carpeta)) return f;
  for (const auto& e : fs::directory_iterator(carpeta))
    f[e.path().filename().string()] = Leerbytes(e.path().string());
  return f;
}

void Guardarordenada(const Fotografia& f) {
  const std::string carpeta = Variable("TARVELO_ORDENADA");
  if (carpeta.empty()) return;
  // Emptied first, so that a file absent from `f` does not linger from an earlier save.
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  for (const auto& [nombre, bytes] : f) Escribirbytes(carpeta + "/" + nombre, bytes);
}

std::unique_ptr<TFEdit> Iniciar() {
  std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
  f->Establecerprincipal(false);
  return f;
}

void Salir(int codigo) {
  // _Exit does not flush stdio, and output to a pipe or file is buffered, so without this the
  // step's last lines would be lost.
  std::fflush(stdout);
  std::_Exit(codigo);
}

std::vector<std::string> Raiz::Entorno(const std::string& instantaneas) const {
  std::vector<std::string> e = {"HOME=" + ruta + "/home", "XDG_DATA_HOME=" + ruta + "/datos",
                                "XDG_RUNTIME_DIR=" + ruta + "/runtime", "XDG_CONFIG_HOME=" + ruta + "/config",
                                "TARVELO_CONJUNTOS=" + ruta + "/conjuntos/",
                                "TARVELO_ORDENADA=" + ruta + "/ordenada", "QT_QPA_PLATFORM=offscreen"};
  if (!instantaneas.empty()) e.push_back("TARVELO_INSTANTANEAS=" + instantaneas);
  return e;
}

void Raiz::Crear() const {
  for (const char* c : {"home", "datos", "runtime", "config", "conjuntos", "ordenada"})
    fs::create_directories(ruta + "/" + c);
  // The XDG rules want the runtime folder open to its owner alone, whatever the umask gave it.
  chmod((ruta + "/runtime").c_str(), 0700);
}

// Only SIGKILL counts: a step ended by SIGSEGV is neither Muerto nor Bien.
bool Salida::Muerto() const { return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL; }
bool Salida::Bien() const { return WIFEXITED(estado) && WEXITSTATUS(estado) == 0; }

pid_t Lanzar(const Raiz& raiz, const std::vector<std::string>& argumentos, Salida* salida,
             const std::string& instantaneas) {
  // Without `salida` the write end stays -1, the child prints where this process does, and the
  // caller has to wait for the returned pid.
  int tubo[2] = {-1, -1};
  if (salida && pipe2(tubo, O_CLOEXEC) != 0) return -1;
  const pid_t hijo = Arrancar(raiz, argumentos, tubo[1], instantaneas);
  if (!salida) return hijo;
  // While this process holds the write end, read would never see the end of the output.
  close(tubo[1]);
  std::string texto;
  char bufer[4096];
  for (ssize_t n; (n = read(tubo[0], bufer, sizeof bufer)) > 0;) texto.append(bufer, std::size_t(n));
  close(tubo[0]);
  // Waiting comes after reading: a child that filled the pipe would block and never end.
  waitpid(hijo, &salida->estado, 0);
  Partirlineas(texto, salida->lineas);
  return hijo;
}

Salida Correr(const Raiz& raiz, const std::vector<std::string>& argumentos) {
  Salida s;
  Lanzar(raiz, argumentos, &s);
  return s;
}

Inicio Iniciode(const Raiz& raiz) { return Deinicio(Correr(raiz, {"estado"})); }

void Iniciosenproceso(Estadoenproceso estado) {
  // A fork keeps only the thread that made it: with another thread running
  // (one that may hold a lock), each start is a new program instead.
  std::size_t hilos = 0;
  // Each entry is one thread. They are counted only at this call, so a thread started later does
  // not change the choice.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task")) ++hilos;
  enproceso = hilos == 1 && Variable("TARVELO_EJECUTAR") != "1" ? estado : nullptr;
}

Estadoenproceso Iniciosenprocesopuestos() { return enproceso; }

void Iniciosaparte(std::size_t cuantos, std::size_t procesos, const std::string& carpeta,
                   const std::function<void(std::size_t, const Raiz&)>& preparar,
                   const std::function<void(std::size_t, const Inicio&)>& hecho) {
  struct Enmarcha {
    std::size_t indice, raiz;
  };
  std::map<pid_t, Enmarcha> enmarcha;
  std::vector<std::size_t> libres;
  std::vector<Raiz> raices;
  // One slot at least: with none, nothing could start and the loop below would not end. With
  // `procesos` 2 the slots are 0 and 1, and the first start takes 1, the last pushed.
  for (std::size_t k = 0; k < std::max<std::size_t>(procesos, 1); ++k) {
    raices.push_back(Raiz{carpeta + "/inicio-" + std::to_string(k)});
    raices.back().Crear();
    libres.push_back(k);
  }
  const auto salidade = [&](std::size_t k) { return raices[k].ruta + "/salida"; };
  for (std::size_t siguiente = 0; siguiente < cuantos || !enmarcha.empty();) {
    while (siguiente < cuantos && !libres.empty()) {
      const std::size_t k = libres.back();
      libres.pop_back();
      // The slot's folders still hold what its previous start left, so `preparar` must replace
      // whatever matters.
      preparar(siguiente, raices[k]);
      const int fd = open(salidade(k).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      enmarcha[Arrancar(raices[k], {"estado"}, fd, "")] = {siguiente++, k};
      close(fd);
    }
    Salida s;
    // Takes whichever child ends first, even one started elsewhere in this process; that one is
    // skipped and its status is gone for its own waiter.
    const pid_t hijo = waitpid(-1, &s.estado, 0);
    const auto it = enmarcha.find(hijo);
    if (it == enmarcha.end()) continue;
    std::ifstream leido(salidade(it->second.raiz), std::ios::binary);
    Partirlineas({std::istreambuf_iterator<char>(leido), std::istreambuf_iterator<char>()}, s.lineas);
    // The slot is freed only after `hecho` returns, and the entry is erased last because `it` is
    // used until then.
    hecho(it->second.indice, Deinicio(s));
    libres.push_back(it->second.raiz);
    enmarcha.erase(it);
  }
}

void Copiar(const std::string& de, const std::string& a) {
  fs::remove_all(a);
  fs::create_directories(fs::path(a).parent_path());
  // Links are copied as links, not followed. A missing source leaves an empty folder, so the
  // destination exists either way.
  if (fs::exists(de)) fs::copy(de, a, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  else fs::create_directories(a);
}

void Copiarraiz(const std::string& de, const Raiz& a) {
  for (const char* c : {"datos", "conjuntos", "ordenada"}) Copiar(de + "/" + c, a.ruta + "/" + c);
  // Adds the folders that are not copied; those already there are kept.
  a.Crear();
}

// Compares presence, not order or count: {x, x, y} against {y, x, z} gives only "+ z".
std::string Diferencia(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::string d;
  for (const std::string& l : a)
    if (std::find(b.begin(), b.end(), l) == b.end()) d += "\n      - " + l;
  for (const std::string& l : b)
    if (std::find(a.begin(), a.end(), l) == a.end()) d += "\n      + " + l;
  return d;
}

std::string Nuevaraiz() {
  // mkdtemp writes the final name over the six X's, so the string must be modifiable.
  std::string plantilla = (fs::temp_directory_path() / "tarvelo-cortes-XXXXXX").string();
  if (!mkdtemp(plantilla.data())) return {};
  return plantilla;
}

}  // namespace prueba
