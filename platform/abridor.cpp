#include "platform/abridor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plataforma {
namespace {

// From here to the end of this namespace everything runs after fork (in the
// watcher, or in the first child that starts it), in a process that had
// threads: only calls that are safe there (no allocation, no locks, no
// stdio).

int Cerrarrangodelsistema(unsigned primero, unsigned ultimo, unsigned opciones) {
  return static_cast<int>(syscall(SYS_close_range, primero, ultimo, opciones));
}

int Abrircarpetadelsistema(const char* ruta) { return open(ruta, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

long long Milisegundos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Where the watcher keeps the pipe's write end: its one descriptor besides
// standard input, output and error.
constexpr int kEscritura = 3;

// A descriptor's number from its name in /proc/self/fd; -1 for "." and "..".
int Numero(const char* nombre) {
  if (*nombre == '\0') return -1;
  int n = 0;
  for (; *nombre; ++nombre) {
    if (*nombre < '0' || *nombre > '9' || n > (INT_MAX - 9) / 10) return -1;
    n = n * 10 + (*nombre - '0');
  }
  return n;
}

// Closes every descriptor from `desde` on where close_range is refused: the
// ones /proc lists, read with the raw system call (opendir allocates), or,
// without /proc, every number below the limit of descriptors (at most about
// a million of them: a limit beyond that would keep the opener waiting for
// seconds, and no program of ours opens that many).
void Cerrarunoporuno(int desde, const Llamadasdelvigilante& llamadas) {
  const int carpeta = llamadas.abrircarpeta("/proc/self/fd");
  if (carpeta >= 0) {
    alignas(dirent64) char bufer[4096];
    long leidos = 0;
    while ((leidos = syscall(SYS_getdents64, carpeta, bufer, sizeof bufer)) > 0) {
      for (long i = 0; i < leidos;) {
        const auto* entrada = reinterpret_cast<const dirent64*>(bufer + i);
        const int descriptor = Numero(entrada->d_name);
        if (descriptor >= desde && descriptor != carpeta) close(descriptor);
        i += entrada->d_reclen;
      }
    }
    close(carpeta);
    if (leidos == 0) return;  // the whole list was read
  }
  rlimit limite{};
  rlim_t tope = 1 << 20;
  if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY)
    tope = std::min<rlim_t>(limite.rlim_cur, tope);
  for (rlim_t descriptor = static_cast<rlim_t>(desde); descriptor < tope; ++descriptor)
    close(static_cast<int>(descriptor));
}

void Cerrardesde(int desde, const Llamadasdelvigilante& llamadas) {
  if (llamadas.cerrarrango(static_cast<unsigned>(desde), ~0U, 0U) != 0) Cerrarunoporuno(desde, llamadas);
}

// Standard input and output become /dev/null, standard error stays the
// program's (/dev/null too where it had none at the call), the pipe's write
// end goes to kEscritura (close-on-exec); every other descriptor is left to
// close. False when a descriptor could not be made.
bool Ordenardescriptores(int escritura, int nulo, bool sinerror) {
  // Both above kEscritura first, so that no dup2 below closes the other.
  const int e = fcntl(escritura, F_DUPFD_CLOEXEC, kEscritura + 1);
  const int n = fcntl(nulo, F_DUPFD_CLOEXEC, kEscritura + 1);
  if (e < 0 || n < 0) return false;
  if (dup2(n, STDIN_FILENO) < 0 || dup2(n, STDOUT_FILENO) < 0) return false;
  // Whatever is on 2 when the call found it free (the pipe, /dev/null, or
  // something another thread opened meanwhile) is not standard error.
  if (sinerror && dup2(n, STDERR_FILENO) < 0) return false;
  if (dup3(e, kEscritura, O_CLOEXEC) != kEscritura) return false;
  // Its one byte is written blocking: into an empty pipe, it never waits.
  const int estado = fcntl(kEscritura, F_GETFL);
  return estado >= 0 && fcntl(kEscritura, F_SETFL, estado & ~O_NONBLOCK) == 0;
}

void Escribir(int tubo, char byte) {
  while (write(tubo, &byte, 1) < 0 && errno == EINTR) {
  }
}

// The watcher: lets go of our descriptors, starts the opener and writes how
// it went.
[[noreturn]] void Vigilar(char* argumentos[], int escritura, int nulo, bool sinerror, int vigilancia,
                          const Llamadasdelvigilante& llamadas) {
  if (!Ordenardescriptores(escritura, nulo, sinerror)) {
    Escribir(escritura, kAbridorfallido);
    _exit(0);
  }
  // Every other descriptor of ours goes, the single-instance lock's among
  // them: kept through the watch, a second start would find the lock taken
  // and end without a word. The opener gets only what is left.
  Cerrardesde(kEscritura + 1, llamadas);
  const pid_t abridor = fork();
  if (abridor == 0) {
    setsid();  // a Ctrl+C for us is not for the program it starts
    struct sigaction predeterminada = {};
    predeterminada.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &predeterminada, nullptr);
    execv(argumentos[0], argumentos);
    _exit(127);
  }
  if (abridor < 0) {
    Escribir(kEscritura, kAbridorfallido);
    _exit(0);
  }
  const long long hasta = Milisegundos() + vigilancia;
  const timespec paso{0, 20 * 1000 * 1000};
  while (Milisegundos() < hasta) {
    int estado = 0;
    const pid_t r = llamadas.esperar(abridor, &estado, WNOHANG);
    if (r == abridor) {
      const bool bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
      Escribir(kEscritura, bien ? kAbridorabierto : kAbridorfallido);
      _exit(0);
    }
    if (r < 0 && errno != EINTR) {
      // It can be watched no longer (someone else has reaped it). Still
      // there, it counts as one still running when the watch ends. Gone,
      // nobody can say how it ended, and it is told as failed: a needless
      // notice of where the file is costs the user less than a file that
      // never shows with nobody saying where it is.
      const bool sigue = kill(abridor, 0) == 0 || errno == EPERM;
      Escribir(kEscritura, sigue ? kAbridorabierto : kAbridorfallido);
      _exit(0);
    }
    nanosleep(&paso, nullptr);
  }
  // Still running: it has handed the file to a program that stays open.
  Escribir(kEscritura, kAbridorabierto);
  _exit(0);
}

// The part that runs after fork ends here. Lanzarabridor runs in the window's
// process; only its first child's branch runs after fork, as the above does.

}  // namespace

