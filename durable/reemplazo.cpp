#include "durable/reemplazo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <vector>

#include "durable/carpetas.h"
#include "durable/destino.h"
#include "durable/es.h"
#include "durable/mododelusuario.h"
#include "durable/sistema.h"

namespace tarvelo {
namespace {

// What mkostemp replaces with letters and digits.
constexpr std::string_view kSufijotemporal = "XXXXXX";

std::string Carpetade(const std::string& ruta) { return ruta.substr(0, ruta.rfind('/') + 1); }
std::string Nombrede(const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); }

// Six letters or digits, as mkostemp would choose them: drawn anew from the
// system each time, never from a generator a forked process would share.
std::string Sufijoalazar() {
  static constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device azar;
  std::uint64_t x = (std::uint64_t(azar()) << 32) ^ azar();
  std::string r(kSufijotemporal.size(), 'X');
  for (char& c : r) {
    c = kLetras[x % (sizeof kLetras - 1)];
    x /= sizeof kLetras - 1;
  }
  return r;
}

// The name of a new file beside `destino`, its suffix still to be chosen.
std::string Nombretemporal(const std::string& destino, std::string_view sufijo) {
  return Carpetade(destino) + "." + Nombrede(destino) + "." + std::string(sufijo);
}

}  // namespace

Reemplazoatomico::Reemplazoatomico(std::string destino_, Permisos permisos_)
    : destino(std::move(destino_)), permisos(permisos_) {
  size_t barra = destino.rfind('/');
  if (destino.empty() || destino[0] != '/' || barra + 1 == destino.size()) {
    error = ENOENT;
    return;
  }
  if (permisos == Permisos::Delusuario) Abrirdelusuario();
  else Crearconnombre();
}

Reemplazoatomico::~Reemplazoatomico() { Descartar(); }

bool Reemplazoatomico::Crearconnombre() {
  temporal = Nombretemporal(destino, kSufijotemporal);
  fd = sistema::Crearunico(temporal.data(), O_CLOEXEC);  // created exclusively
  if (fd < 0) {
    error = errno;
    temporal.clear();
    return false;
  }
  // The umask may have taken the owner's bits, and the file could not be
  // opened again for the next replace.
  if (sistema::Cambiarmodoabierto(fd, 0600) != 0) {
    error = errno;
    Descartar();
    return false;
  }
  return true;
}

void Reemplazoatomico::Abrirdelusuario() {
  Destino d;
  if (int e = Buscardestino(destino, d)) {
    error = e;
    if (e == EISDIR || e == EINVAL) rechazo = Rechazo::noesarchivo;
    return;
  }
  destino = d.ruta;
  if (d.existe) {
    if (!Puedeescribir(d)) {
      error = EACCES;
      rechazo = Rechazo::sololectura;
      return;
    }
    existia = true;
    // Set-id and sticky bits are not carried over: a page or a set is no program.
    modo = d.modo & 0777;
    grupo = d.grupo;
  }
  // Made as open(..., 0666) makes a file there, with no name: no one sees it
  // before it is whole, and a process killed meanwhile leaves nothing.
  fd = sistema::Abrir(Carpetade(destino).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    sinnombre = true;
    return;
  }
  // A file system that makes no file without a name (EOPNOTSUPP; EISDIR
  // from a kernel that does not know the flag).
  if (errno != EOPNOTSUPP && errno != EISDIR) {
    error = errno;
    return;
  }
  Crearconnombre();
}

void Reemplazoatomico::Descartar() {
  if (fd >= 0) sistema::Cerrar(fd);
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

int Reemplazoatomico::Darmodo() {
  if (permisos != Permisos::Delusuario) return 0;
  // The old file's group, where the user may give it: a refusal (a group he
  // is not in) leaves the one the folder gave, as an editor's save does.
  if (existia) {
    struct stat st;
    if (sistema::Estado(fd, &st) != 0) return errno;
    if (st.st_gid != grupo && sistema::Cambiargrupo(fd, grupo) != 0 && errno != EPERM) return errno;
  }
  // After the group: a change of group may take bits a mode gave. A new file
  // made without a name has the mode its folder gives it already.
  if (!existia && sinnombre) return 0;
  mode_t m = modo;
  if (!existia)
    if (int e = Mododelusuario(destino, m)) return e;
  return sistema::Cambiarmodoabierto(fd, m) != 0 ? errno : 0;
}

bool Reemplazoatomico::Darnombre() {
  // Linked under a new name beside the file, chosen again while one is taken.
  for (int intento = 0; intento < 100; ++intento) {
    const std::string nombre = Nombretemporal(destino, Sufijoalazar());
    if (sistema::Enlazardescriptor(fd, nombre.c_str()) == 0) {
      temporal = nombre;
      return true;
    }
    if (errno != EEXIST) {
      error = errno;
      return false;
    }
  }
  error = EEXIST;
  return false;
}

bool Reemplazoatomico::Confirmar() {
  if (fd < 0) {
    if (!error) error = EBADF;
    return false;
  }
  int e = Darmodo();
  if (!e && sistema::Sincronizardatos(fd) != 0) e = errno;
  if (!e && sinnombre && !Darnombre()) e = error;
  if (sistema::Cerrar(fd) != 0 && !e) e = errno;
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
  if (sistema::Sincronizarcarpeta(Carpetade(destino).c_str()) != 0) {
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

Resultadodereemplazo Reemplazararchivodelusuario(const std::string& ruta, const void* datos, std::size_t cantidad) {
  Reemplazoatomico r(ruta, Permisos::Delusuario);
  const bool hecho = r.Escribir(datos, cantidad) && r.Confirmar();
  return {hecho ? 0 : r.Error(), r.Enlugar(), r.Rechazado()};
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
  std::vector<std::string> nombres;
  try {
    nombres = Nombresdecarpeta(carpeta);
  } catch (const Fallodesistema&) {
    return 0;
  }
  int borrados = 0;
  for (const std::string& n : nombres) {
    if (!Esnombretemporal(n)) continue;
    const std::string ruta = carpeta + n;
    struct stat st;
    if (sistema::Mirar(ruta.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    if (sistema::Borrar(ruta.c_str()) == 0) ++borrados;
  }
  return borrados;
}

}  // namespace tarvelo
