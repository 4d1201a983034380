#include "durable/carpetas.h"

#include <dirent.h>

#include <cerrno>
#include <string_view>

namespace tarvelo {

std::vector<std::string> Nombresdecarpeta(const std::string& carpeta) {
  std::vector<std::string> nombres;
  DIR* dir = carpeta.empty() ? nullptr : opendir(carpeta.c_str());
  if (!dir) throw Fallodesistema{carpeta.empty() ? ENOENT : errno};
  struct Cierre {
    DIR* d;
    ~Cierre() { closedir(d); }
  } cierre{dir};
  for (;;) {
    errno = 0;
    dirent* e = readdir(dir);
    if (!e) {
      if (errno) throw Fallodesistema{errno};
      return nombres;
    }
    std::string_view nombre = e->d_name;
    if (nombre != "." && nombre != "..") nombres.emplace_back(nombre);
  }
}

}  // namespace tarvelo
