/*
 * Puts shell scripts named like the desktop's tools ahead of the real ones on PATH and talks with
 * them through small files in their folder. The scripts note their questions, arguments and
 * process id there, and the object reads those files back or creates one to let a waiting script
 * go on. The free functions at the end read /proc to tell what became of the processes started.
 */
#include "tests/support/escritorio.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "tests/support/carpetas.h"

namespace prueba {
namespace {

// The mode is set after writing because a script has to be executable to be run by name from PATH.
void Guion(const std::string& ruta, const std::string& cuerpo) {
  Escribirtexto(ruta, "#!/bin/sh\n" + cuerpo + "\n");
  chmod(ruta.c_str(), 0700);
}

std::string Leer(const std::string& ruta) {
  const std::vector<unsigned char> b = Leerbytes(ruta);
  return std::string(b.begin(), b.end());
}

// The fields of /proc/<pid>/stat after the command's closing parenthesis:
// state, parent, process group, session, ...
bool Estado(pid_t proceso, char& estado, pid_t& padre, pid_t* sesion = nullptr) {
  const std::string texto = Leer("/proc/" + std::to_string(proceso) + "/stat");
  // The command's name may hold spaces and parentheses itself, so the last one is sought: in "812
  // (a) b) S 40 812 812" the fields start at S.
  const std::size_t cierre = texto.rfind(')');
  if (cierre == std::string::npos) return false;
  std::istringstream resto(texto.substr(cierre + 1));
  long p = 0, grupo = 0, s = 0;
  resto >> estado >> p >> grupo >> s;
  padre = static_cast<pid_t>(p);
  if (sesion) *sesion = static_cast<pid_t>(s);
  // False unless all four fields were read, so a cut or empty text is not taken for a process.
  return static_cast<bool>(resto);
}

}  // namespace

Escritoriosimulado::Escritoriosimulado(const std::string& c) : carpeta(c) {
  boost::filesystem::create_directories(carpeta);
  const char* p = std::getenv("PATH");
  path = p ? p : "";
  setenv("PATH", (carpeta + ":" + path).c_str(), 1);
  Programa("");
  Abridor("exit 0");
}

Escritoriosimulado::~Escritoriosimulado() {
  // The order matters little to PATH but not to the opener: a held one is still a shell, which
  // Terminarabridor leaves alone, so it has to be released to end.
  setenv("PATH", path.c_str(), 1);
  Soltarabridor();
  Terminarabridor();
}

// Only a process that is still the stand-in's sleep is killed.
void Escritoriosimulado::Terminarabridor() {
  // The process id is 0 when none was noted, and kill with 0 would signal this process's whole
  // group. The command line is checked because the number may belong to another process by now.
  if (pid_t abridor = Procesodelabridor();
      abridor > 0 && Leer("/proc/" + std::to_string(abridor) + "/cmdline").starts_with("sleep"))
    kill(abridor, SIGKILL);
}

void Escritoriosimulado::Programa(const std::string& nombre) {
  // Each run adds one line to the questions file, whatever its arguments, and Preguntas counts
  // those lines. The name and the folder stand between single quotes in the script, so neither may
  // contain one.
  Guion(carpeta + "/xdg-mime",
        "echo >> '" + carpeta + "/preguntas'\n[ \"$1 $2\" = \"query default\" ] && printf '%s' '" + nombre +
            "'\nexit 0");
}

void Escritoriosimulado::Abridor(const std::string& guion) {
  // Has to come before the removals, since it finds the old opener through the process file.
  Terminarabridor();
  boost::system::error_code ec;
  boost::filesystem::remove(carpeta + "/argumentos", ec);
  boost::filesystem::remove(carpeta + "/proceso", ec);
  // The arguments are written before the process id, so whoever reads an id finds them complete.
  // The given script runs last and decides the exit code.
  Guion(carpeta + "/xdg-open", "printf '%s\\n' \"$#\" \"$@\" > '" + carpeta + "/argumentos'\necho $$ > '" +
                                   carpeta + "/proceso'\n" + guion);
}

// exec keeps the process id that the script noted and turns its command line into "sleep 30",
// which is what Terminarabridor looks for.
void Escritoriosimulado::Abridorquesequeda() { Abridor("exec sleep 30"); }

void Escritoriosimulado::Abridorinejecutable() {
  // Called for its cleaning up; the script it writes is replaced just below.
  Abridor("exit 0");
  const std::string ruta = carpeta + "/xdg-open";
  Escribirtexto(ruta, "#!/no/existe/sh\nexit 0\n");
  chmod(ruta.c_str(), 0700);
}

// Each held opener waits for a file of its own, so that a new one never
// holds again one released before it has looked.
std::string Escritoriosimulado::Suelta() const { return carpeta + "/suelta" + std::to_string(retenidos); }

void Escritoriosimulado::Abridorretenido(const std::string& guion) {
  // Raised before Suelta is used, so the first held opener waits for "suelta1" and the next for
  // "suelta2".
  ++retenidos;
  // A test that ends without releasing it takes the folder away.
  Abridor("while [ ! -e '" + Suelta() + "' ] && [ -d '" + carpeta + "' ]; do sleep 0.05; done\n" + guion);
}

void Escritoriosimulado::Soltarabridor() {
  // Nothing is written if no opener was ever held, so the destructor can call this in every case.
  if (retenidos > 0) Escribirtexto(Suelta(), "");
}

int Escritoriosimulado::Preguntas() const {
  const std::string texto = Leer(carpeta + "/preguntas");
  return static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
}

std::string Escritoriosimulado::Argumentos() const { return Leer(carpeta + "/argumentos"); }

pid_t Escritoriosimulado::Procesodelabridor() const {
  return static_cast<pid_t>(std::atol(Leer(carpeta + "/proceso").c_str()));
}

int Hijoszombis() {
  int zombis = 0;
  for (const auto& e : boost::filesystem::directory_iterator("/proc")) {
    const std::string nombre = e.path().filename().string();
    // Only the entries of /proc whose names are all digits are processes.
    if (nombre.find_first_not_of("0123456789") != std::string::npos) continue;
    char estado = 0;
    pid_t padre = 0;
    if (Estado(static_cast<pid_t>(std::atol(nombre.c_str())), estado, padre) && padre == getpid() &&
        estado == 'Z')
      ++zombis;
  }
  return zombis;
}

pid_t Padrede(pid_t proceso) {
  char estado = 0;
  pid_t padre = 0;
  // A zombie still has its stat entry, so its state has to be checked as well.
  if (!Estado(proceso, estado, padre) || estado == 'Z') return 0;
  return padre;
}

pid_t Sesionde(pid_t proceso) {
  char estado = 0;
  pid_t padre = 0, sesion = 0;
  if (!Estado(proceso, estado, padre, &sesion) || estado == 'Z') return 0;
  return sesion;
}

}  // namespace prueba
