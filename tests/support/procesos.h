#pragma once
// Running an outside program from a test (a validator, a browser) with an
// argument list, never a shell, and a time-out after which it and every
// process it started are killed.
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

}  // namespace prueba
