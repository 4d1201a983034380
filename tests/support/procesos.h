#pragma once
// Running an outside program from a test (a validator, a browser) with an
// argument list, never a shell, and a time-out after which it and every
// process it started are killed.
#include <functional>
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

}  // namespace prueba
