/*
 * Runs work in child processes so that a test can bound its time and collect its result.
 * Ejecutarprograma executes a program with its output sent to temporary files, polls until it ends
 * or the limit passes, then kills its process group and reads the files. Terminasinesperar and
 * Sinprivilegios run a function of the test itself in a child under a 60-second alarm; the latter
 * drops root first and returns the text through a pipe.
 */
#include "tests/support/procesos.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace prueba {
namespace {

// A temporary file that the child writes and the parent reads back.
struct Temporal {
  // A file, unlike a pipe, takes long output without the parent having to read while it waits.
  Temporal() {
    std::string plantilla = (boost::filesystem::temp_directory_path() / "tarvelo-salida-XXXXXX").string();
    fd = mkstemp(plantilla.data());
    ruta = plantilla;
  }
  ~Temporal() {
    if (fd >= 0) close(fd);
    unlink(ruta.c_str());
  }
  std::string Leer() const {
    std::string r;
    char bufer[4096];
    // The child's descriptor shares this file offset, which stands at the end of what was written;
    // without the rewind nothing would be read.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, bufer, sizeof bufer)) > 0;) r.append(bufer, std::size_t(n));
    return r;
  }
  int fd;
  std::string ruta;
};

}  // namespace

Salidadeprograma Ejecutarprograma(const std::vector<std::string>& argumentos, int segundos,
                                  const std::vector<std::string>& entorno) {
  Salidadeprograma r;
  if (argumentos.empty()) return r;
  Temporal salida, errores;
  std::vector<char*> argv;
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The environment is made before the fork: the child only calls what is
  // safe between fork and exec.
  std::vector<std::string> variables(entorno);
  for (char** v = environ; *v; ++v) {
    const std::string variable(*v);
    // The name keeps its "=", so a given "PATH=x" replaces the inherited PATH but not a variable
    // such as PATHS. Given values win over inherited ones.
    const std::string nombre = variable.substr(0, variable.find('=') + 1);
    bool dada = false;
    for (const std::string& e : entorno) dada = dada || e.rfind(nombre, 0) == 0;
    if (!dada) variables.push_back(variable);
  }
  std::vector<char*> envp;
  for (const std::string& v : variables) envp.push_back(const_cast<char*>(v.c_str()));
  envp.push_back(nullptr);

  const pid_t hijo = fork();
  if (hijo < 0) return r;
  if (hijo == 0) {
    // A process group of its own: the time-out kills whatever it started.
    setpgid(0, 0);
    int nulo = open("/dev/null", O_RDONLY);
    dup2(nulo, 0);
    dup2(salida.fd, 1);
    dup2(errores.fd, 2);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // Set on both sides of the fork, since either process may run first and the kills below need the
  // group to exist.
  setpgid(hijo, hijo);
  r.arrancado = true;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  int estado = 0;
  for (;;) {
    const pid_t w = waitpid(hijo, &estado, WNOHANG);
    if (w == hijo) break;
    if (w < 0) return r;
    if (std::chrono::steady_clock::now() >= limite) {
      // The negative number addresses the whole group; the wait after it reaps the child.
      kill(-hijo, SIGKILL);
      waitpid(hijo, &estado, 0);
      r.agotado = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // What the program left running of its own is not the test's to keep.
  kill(-hijo, SIGKILL);
  if (!r.agotado && WIFEXITED(estado)) r.codigo = WEXITSTATUS(estado);
  // 127 is what the child exits with when execvpe returns, that is, when the program could not be
  // executed.
  if (r.codigo == 127) r.arrancado = false;
  r.salida = salida.Leer();
  r.errores = errores.Leer();
  return r;
}

bool Hayprograma(const std::string& ruta) { return access(ruta.c_str(), X_OK) == 0; }

// An exception is swallowed and still ends with code 0, while the alarm's signal is no normal exit
// and fails the assertion. _Exit skips the destructors and exit handlers of the copied test
// process.
void Terminasinesperar(const std::function<void()>& pasos) {
  ASSERT_EXIT(
      {
        alarm(60);
        try {
          pasos();
        } catch (...) {
        }
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

Salidasinprivilegios Sinprivilegios(const std::function<std::string()>& pasos) {
  constexpr int kSinsoltar = 3;
  Salidasinprivilegios r;
  int tubo[2];
  // O_CLOEXEC keeps the pipe out of any program that pasos executes, which could otherwise hold
  // the write end open.
  if (pipe2(tubo, O_CLOEXEC) != 0) return r;
  const pid_t hijo = fork();
  if (hijo < 0) {
    close(tubo[0]);
    close(tubo[1]);
    return r;
  }
  if (hijo == 0) {
    close(tubo[0]);
    alarm(60);
    if (geteuid() == 0) {
      const gid_t g = kUsuariosinprivilegios;
      const uid_t u = kUsuariosinprivilegios;
      // Groups go first and the user last: once the user id is no longer root, the process may not
      // change its groups.
      if (setgroups(0, nullptr) != 0 || setresgid(g, g, g) != 0 || setresuid(u, u, u) != 0)
        std::_Exit(kSinsoltar);
    }
    std::string texto;
    try {
      texto = pasos();
    } catch (...) {
      std::_Exit(4);
    }
    // A write may take just part of the text, so the loop continues from what was accepted.
    for (std::size_t hecho = 0; hecho < texto.size();) {
      const ssize_t n = write(tubo[1], texto.data() + hecho, texto.size() - hecho);
      if (n <= 0) std::_Exit(5);
      hecho += std::size_t(n);
    }
    std::_Exit(0);
  }
  // The parent's own write end must be closed, or the reads below would not see the end of the
  // text.
  close(tubo[1]);
  std::string texto;
  char bufer[4096];
  // Read to the end before waiting: a text larger than the pipe's buffer would block the child,
  // and waiting first would block both.
  for (ssize_t n; (n = read(tubo[0], bufer, sizeof bufer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    texto.append(bufer, std::size_t(n));
  }
  close(tubo[0]);
  int estado = 0;
  while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == kSinsoltar) r.soltado = false;
  // Text from a child that was killed or failed midway is dropped, not returned in part.
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) r.texto = std::move(texto);
  return r;
}

}  // namespace prueba
