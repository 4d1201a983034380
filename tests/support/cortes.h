#pragma once
// A kill at a chosen system call: steps run in a child process that kills
// itself with SIGKILL right before its n-th call that changes a file
// (durable/sistema.h), as a kill by the user or a crash would stop it there.
// Nothing of the process runs after that: no destructor, no restore, no
// flush. What it models is a process that dies, not a machine: the kernel
// keeps every call made before the kill, synced or not, and writes it out
// later. A power cut keeps only what was made durable, and any part of the
// rest; tests/support/apagon.h models that.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace prueba {

struct Corte {
  bool muerto = false;                 // killed at the chosen call
  bool terminado = false;              // ran to its end without being killed
  std::vector<std::string> llamadas;   // the calls made before the kill (or all of them), by name
};

// Runs pasos in a child that dies right before its n-th file-changing call
// (from 1); n = 0 runs them whole. The child has an alarm of a minute. What
// the steps throw ends the child without a kill (terminado false). With
// `fallida`, that call (from 1) fails with `codigo` instead of running, as a
// disk that refuses it: the steps then go their way of a failure; with
// `fallida` below 0, every call from -fallida on fails.
Corte Cortarenllamada(int n, const std::function<void()>& pasos, int fallida = 0, int codigo = 0);

// The same in this process, from now on: it dies right before its n-th
// file-changing call (n = 0 never), and writes each call's name and a line
// break to the descriptor `tubo` before it runs (-1: nowhere).
void Armarcorte(int n, int tubo, int fallida = 0, int codigo = 0);

// The file-changing calls pasos make, run whole in a child: how many kill
// points they have.
std::vector<std::string> Llamadasde(const std::function<void()>& pasos, int fallida = 0, int codigo = 0);

// Runs `hacer` killed at each of the calls `llamadas` names in turn, from
// what `preparar` makes each time, then `iniciar` (a start), and holds
// `foto()` against `antes` and `despues`: how many starts were each. Any
// other fails the test, naming the call.
struct Cuentadecortes {
  int enantes = 0;
  int endespues = 0;
};
using Foto = std::map<std::string, std::vector<unsigned char>>;
Cuentadecortes Cortarcadallamada(const std::function<void()>& hacer, const std::vector<std::string>& llamadas,
                                 const std::function<void()>& preparar, const std::function<void()>& iniciar,
                                 const std::function<Foto()>& foto, const Foto& antes, const Foto& despues,
                                 int fallida = 0, int codigo = 0);

}  // namespace prueba