int Lanzarabridor(const std::string& abridor, const std::string& archivo, int vigilancia,
                  const Llamadasdelvigilante& dadas) {
  Llamadasdelvigilante llamadas = dadas;
  if (!llamadas.cerrarrango) llamadas.cerrarrango = Cerrarrangodelsistema;
  if (!llamadas.abrircarpeta) llamadas.abrircarpeta = Abrircarpetadelsistema;
  if (!llamadas.esperar) llamadas.esperar = waitpid;
  std::string programa = abridor;
  std::string argumento = archivo;
  char* argumentos[] = {programa.data(), argumento.data(), nullptr};
  // Looked at before anything is opened here: a standard error free now is
  // none of the program's, and the descriptors made below may land on it.
  const bool sinerror = fcntl(STDERR_FILENO, F_GETFD) < 0;
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  const int nulo = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nulo < 0) {
    close(tubo[0]);
    close(tubo[1]);
    return -1;
  }
  // The first child only starts the watcher and ends at once, so the
  // watcher and the opener belong to the system: whatever becomes of this
  // window, nothing of theirs is left for it to reap or wait for, and the
  // window waits for no more than that fork.
  const pid_t primero = fork();
  if (primero == 0) {
    // Every signal at its default disposition and none blocked, as the
    // opener is to find them; the watcher ignores only SIGPIPE: a closed
    // read end makes its write fail, no more.
    struct sigaction accion = {};
    accion.sa_handler = SIG_DFL;
    for (int senal = 1; senal < NSIG; ++senal) sigaction(senal, &accion, nullptr);
    accion.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &accion, nullptr);
    sigset_t ninguna;
    sigemptyset(&ninguna);
    sigprocmask(SIG_SETMASK, &ninguna, nullptr);
    const pid_t vigilante = fork();
    if (vigilante == 0) Vigilar(argumentos, tubo[1], nulo, sinerror, vigilancia, llamadas);
    if (vigilante < 0) Escribir(tubo[1], kAbridorfallido);
    _exit(0);
  }
  close(tubo[1]);
  close(nulo);
  if (primero < 0) {
    close(tubo[0]);
    return -1;
  }
  int estado = 0;
  while (waitpid(primero, &estado, 0) < 0 && errno == EINTR) {
  }
  return tubo[0];
}

}  // namespace plataforma
