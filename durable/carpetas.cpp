#include "durable/carpetas.h"

#include <dirent.h>

#include <cerrno>
#include <string_view>

#include "durable/sistema.h"

namespace tarvelo {

std::vector<std::string> Nombresdecarpeta(const std::string& carpeta) {
  std::vector<std::string> nombres;
  DIR* dir = carpeta.empty() ? nullptr : sistema::Abrircarpeta(carpeta.c_str());
  if (!dir) throw Fallodesistema{carpeta.empty() ? ENOENT : errno};
  // A folder opened only to be read: closing it loses nothing that was read.
  struct Cierre {
    DIR* d;
    ~Cierre() { sistema::Cerrarcarpeta(d); }
  } cierre{dir};
  for (;;) {
    dirent* e = sistema::Leercarpeta(dir);
    if (!e) {
      if (errno) throw Fallodesistema{errno};
      return nombres;
    }
    std::string_view nombre = e->d_name;
    if (nombre != "." && nombre != "..") nombres.emplace_back(nombre);
  }
}

}  // namespace tarvelo
