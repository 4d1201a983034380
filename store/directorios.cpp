#include "store/directorios.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "store/errores.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "durable/sistema.h"

namespace tarvelo {
namespace {

bool Absoluta(const char* ruta) { return ruta && ruta[0] == '/'; }

std::string Sinbarrafinal(std::string ruta) {
  while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  return ruta;
}

// The data home itself may be missing on a new account: make it, parents
// included, as the desktop would.
bool Asegurarbase(const std::string& base) {
  std::string parcial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = base.find('/', pos + 1);
    parcial = base.substr(0, pos);
    struct stat st;
    if (sistema::Mirarsiguiendo(parcial.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
      continue;
    }
    if (sistema::Crearcarpeta(parcial.c_str(), 0700) != 0) {
      if (errno != EEXIST) return false;
      continue;
    }
    // Its name on the disk before a folder goes into it: the data folder
    // made below would otherwise be lost with it in a power cut.
    if (sistema::Sincronizarcarpeta(parcial.substr(0, std::max<std::size_t>(parcial.rfind('/'), 1)).c_str()) != 0)
      return false;
  }
  return true;
}

// An existing folder is used only when no one else could have put files in it.
bool Carpetasegura(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

enum class Carpeta { lista, insegura, nocreada };

// Makes one folder of the data path exist, or says why it cannot. Something
// that is not a folder (a plain file) is no folder: its creation is
// attempted, and fails, as for any folder that cannot be made.
Carpeta Asegurarcarpeta(const std::string& ruta) {
  struct stat st;
  const std::string sinbarra = Sinbarrafinal(ruta);
  if (sistema::Mirar(sinbarra.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode))) {
    struct stat destino;
    if (S_ISDIR(st.st_mode) || (sistema::Mirarsiguiendo(sinbarra.c_str(), &destino) == 0 && S_ISDIR(destino.st_mode)))
      return Carpetasegura(st) ? Carpeta::lista : Carpeta::insegura;
  }
  return Creardirectorioprotegido(ruta) ? Carpeta::lista : Carpeta::nocreada;
}

}  // namespace

std::string Pathdatosdeprograma() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (Absoluta(xdg)) return Sinbarrafinal(xdg);
  const char* home = std::getenv("HOME");
  if (!Absoluta(home)) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!Absoluta(home)) return {};
  std::string base = Sinbarrafinal(home);
  return (base == "/" ? "" : base) + "/.local/share";
}

std::string Directoriodelfabricante() {
  std::string base = Pathdatosdeprograma();
  return base.empty() ? base : base + "/Quindeval/";
}

std::string Directoriodedatos() {
  std::string base = Pathdatosdeprograma();
  return base.empty() ? base : base + "/Quindeval/Tarvelo/";
}

Carpetanocreada::Carpetanocreada(const std::string& fabricante, std::string carpeta_)
    : Error(u"No es posible crear el directorio de datos\n" + Utf8aUtf16(fabricante) +
                u"\nVerifique que tiene los permisos necesarios.",
            Forma::cadena),
      carpeta(std::move(carpeta_)) {}

std::string Verificardirectoriodedatos(const std::string& fabricante) {
  if (fabricante.empty() || fabricante[0] != '/') throw Carpetanocreada(fabricante, {});
  std::string base = fabricante.substr(0, Sinbarrafinal(fabricante).rfind('/'));
  if (!base.empty() && !Asegurarbase(base)) throw Carpetanocreada(fabricante, {});
  for (const std::string& carpeta : {fabricante, fabricante + "Tarvelo/"}) {
    switch (Asegurarcarpeta(carpeta)) {
      case Carpeta::lista: break;
      case Carpeta::insegura: throw Carpetanocreada(fabricante, {});
      case Carpeta::nocreada: throw Carpetanocreada(fabricante, carpeta);
    }
  }
  return fabricante + "Tarvelo/";
}

}  // namespace tarvelo
