#include "tests/app/datos.h"

#include <algorithm>
#include <boost/filesystem.hpp>

#include "store/directorios.h"

namespace prueba {

std::string Datosdeprueba() {
  return tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante());
}

std::vector<std::string> Archivosde(const std::string& carpeta) {
  std::vector<std::string> r;
  for (auto it = boost::filesystem::directory_iterator(carpeta);
       it != boost::filesystem::directory_iterator(); ++it)
    r.push_back(it->path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace prueba
