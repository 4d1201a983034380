#pragma once
// A folder's names, read in one go.
#include <string>
#include <vector>

namespace tarvelo {

// A system call on the data folder or on a set file failed (errno).
struct Fallodesistema {
  int codigo;
};

// The names in a folder, "." and ".." left out. Throws Fallodesistema when it
// cannot be listed.
std::vector<std::string> Nombresdecarpeta(const std::string& carpeta);

}  // namespace tarvelo
