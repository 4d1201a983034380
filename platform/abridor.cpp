#include "platform/abridor.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plataforma {
namespace {

long long Milisegundos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Closes every descriptor from 3 on but the ones kept (kernels without
// close_range leave them: ours are close-on-exec, and the watcher execs
// nothing and ends within the watch).
void Cerrarlosdemas(int a, int b) {
  if (a > b) {
    const int c = a;
    a = b;
    b = c;
  }
  if (a > 3) syscall(SYS_close_range, 3U, static_cast<unsigned>(a - 1), 0U);
  if (b > a + 1) syscall(SYS_close_range, static_cast<unsigned>(a + 1), static_cast<unsigned>(b - 1), 0U);
  syscall(SYS_close_range, static_cast<unsigned>(b + 1), ~0U, 0U);
}

void Escribir(int tubo, char byte) {
  while (write(tubo, &byte, 1) < 0 && errno == EINTR) {
  }
}

// The watcher: starts the opener and writes how it went. Only calls that are
// safe in the child of a process with threads, as everything after fork.
[[noreturn]] void Vigilar(char* argumentos[], int tubo, int nulo, int vigilancia) {
  const pid_t abridor = fork();
  if (abridor == 0) {
    setsid();  // a Ctrl+C for us is not for the program it starts
    struct sigaction predeterminada = {};
    predeterminada.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &predeterminada, nullptr);
    dup2(nulo, STDIN_FILENO);
    dup2(nulo, STDOUT_FILENO);
    syscall(SYS_close_range, 3U, ~0U, 0U);
    execv(argumentos[0], argumentos);
    _exit(127);
  }
  if (abridor < 0) {
    Escribir(tubo, kAbridorfallido);
    _exit(0);
  }
  const long long hasta = Milisegundos() + vigilancia;
  const timespec paso{0, 20 * 1000 * 1000};
  while (Milisegundos() < hasta) {
    int estado = 0;
    const pid_t r = waitpid(abridor, &estado, WNOHANG);
    if (r == abridor) {
      const bool bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
      Escribir(tubo, bien ? kAbridorabierto : kAbridorfallido);
      _exit(0);
    }
    if (r < 0 && errno != EINTR) break;
    nanosleep(&paso, nullptr);
  }
  // Still running: it has handed the file to a program that stays open.
  Escribir(tubo, kAbridorabierto);
  _exit(0);
}

}  // namespace

int Lanzarabridor(const std::string& abridor, const std::string& archivo, int vigilancia) {
  std::string programa = abridor;
  std::string argumento = archivo;
  char* argumentos[] = {programa.data(), argumento.data(), nullptr};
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
  // window, nothing of theirs is left for it to reap or wait for.
  const pid_t primero = fork();
  if (primero == 0) {
    struct sigaction accion = {};
    accion.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &accion, nullptr);
    accion.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &accion, nullptr);  // a closed read end makes the write fail, no more
    sigset_t ninguna;
    sigemptyset(&ninguna);
    sigprocmask(SIG_SETMASK, &ninguna, nullptr);
    Cerrarlosdemas(tubo[1], nulo);
    const int escritura = tubo[1];
    int sinbloqueo = fcntl(escritura, F_GETFL);
    if (sinbloqueo >= 0) fcntl(escritura, F_SETFL, sinbloqueo & ~O_NONBLOCK);
    const pid_t vigilante = fork();
    if (vigilante == 0) Vigilar(argumentos, escritura, nulo, vigilancia);
    if (vigilante < 0) Escribir(escritura, kAbridorfallido);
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
