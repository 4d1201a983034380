#include "store/directorios.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "store/errores.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "durable/mirada.h"
#include "durable/sistema.h"

namespace tarvelo {
namespace {

bool Absoluta(const char* ruta) { return ruta && ruta[0] == '/'; }

std::string Sinbarrafinal(std::string ruta) {
  while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  return ruta;
}

// The data home itself may be missing on a new account: make it, parents
// included, as the desktop would. False when it cannot; with `error`, the
// errno of the look at `fallida` that failed.
bool Asegurarbase(const std::string& base, std::string& fallida, int& error) {
  std::string parcial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = base.find('/', pos + 1);
    parcial = base.substr(0, pos);
    const Mirada m = Mirarsiguiendo(parcial);
    if (m.Hay()) {
      if (!m.Escarpeta()) return false;
      continue;
    }
    // One that cannot be looked at is not known to be missing: nothing is made.
    if (m.Fallida()) {
      fallida = parcial;
      error = m.error;
      return false;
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

enum class Carpeta { lista, insegura, nocreada, sinmirar };

// Makes one folder of the data path exist, or says why it cannot. Something
// that is not a folder (a plain file) is no folder: its creation is
// attempted, and fails, as for any folder that cannot be made. One that
// cannot be looked at (`error`) is neither used nor made.
Carpeta Asegurarcarpeta(const std::string& ruta, int& error) {
  const std::string sinbarra = Sinbarrafinal(ruta);
  const Mirada m = Mirar(sinbarra);
  if (m.Fallida()) {
    error = m.error;
    return Carpeta::sinmirar;
  }
  const mode_t modo = m.datos.st_mode;
  if (m.Hay() && (S_ISDIR(modo) || S_ISLNK(modo))) {
    const Mirada destino = S_ISDIR(modo) ? m : Mirarsiguiendo(sinbarra);
    if (destino.Fallida()) {
      error = destino.error;
      return Carpeta::sinmirar;
    }
    if (destino.Escarpeta()) return Carpetasegura(m.datos) ? Carpeta::lista : Carpeta::insegura;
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

Carpetanocreada::Carpetanocreada(const std::string& fabricante, std::string carpeta_, int codigo_)
    : Error(codigo_ ? kCarpetasinmirar + Textodearchivoycausa(carpeta_, codigo_)
                    : u"No es posible crear el directorio de datos\n" + Utf8aUtf16(fabricante) +
                          u"\nVerifique que tiene los permisos necesarios.",
            Forma::cadena),
      carpeta(std::move(carpeta_)),
      codigo(codigo_) {}

std::string Verificardirectoriodedatos(const std::string& fabricante) {
  if (fabricante.empty() || fabricante[0] != '/') throw Carpetanocreada(fabricante, {});
  std::string base = fabricante.substr(0, Sinbarrafinal(fabricante).rfind('/'));
  std::string fallida;
  int error = 0;
  if (!base.empty() && !Asegurarbase(base, fallida, error)) throw Carpetanocreada(fabricante, fallida, error);
  for (const std::string& carpeta : {fabricante, fabricante + "Tarvelo/"}) {
    int error = 0;
    switch (Asegurarcarpeta(carpeta, error)) {
      case Carpeta::lista: break;
      case Carpeta::insegura: throw Carpetanocreada(fabricante, {});
      case Carpeta::nocreada: throw Carpetanocreada(fabricante, carpeta);
      case Carpeta::sinmirar: throw Carpetanocreada(fabricante, carpeta, error);
    }
  }
  return fabricante + "Tarvelo/";
}

}  // namespace tarvelo
