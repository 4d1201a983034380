#pragma once
// Calls a scenario of the kill test makes fail on purpose while its action
// runs, as a disk that refuses them, so that the kill test and the power-cut
// test also hold a run that meets one fault, then another on its way back.
// Each is named by its system call (durable/sistema.h), where its paths lie
// in the data folder, and which of the calls so named it is; the second
// counts only once the first has failed, and so on.
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace prueba {

// Where a path lies, by the folder it is directly in.
enum class Lugar {
  cualquiera,
  datos,           // the data folder itself
  desempaquetado,  // a folder of new files (".tarvelo-" and six letters or digits)
  apartado,        // a folder of files moved aside (".tarvelo-apartado-...")
};

struct Falla {
  const char* llamada = "";             // "renameat2", "unlink"...
  Lugar ruta = Lugar::cualquiera;       // its path (the source of a move)
  Lugar destino = Lugar::cualquiera;    // the new name of a move
  const char* entrada = nullptr;        // when given, the name its path ends in
  int vez = 1;                          // the vez-th call that fits
  int error = EIO;
};

// Installs a watcher over the seam that fails `fallas` in their order, the
// data folder being `datos` ("/" at the end); it stays installed for the
// rest of the process. Install it before the kill's watcher
// (tests/support/cortes.h), so that a call it fails is still counted there.
void Fallarenorden(const std::vector<Falla>& fallas, const std::string& datos);

// How many of them have failed so far.
std::size_t Fallashechas();

}  // namespace prueba
