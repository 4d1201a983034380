#pragma once
// A folder's names, read in one go.
#include <string>
#include <vector>

#include "durable/es.h"

namespace tarvelo {

// The names in a folder, "." and ".." left out. Throws Fallodesistema when it
// cannot be listed.
std::vector<std::string> Nombresdecarpeta(const std::string& carpeta);

}  // namespace tarvelo
