#include "store/protegidos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/errores.h"
#include "store/es.h"
#include "store/mododelusuario.h"
#include "store/texto.h"
#include "store/sistema.h"

namespace tarvelo {
namespace {

// What mkostemp replaces with letters and digits.
constexpr std::string_view kSufijotemporal = "XXXXXX";

}  // namespace

bool Existe(const std::string& ruta) {
  struct stat st;
  return !ruta.empty() && stat(ruta.c_str(), &st) == 0;
}

int Abrirarchivoprotegido(const std::string& ruta) {
  if (ruta.empty() || ruta[0] != '/') {
    errno = ENOENT;  // a relative path is never used: there is no such file
    return -1;
  }
  int fd = sistema::Abrir(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // 0600 whatever the umask: a file left with fewer rights would fail later,
  // far from here, so it goes now and the failure is this one.
  if (fd >= 0 && sistema::Cambiarmodoabierto(fd, 0600) != 0) {
    const int e = errno;
    close(fd);
    sistema::Borrar(ruta.c_str());
    errno = e;
    return -1;
  }
  return fd;
}

void Creararchivoprotegido(const std::string& ruta) {
  int fd = Abrirarchivoprotegido(ruta);
  if (fd >= 0) {
    close(fd);
    return;
  }
  int e = errno;
  if (e == EEXIST) return;
  throw Error{u"Se produjo un error al intentar abrir el archivo:\n" + Textodeultimoerror(e)};
}

bool Creardirectorioprotegido(const std::string& ruta) {
  std::string sinbarra = ruta;
  while (sinbarra.size() > 1 && sinbarra.back() == '/') sinbarra.pop_back();
  if (sinbarra.empty() || sinbarra[0] != '/' || sistema::Crearcarpeta(sinbarra.c_str(), 0700) != 0) return false;
  // 0700 whatever the umask, and its name on the disk before anything is
  // put in it; otherwise it goes again and the failure is told.
  if (sistema::Cambiarmodo(sinbarra.c_str(), 0700) != 0 ||
      sistema::Sincronizarcarpeta(sinbarra.substr(0, std::max<std::size_t>(sinbarra.rfind('/'), 1)).c_str()) != 0) {
    const int e = errno;
    sistema::Borrarcarpeta(sinbarra.c_str());
    errno = e;
    return false;
  }
  return true;
}

std::u16string Textodecarpetanocreada(const std::string& ruta) {
  return u"Error al intentar crear el directorio\n" + Utf8aUtf16(ruta) +
         u"\nVerifique si tiene los permisos necesarios.";
}

void Verificararchivodeturno(std::int32_t turno) {
  std::string ruta = Directoriodedatos() + Archivosdelturno(turno).ordenacion;
  if (!Existe(ruta)) Creararchivoprotegido(ruta);
}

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
