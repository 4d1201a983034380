#pragma once
// Running an outside program from a test (a validator, a browser) with an
// argument list, never a shell, and a time-out after which it and every
// process it started are killed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace prueba {

struct Salidadeprograma {
  bool arrancado = false;  // the program could be started
  bool agotado = false;    // it was killed at the time-out
  int codigo = -1;         // its exit code (-1 when it did not exit by itself)
  std::string salida;      // what it wrote to its standard output
  std::string errores;     // and to its standard error
};

// Runs argumentos[0] (looked up in PATH) with the others, its standard input
// empty, with the extra environment variables given ("NOMBRE=valor").
Salidadeprograma Ejecutarprograma(const std::vector<std::string>& argumentos, int segundos,
                                  const std::vector<std::string>& entorno = {});

// True when the program is an executable file, given by its absolute path.
bool Hayprograma(const std::string& ruta);

// Runs the steps in a child process (a death test), which an alarm kills
// after a minute if one of them waits: a step that would hang fails the test
// instead. What they throw is theirs to check. Call it through
// ASSERT_NO_FATAL_FAILURE, so that the test goes no further then; the death
// test style must be "threadsafe" in a process with threads.
void Terminasinesperar(const std::function<void()>& pasos);

// The user id a test runs as when it must not be root: "nobody".
inline constexpr unsigned kUsuariosinprivilegios = 65534;

// Runs pasos in a child process that is not root, with the alarm of
// Terminasinesperar, and gives the text they return. Run as root (as tests
// are in CI), the child first becomes kUsuariosinprivilegios, groups and all,
// so that a file's permissions bind it as they bind a user; run as a user,
// the child stays that user. Only what the parent checks afterwards counts:
// no test assertion inside.
struct Salidasinprivilegios {
  bool soltado = true;              // false: the child could not stop being root
  std::optional<std::string> texto;  // nothing when pasos threw or the child was killed
};
Salidasinprivilegios Sinprivilegios(const std::function<std::string()>& pasos);

}  // namespace prueba
