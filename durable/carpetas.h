#pragma once
// A folder's names, read in one go.
#include <string>
#include <vector>

namespace tarvelo {

// A system call on the data folder or on a set file failed (errno), and,
// where the thrower knows it, the path it failed on.
struct Fallodesistema {
  int codigo;
  std::string ruta = {};
};

// The names in a folder, "." and ".." left out. Throws Fallodesistema when it
// cannot be listed.
std::vector<std::string> Nombresdecarpeta(const std::string& carpeta);

}  // namespace tarvelo
