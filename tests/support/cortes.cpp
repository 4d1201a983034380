/*
 * Runs steps in a forked child whose watcher counts the file-changing calls and, at a chosen
 * count, kills the child or makes the call fail. The names of the calls come back through a pipe,
 * and the wait status tells how the child ended. Llamadasde gets the list from a whole run;
 * Cortarcadallamada takes such a list and repeats the steps once for each entry, cutting one call
 * later each time.
 */
#include "tests/support/cortes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/vigilancia.h"

namespace prueba {
namespace {

// The child's own state: it is only ever set in the child.
int limite = 0;
int hechas = 0;
int fallar = 0;
int error = 0;
int tubo = -1;

// Each file-changing call's name goes to the parent before the call runs
// (or the kill); reads, stats and closes pass.
int Contarllamada(const char* llamada) {
  ++hechas;
  // The count is at least 1 by now, so a limit of 0 never matches. The kill comes before the write
  // below: with a limit of 3, two names reach the parent.
  if (hechas == limite) {
    kill(getpid(), SIGKILL);
    for (;;) pause();
  }
  const std::string linea = std::string(llamada) + "\n";
  if (tubo >= 0) {
    ssize_t escrito = write(tubo, linea.data(), linea.size());
    (void)escrito;
  }
  // With fallar at 3 the third call alone gets the error; at -3 the third and each one after it
  // do; at 0 none does.
  return hechas == fallar || (fallar < 0 && hechas >= -fallar) ? error : 0;
}

class Corteenllamada : public Vigilancia {
 public:
  Corteenllamada() : Vigilancia(false) {}

 protected:
  int Mirar(Llamada& l) override { return l.cambia ? Contarllamada(l.nombre) : 0; }
};

Corteenllamada& Vigilante() {
  // Static, because the watcher has to stay installed after Armarcorte returns.
  static Corteenllamada v;
  return v;
}

}  // namespace

void Armarcorte(int n, int descriptor, int fallida, int codigo) {
  limite = n;
  hechas = 0;
  fallar = fallida;
  error = codigo;
  tubo = descriptor;
  Vigilante().Instalar();
}

Corte Cortarenllamada(int n, const std::function<void()>& pasos, int fallida, int codigo) {
  Corte r;
  int p[2];
  if (pipe(p) != 0) return r;
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(p[0]);
    alarm(60);
    Armarcorte(n, p[1], fallida, codigo);
    int salida = 0;
    try {
      pasos();
    } catch (...) {
      salida = 3;
    }
    Vigilante().Quitar();
    // _Exit runs no exit handlers and does not flush the stdio buffers copied by fork, whose text
    // the parent would print again.
    std::_Exit(salida);
  }
  // While the parent held this end open, the loop below would never see the end of the pipe.
  close(p[1]);
  std::string texto;
  char bufer[4096];
  // Read to the end before waiting: a child blocked on a full pipe could not finish.
  for (ssize_t k; (k = read(p[0], bufer, sizeof bufer)) > 0;) texto.append(bufer, std::size_t(k));
  close(p[0]);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  // A child ended by its alarm dies of SIGALRM, so both flags stay false.
  r.muerto = WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
  r.terminado = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
  for (std::size_t i = 0, j; (j = texto.find('\n', i)) != std::string::npos; i = j + 1)
    r.llamadas.push_back(texto.substr(i, j - i));
  return r;
}

std::vector<std::string> Llamadasde(const std::function<void()>& pasos, int fallida, int codigo) {
  return Cortarenllamada(0, pasos, fallida, codigo).llamadas;
}

Cuentadecortes Cortarcadallamada(const std::function<void()>& hacer, const std::vector<std::string>& llamadas,
                                 const std::function<void()>& preparar, const std::function<void()>& iniciar,
                                 const std::function<Foto()>& foto, const Foto& antes, const Foto& despues,
                                 int fallida, int codigo) {
  Cuentadecortes r;
  for (int n = 1; n <= int(llamadas.size()); ++n) {
    preparar();
    // The steps change only the child's copy of memory, so iniciar and foto, run here, see just
    // what they left in the files.
    EXPECT_TRUE(Cortarenllamada(n, hacer, fallida, codigo).muerto) << n;
    iniciar();
    const Foto ahora = foto();
    if (ahora == antes)
      ++r.enantes;
    else if (ahora == despues)
      ++r.endespues;
    else
      ADD_FAILURE() << "muerto en la llamada " << n << " (" << llamadas[std::size_t(n - 1)]
                    << "): ni el antes ni el despues";
  }
  return r;
}

}  // namespace prueba
