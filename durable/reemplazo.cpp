#include "durable/reemplazo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "durable/es.h"
#include "durable/mododelusuario.h"
#include "durable/sistema.h"

namespace tarvelo {
namespace {

// What mkostemp replaces with letters and digits.
constexpr std::string_view kSufijotemporal = "XXXXXX";

}  // namespace

Reemplazoatomico::Reemplazoatomico(std::string destino_, Permisos permisos_)
    : destino(std::move(destino_)), permisos(permisos_) {
  size_t barra = destino.rfind('/');
  if (destino.empty() || destino[0] != '/' || barra + 1 == destino.size()) {
    error = ENOENT;
    return;
  }
  temporal = destino.substr(0, barra + 1) + "." + destino.substr(barra + 1) + "." +
             std::string(kSufijotemporal);
  fd = sistema::Crearunico(temporal.data(), O_CLOEXEC);  // created exclusively
  if (fd < 0) {
    error = errno;
    temporal.clear();
    return;
  }
  // The umask may have taken the owner's bits, and the file could not be
  // opened again for the next replace.
  if (sistema::Cambiarmodoabierto(fd, 0600) != 0) {
    error = errno;
    Descartar();
  }
}

Reemplazoatomico::~Reemplazoatomico() { Descartar(); }

void Reemplazoatomico::Descartar() {
  if (fd >= 0) close(fd);
  fd = -1;
  if (!temporal.empty()) sistema::Borrar(temporal.c_str());
  temporal.clear();
}

bool Reemplazoatomico::Escribir(const void* datos, std::size_t cantidad) {
  if (fd < 0) {
    if (!error) error = EBADF;
    return false;
  }
  if (int e = es::Escribir(fd, static_cast<const char*>(datos), cantidad)) {
    error = e;
    Descartar();
    return false;
  }
  return true;
}

bool Reemplazoatomico::Confirmar() {
  if (fd < 0) {
    if (!error) error = EBADF;
    return false;
  }
  int e = 0;
  if (permisos == Permisos::Delusuario) {
    mode_t modo = 0;
    e = Mododelusuario(destino, modo);
    if (!e && sistema::Cambiarmodoabierto(fd, modo) != 0) e = errno;
  }
  if (!e && sistema::Sincronizardatos(fd) != 0) e = errno;
  if (close(fd) != 0 && !e) e = errno;
  fd = -1;
  if (e) {
    error = e;
    Descartar();
    return false;
  }
  if (sistema::Renombrar(temporal.c_str(), destino.c_str()) != 0) {
    error = errno;
    Descartar();
    return false;
  }
  temporal.clear();
  enlugar = true;
  // The rename is only on the disk once its folder is: whatever follows
  // (a journal's first write, a mark's first move) may count on it.
  if (sistema::Sincronizarcarpeta(destino.substr(0, destino.rfind('/') + 1).c_str()) != 0) {
    error = errno;
    return false;
  }
  return true;
}

int Reemplazararchivo(const std::string& ruta, const void* datos, std::size_t cantidad, bool* enlugar,
                      Permisos permisos) {
  Reemplazoatomico r(ruta, permisos);
  const bool hecho = r.Escribir(datos, cantidad) && r.Confirmar();
  if (enlugar) *enlugar = r.Enlugar();
  return hecho ? 0 : r.Error();
}

bool Esnombretemporal(std::string_view nombre) {
  const std::size_t n = kSufijotemporal.size();
  // ".", a name of at least one character, ".", the suffix.
  if (nombre.size() < n + 3 || nombre[0] != '.' || nombre[nombre.size() - n - 1] != '.') return false;
  for (char c : nombre.substr(nombre.size() - n))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return nombre.find('/') == std::string_view::npos;
}

int Borrartemporales(const std::string& carpeta) {
  if (carpeta.empty() || carpeta[0] != '/') return 0;
  DIR* d = opendir(carpeta.c_str());
  if (!d) return 0;
  std::vector<std::string> nombres;
  while (const dirent* e = readdir(d))
    if (Esnombretemporal(e->d_name)) nombres.emplace_back(e->d_name);
  int borrados = 0;
  for (const std::string& n : nombres) {
    struct stat st;
    if (fstatat(dirfd(d), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    if (sistema::Borraren(dirfd(d), n.c_str()) == 0) ++borrados;
  }
  closedir(d);
  return borrados;
}

}  // namespace tarvelo
