#include "durable/reemplazo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <vector>

#include "durable/acl.h"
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

// The folder as the user knows it: no "/" at its end, unless it is the root.
std::string Carpetavisible(const std::string& ruta) {
  std::string c = Carpetade(ruta);
  if (c.size() > 1) c.pop_back();
  return c;
}

// What a file system answers for a mode, a group or an ACL it keeps not, or
// not from this user: a FAT stick (no one owns its files, their modes are
// the mount's: EPERM), a file system without ACLs (EOPNOTSUPP), one in user
// space that has no call to change a mode (ENOSYS), a file he does not own
// there.
bool Nolaguarda(int e) { return e == EPERM || e == EOPNOTSUPP || e == ENOSYS; }

}  // namespace

std::string Nombretemporal(std::string_view nombre, std::string_view sufijo, std::size_t maximo) {
  // A UTF-8 character's second to fourth bytes are 10xxxxxx.
  const auto seguida = [&](std::size_t i) { return (static_cast<unsigned char>(nombre[i]) & 0xC0) == 0x80; };
  const std::size_t fijo = 2 + sufijo.size();  // the two dots and the suffix
  std::size_t largo = nombre.size();
  if (!nombre.empty() && fijo + largo > maximo) {
    largo = maximo > fijo ? maximo - fijo : 0;
    // Back to the start of the character cut, at most three bytes back; a
    // name whose bytes are no UTF-8 there (a set's name in ISO-8859-1) is
    // cut where it falls.
    std::size_t corte = largo;
    for (int i = 0; i < 3 && corte > 0 && seguida(corte); ++i) --corte;
    if (!seguida(corte)) largo = corte;
    // Not even the first character fits: it is kept whole all the same, and
    // the folder refuses the name.
    if (largo == 0) {
      largo = 1;
      while (largo < nombre.size() && largo < 4 && seguida(largo)) ++largo;
    }
  }
  return "." + std::string(nombre.substr(0, largo)) + "." + std::string(sufijo);
}

std::size_t Largomaximodenombre(const std::string& carpeta) {
  constexpr std::size_t kComun = 255;
  // No answer (a failure, or no limit) is no limit to trust: 255, which is
  // what every Linux file system takes.
  const long n = sistema::Largodenombre(carpeta.c_str());
  if (n <= 0) return kComun;
  return std::min(std::size_t(n), kComun);
}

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

Resultadodereemplazo Reemplazoatomico::Resultado(bool hecho) const {
  return {hecho ? 0 : error, enlugar, rechazo, carpetaquerechaza, propietarioquerechaza};
}

void Reemplazoatomico::Rechazarporcarpeta(Rechazo r) {
  rechazo = r;
  carpetaquerechaza = Carpetavisible(destino);
}

Reemplazoatomico::~Reemplazoatomico() { Descartar(); }

bool Reemplazoatomico::Crearconnombre() {
  temporal = Carpetade(destino) +
             Nombretemporal(Nombrede(destino), kSufijotemporal, Largomaximodenombre(Carpetade(destino)));
  fd = sistema::Crearunico(temporal.data(), O_CLOEXEC);  // created exclusively
  if (fd < 0) {
    error = errno;
    temporal.clear();
    if (error == EACCES && permisos == Permisos::Delusuario)
      Rechazarporcarpeta(existia ? Rechazo::carpetasinreemplazo : Rechazo::carpetasinnuevos);
    return false;
  }
  // The umask may have taken the owner's bits, and the file could not be
  // opened again for the next replace. A file of the user's gets its mode
  // once it is whole; one where the file system keeps no mode has none to
  // fix.
  if (sistema::Cambiarmodoabierto(fd, 0600) != 0 && !(permisos == Permisos::Delusuario && Nolaguarda(errno))) {
    error = errno;
    Descartar();
    return false;
  }
  return true;
}

