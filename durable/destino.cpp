#include "durable/destino.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "durable/sistema.h"

namespace tarvelo {
namespace {

std::string Carpetade(const std::string& ruta) { return ruta.substr(0, ruta.rfind('/') + 1); }
std::string Nombrede(const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); }

// The folder's real path, its own links resolved, with a "/" at its end.
int Carpetareal(const std::string& carpeta, std::string& real) {
  std::unique_ptr<char, decltype(&free)> r(sistema::Rutareal(carpeta.c_str()), &free);
  if (!r) return errno;
  real = r.get();
  if (real.back() != '/') real += '/';
  return 0;
}

// Where a link at `ruta` whose text is `texto` leads: an absolute text as it
// is; a relative one from the link's own folder, as the system reads it.
// The folder is made real, so that ".." in the text means what it means to
// the system and the paths told stay plain. A folder that is not there
// (ENOENT) is given in `sincarpeta`, as the link leads into it.
int Siguiente(const std::string& ruta, const std::string& texto, std::string& siguiente, std::string& sincarpeta) {
  const std::string junto = texto[0] == '/' ? texto : Carpetade(ruta) + texto;
  const std::string nombre = Nombrede(junto);
  const bool escarpeta = nombre.empty() || nombre == "." || nombre == "..";
  // It names a folder: made real whole, it is told as one below.
  const std::string buscada = escarpeta ? junto : Carpetade(junto);
  std::string carpeta;
  if (int e = Carpetareal(buscada, carpeta)) {
    if (e == ENOENT) {
      sincarpeta = buscada;
      if (sincarpeta.size() > 1 && sincarpeta.back() == '/') sincarpeta.pop_back();
    }
    return e;
  }
  if (escarpeta) {
    carpeta.pop_back();
    siguiente = carpeta.empty() ? "/" : carpeta;
    return 0;
  }
  siguiente = carpeta + nombre;
  return 0;
}

bool Engrupos(gid_t grupo) {
  if (grupo == getegid()) return true;
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> grupos(static_cast<std::size_t>(n));
  const int m = getgroups(n, grupos.data());
  for (int i = 0; i < m; ++i)
    if (grupos[static_cast<std::size_t>(i)] == grupo) return true;
  return false;
}

}  // namespace

int Buscardestino(const std::string& ruta, Destino& destino) {
  destino = {};
  std::string actual = ruta;
  for (int vinculos = 0;; ++vinculos) {
    struct stat st;
    if (sistema::Mirar(actual.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      // Nothing there: the save makes it, if its folder is there.
      destino.ruta = actual;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      if (S_ISDIR(st.st_mode)) return EISDIR;
      if (!S_ISREG(st.st_mode)) return EINVAL;
      destino = {actual, true, mode_t(st.st_mode & 07777), st.st_uid, st.st_gid, {}};
      return 0;
    }
    if (vinculos == kMaximodevinculos) return ELOOP;
    std::string texto(PATH_MAX, '\0');
    const ssize_t n = sistema::Leervinculo(actual.c_str(), texto.data(), texto.size());
    if (n < 0) return errno;
    if (n == 0 || std::size_t(n) >= texto.size()) return ENAMETOOLONG;
    texto.resize(std::size_t(n));
    if (int e = Siguiente(actual, texto, actual, destino.sincarpeta)) return e;
  }
}

bool Puedeescribir(const Destino& archivo) {
  const uid_t usuario = geteuid();
  if (usuario != 0) {
    // A refusal is the only answer that counts: a read-only file system, or
    // any other failure, is for the write itself to meet and tell.
    return sistema::Acceso(archivo.ruta.c_str(), W_OK) == 0 || errno != EACCES;
  }
  if (archivo.propietario == usuario) return (archivo.modo & S_IWUSR) != 0;
  if (Engrupos(archivo.grupo)) return (archivo.modo & S_IWGRP) != 0;
  return (archivo.modo & S_IWOTH) != 0;
}

std::string Nombredeusuario(uid_t usuario) {
  // The database's longest entry is not known beforehand: a buffer too small
  // (ERANGE) is doubled, up to a bound no real entry reaches.
  for (std::size_t tamano = 1024; tamano <= std::size_t(1) << 20; tamano *= 2) {
    std::vector<char> bufer(tamano);
    passwd entrada{};
    passwd* hallada = nullptr;
    const int e = getpwuid_r(usuario, &entrada, bufer.data(), bufer.size(), &hallada);
    if (e == ERANGE) continue;
    if (e == 0 && hallada && hallada->pw_name && *hallada->pw_name) return hallada->pw_name;
    break;
  }
  return std::to_string(usuario);
}

}  // namespace tarvelo