int Reemplazoatomico::Leeranterior() {
  // The file as it is now, opened only to be looked at: for reading, or for
  // writing where he may write it but not read it (an open changes nothing
  // in it); never through a link, never waiting on what is no regular file.
  constexpr int kComo = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int f = sistema::Abrir(destino.c_str(), O_RDONLY | kComo);
  if (f < 0 && errno == EACCES) f = sistema::Abrir(destino.c_str(), O_WRONLY | kComo);
  if (f < 0) {
    // Gone since it was looked at: the save makes it anew.
    if (errno == ENOENT) existia = false;
    return errno == ENOENT ? 0 : errno;
  }
  es::Descriptor archivo(f);
  struct stat st;
  if (sistema::Estado(f, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) {
    rechazo = Rechazo::noesarchivo;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  // Set-id and sticky bits are not carried over: a page or a set is no program.
  modo = st.st_mode & 0777;
  propietario = st.st_uid;
  grupo = st.st_gid;
  std::string b(kMaximodeatributo, '\0');
  const ssize_t n = sistema::Leeratributo(f, kAtributodeacl, b.data(), b.size());
  if (n >= 0) {
    b.resize(std::size_t(n));
    acl = std::move(b);
  } else if (errno == ENODATA) {
    acl = std::string();
  } else if (errno != EOPNOTSUPP) {
    return errno;
  }
  return Leeratributos(f);
}

int Reemplazoatomico::Leeratributos(int archivo) {
  // The user's own attributes, as cp keeps them: the ACL is read apart, and
  // the system's and the security modules' are not the user's to carry.
  constexpr std::string_view kDelusuario = "user.";
  std::string nombres(kMaximodeatributo, '\0');
  const ssize_t n = sistema::Listaratributos(archivo, nombres.data(), nombres.size());
  if (n < 0) return errno == EOPNOTSUPP ? 0 : errno;
  nombres.resize(std::size_t(n));
  std::string valor(kMaximodeatributo, '\0');
  for (std::size_t i = 0; i < nombres.size();) {
    std::size_t fin = nombres.find('\0', i);
    if (fin == std::string::npos) fin = nombres.size();
    const std::string nombre = nombres.substr(i, fin - i);
    i = fin + 1;
    if (!nombre.starts_with(kDelusuario)) continue;
    const ssize_t v = sistema::Leeratributo(archivo, nombre.c_str(), valor.data(), valor.size());
    // Removed since it was listed: there is nothing to keep.
    if (v < 0 && errno == ENODATA) continue;
    if (v < 0) return errno;
    atributos.emplace_back(nombre, valor.substr(0, std::size_t(v)));
  }
  return 0;
}

void Reemplazoatomico::Abrirdelusuario() {
  Destino d;
  if (int e = Buscardestino(destino, d)) {
    error = e;
    if (e == EISDIR || e == EINVAL) rechazo = Rechazo::noesarchivo;
    if (e == ENOENT && !d.sincarpeta.empty()) {
      rechazo = Rechazo::sincarpeta;
      carpetaquerechaza = d.sincarpeta;
    }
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
    // Its mode, owner, group and ACL, all from the file itself.
    if (int e = Leeranterior()) {
      error = e;
      return;
    }
  }
  // Made as open(..., 0666) makes a file there, with no name: no one sees it
  // before it is whole, and a process killed meanwhile leaves nothing.
  fd = sistema::Abrir(Carpetade(destino).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    sinnombre = true;
  } else if (errno != EOPNOTSUPP && errno != EISDIR) {
    // Not a file system that makes no file without a name (EOPNOTSUPP;
    // EISDIR from a kernel that does not know the flag).
    error = errno;
    if (error == EACCES) Rechazarporcarpeta(existia ? Rechazo::carpetasinreemplazo : Rechazo::carpetasinnuevos);
    return;
  } else if (!Crearconnombre()) {
    return;
  }
  // Whose the file is decides the save before a byte is written.
  if (int e = existia ? Darpropietario() : 0) {
    error = e;
    Descartar();
  }
}

int Reemplazoatomico::Darpropietario() {
  // The new file is the saver's, and the old one may be another user's
  // that he may write. A file system that gives every file the same owner
  // (a FAT stick, mounted for one user) already gave it the old one's.
  struct stat st;
  if (sistema::Estado(fd, &st) != 0) return errno;
  if (st.st_uid == propietario || sistema::Cambiarpropietario(fd, propietario) == 0) return 0;
  const int e = errno;
  if (!Nolaguarda(e)) return e;
  // Only root may give a file away. Put in its place, the new file would
  // take the old one from its owner, who might not even read it then; in a
  // sticky folder the rename would be refused as well, and that is told.
  if (Porcarpetaprotegida()) {
    Rechazarporcarpeta(Rechazo::carpetaprotegida);
  } else {
    rechazo = Rechazo::deotrousuario;
    propietarioquerechaza = Nombredeusuario(propietario);
  }
  return e;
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
  if (!existia) {
    // A new file made without a name has the mode its folder gives it already.
    if (sinnombre) return 0;
    mode_t m = 0;
    if (int e = Mododelusuario(destino, m)) return e;
    return Darbits(m);
  }
  // The old file's group, where the user may give it: a refusal (a group he
  // is not in) leaves the one the folder gave, as an editor's save does.
  struct stat st;
  if (sistema::Estado(fd, &st) != 0) return errno;
  if (st.st_gid != grupo && sistema::Cambiargrupo(fd, grupo) != 0 && !Nolaguarda(errno)) return errno;
  // After the group: a change of group may take bits a mode gave, and the
  // ACL's group entry is the file's group. The ACL carries the mode with it:
  // its mask is the group bits the mode shows, which given as a mode alone
  // would open the file to the whole group.
  if (acl && !acl->empty()) {
    if (sistema::Poneratributo(fd, kAtributodeacl, acl->data(), acl->size()) == 0) return 0;
    if (!Nolaguarda(errno)) return errno;
    return Darbits(Modosinacl(modo, *acl));
  }
  if (int e = Darbits(modo)) return e;
  return acl ? Quitaraclheredada() : 0;
}

int Reemplazoatomico::Daratributos() {
  for (const auto& [nombre, valor] : atributos) {
    if (sistema::Poneratributo(fd, nombre.c_str(), valor.data(), valor.size()) == 0) continue;
    // A file system that keeps none, as a copy made there by cp would find.
    return errno == EOPNOTSUPP ? 0 : errno;
  }
  return 0;
}

int Reemplazoatomico::Darbits(mode_t m) {
  return sistema::Cambiarmodoabierto(fd, m) != 0 && !Nolaguarda(errno) ? errno : 0;
}

int Reemplazoatomico::Quitaraclheredada() {
  // The old file had no ACL; the new one has, when the folder has a default
  // ACL: the users and groups it names would see a file they could not see.
  std::string b(kMaximodeatributo, '\0');
  if (sistema::Leeratributo(fd, kAtributodeacl, b.data(), b.size()) < 0)
    return errno == ENODATA || Nolaguarda(errno) ? 0 : errno;
  const std::string minima = Aclminima(modo);
  if (sistema::Poneratributo(fd, kAtributodeacl, minima.data(), minima.size()) != 0 && !Nolaguarda(errno))
    return errno;
  return 0;
}

bool Reemplazoatomico::Darnombre() {
  // Linked under a new name beside the file, chosen again while one is taken.
  const std::size_t maximo = Largomaximodenombre(Carpetade(destino));
  for (int intento = 0; intento < 100; ++intento) {
    const std::string nombre = Carpetade(destino) + Nombretemporal(Nombrede(destino), Sufijoalazar(), maximo);
    if (sistema::Enlazardescriptor(fd, nombre.c_str()) == 0) {
      temporal = nombre;
      return true;
    }
    if (errno != EEXIST) {
      error = errno;
      if (error == EACCES) Rechazarporcarpeta(existia ? Rechazo::carpetasinreemplazo : Rechazo::carpetasinnuevos);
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
  if (!e) e = Daratributos();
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
    if ((error == EPERM || error == EACCES) && Porcarpetaprotegida()) Rechazarporcarpeta(Rechazo::carpetaprotegida);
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

bool Reemplazoatomico::Porcarpetaprotegida() const {
  // A sticky folder lets a file be removed or replaced only by its owner,
  // the folder's, or one with the power to (root): the refusal is the
  // folder's when the file and the folder are another's. Anything else (a
  // file made immutable) keeps the system's own words.
  if (permisos != Permisos::Delusuario || !existia) return false;
  struct stat st;
  if (sistema::Mirarsiguiendo(Carpetade(destino).c_str(), &st) != 0) return false;
  const uid_t usuario = geteuid();
  return (st.st_mode & S_ISVTX) && st.st_uid != usuario && propietario != usuario;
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
  return r.Resultado(hecho);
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
