#include "store/diario.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "durable/reemplazo.h"
#include "store/archivosdeturno.h"
#include "durable/es.h"
#include "store/escritura.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/registros.h"
#include "durable/sistema.h"

namespace tarvelo {
namespace {

constexpr std::string_view kFirma = "TVDIARIO";
constexpr std::uint32_t kVersion = 2;

// ---------------------------------------------------------------------------
// The journal's bytes: little-endian numbers, lengths before bytes, and a
// check sum of all of it at the end.

std::uint64_t Huella(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

template <class Entero>
void Poner(std::string& s, Entero v) {
  for (std::size_t i = 0; i < sizeof v; ++i) s += char((std::uint64_t(v) >> (8 * i)) & 0xFF);
}

void Ponerbytes(std::string& s, const void* datos, std::size_t n) {
  Poner(s, std::uint64_t(n));
  s.append(static_cast<const char*>(datos), n);
}

class Lector {
 public:
  explicit Lector(std::string_view b) : bytes(b) {}
  template <class Entero>
  bool Tomar(Entero& v) {
    if (bytes.size() - pos < sizeof v) return false;
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < sizeof v; ++i) u |= std::uint64_t(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    v = Entero(u);
    pos += sizeof v;
    return true;
  }
  // A length, then as many bytes: never more than there are.
  bool Tomarbytes(std::string_view& destino) {
    std::uint64_t n = 0;
    if (!Tomar(n) || n > bytes.size() - pos) return false;
    destino = bytes.substr(pos, std::size_t(n));
    pos += std::size_t(n);
    return true;
  }
  bool Fin() const { return pos == bytes.size(); }

 private:
  std::string_view bytes;
  std::size_t pos = 0;
};

std::vector<unsigned char> Vector(std::string_view s) { return {s.begin(), s.end()}; }

// ---------------------------------------------------------------------------
// The writes of a change, as bytes in memory: one rule for the writer, which
// checks a change against the files before it journals it, and for the
// start, which finds how much of it the files show.

using Bytes = std::vector<unsigned char>;

std::int64_t Tamanodespues(const Cambiodearchivo& c) {
  return c.vaciar ? 0 : std::max(c.tamanoanterior, c.posicion + std::int64_t(c.despues.size()));
}

// The file as the write found it, from the file as it left it: its bytes
// back, then its size.
bool Deshacerenmemoria(const Cambiodearchivo& c, Bytes& archivo) {
  if (std::int64_t(archivo.size()) != Tamanodespues(c)) return false;
  if (c.vaciar) {
    archivo = c.antes;
    return true;
  }
  if (!std::equal(c.despues.begin(), c.despues.end(), archivo.begin() + c.posicion)) return false;
  std::copy(c.antes.begin(), c.antes.end(), archivo.begin() + c.posicion);
  archivo.resize(std::size_t(c.tamanoanterior));
  return true;
}

// The write made over the file as it was just before it.
bool Hacerenmemoria(const Cambiodearchivo& c, Bytes& archivo) {
  if (std::int64_t(archivo.size()) != c.tamanoanterior) return false;
  if (!std::equal(c.antes.begin(), c.antes.end(), archivo.begin() + c.posicion)) return false;
  if (c.vaciar) {
    archivo.clear();
    return true;
  }
  archivo.resize(std::size_t(Tamanodespues(c)));
  std::copy(c.despues.begin(), c.despues.end(), archivo.begin() + c.posicion);
  return true;
}

// The files are exactly as the first h writes leave them: the made ones
// undone from the last back (each must be found as it left the file), which
// gives each file as the change found it, and from there every write in
// order finds the file as the writes before it left it.
bool Encaja(const Cambioderegistros& cambio, std::size_t h, const Bytes& profesores, const Bytes& asignaturas) {
  for (bool docentes : {true, false}) {
    Bytes archivo = docentes ? profesores : asignaturas;
    for (std::size_t k = h; k-- > 0;)
      if (cambio.escrituras[k].profesores == docentes && !Deshacerenmemoria(cambio.escrituras[k], archivo))
        return false;
    for (const Cambiodearchivo& c : cambio.escrituras)
      if (c.profesores == docentes && !Hacerenmemoria(c, archivo)) return false;
  }
  return true;
}

// A change whose writes can be told apart in the files: none writes what
// is there already, none covers bytes another write of its file covers, and
// a cut is the only write of its file. Then the files show at most one
// number of writes made.
bool Distinguible(const Cambioderegistros& cambio) {
  const auto& e = cambio.escrituras;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (!e[i].vaciar && Tamanodespues(e[i]) == e[i].tamanoanterior &&
        std::equal(e[i].antes.begin(), e[i].antes.end(), e[i].despues.begin()))
      return false;
    if (e[i].vaciar && e[i].antes.empty()) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (e[i].profesores != e[j].profesores) continue;
      if (e[i].vaciar || e[j].vaciar) return false;
      const std::int64_t fi = e[i].posicion + std::int64_t(e[i].despues.size());
      const std::int64_t fj = e[j].posicion + std::int64_t(e[j].despues.size());
      if (e[i].posicion < fj && e[j].posicion < fi) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// The files.

// Every byte from a position: 0, or the errno (EIO when the file ends first).
int Leerbytes(int fd, std::int64_t posicion, std::size_t cantidad, Bytes& destino) {
  destino.resize(cantidad);
  const ssize_t n = es::Leeren(fd, reinterpret_cast<char*>(destino.data()), cantidad, std::uint64_t(posicion));
  if (n < 0) return errno ? errno : EIO;
  return std::size_t(n) == cantidad ? 0 : EIO;
}

// A whole open file: 0, or the errno (ENOMEM for one larger than memory).
int Leerentero(int fd, Bytes& destino) {
  int error = 0;
  const std::int64_t tamano = es::Tamano(fd, error);
  if (tamano < 0) return error ? error : EIO;
  if (!Cabeenmemoria(std::uint64_t(tamano))) return ENOMEM;
  return Leerbytes(fd, 0, std::size_t(tamano), destino);
}

// The file cut to `tamano` bytes, flushed and checked. 0 or the errno.
int Cortar(int fd, std::int64_t tamano) {
  int error = 0;
  if (Tamanodedescriptor(fd, error) == tamano) return 0;
  if ((error = es::Truncar(fd, tamano)) || (error = es::Sincronizardatos(fd))) return error;
  if (Tamanodedescriptor(fd, error) != tamano) return error ? error : EIO;
  return 0;
}

int Hacer(int fd, const Cambiodearchivo& c) {
  if (c.vaciar) return Vaciarconfirmado(fd);
  return Escribirconfirmado(fd, c.posicion, c.despues.data(), c.despues.size());
}

// The file as it was before the write: its bytes back, then its size.
int Deshacer(int fd, const Cambiodearchivo& c) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(fd, error);
  if (tamano < 0) return error;
  if (!c.antes.empty()) {
    // Written where the file has bytes: a file cut shorter first gets its
    // length back (as zeros), so the write makes no hole.
    if (tamano < c.posicion && (error = Cortar(fd, c.posicion))) return error;
    if ((error = Escribirconfirmado(fd, c.posicion, c.antes.data(), c.antes.size()))) return error;
  }
  return Cortar(fd, c.tamanoanterior);
}

// The writes from `desde` back to the first undone, last first. True when all were.
bool Deshacerhasta(const Cambioderegistros& cambio, std::size_t desde,
                   int profesores, int asignaturas) {
  bool bien = true;
  for (std::size_t k = desde; k-- > 0;) {
    const Cambiodearchivo& c = cambio.escrituras[k];
    if (Deshacer(c.profesores ? profesores : asignaturas, c) != 0) bien = false;
  }
  return bien;
}

// A file of the data folder gone (never there is as good). 0 or the errno.
int Borrarsihay(const std::string& ruta) {
  if (sistema::Borrar(ruta.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

// The data folder's changes of names on the disk. 0 or the errno.
int Sincronizardatos(const std::string& carpeta) {
  return sistema::Sincronizarcarpeta(carpeta.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Huellaordenacion Huelladeordenacion(const std::string& ruta, int& error) {
  Huellaordenacion h;
  error = 0;
  struct stat st;
  if (lstat(ruta.c_str(), &st) != 0) {
    if (errno != ENOENT) error = errno;
    return h;
  }
  h.hay = true;
  es::Descriptor fd(es::Abrirarchivoregular(ruta, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Abierto() || fstat(fd.fd, &st) != 0 || !Cabeenmemoria(std::uint64_t(st.st_size))) {
    error = errno ? errno : EIO;
    return h;
  }
  std::string bytes(std::size_t(st.st_size), '\0');
  if (es::Leer(fd.fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
    error = errno ? errno : EIO;
    return h;
  }
  h.tamano = bytes.size();
  h.suma = Huella(bytes);
  return h;
}

namespace {

// The journal gone and its folder synced: the end of the change. 0 or the errno.
int Quitardiario(const std::string& carpeta) {
  if (int e = Borrarsihay(carpeta + kArchivodiario)) return e;
  return Sincronizardatos(carpeta);
}

// The rest of a change once its writes are all in: the timetable it voided
// (only the one it found: a later one is a generation run's, made once the
// change was whole), the tree, then, once both are on the disk, the journal.
void Completar(const std::string& carpeta, const Cambioderegistros& cambio, int& errorordenacion,
               int& errorindice, int& errordiario) {
  const std::string ordenacion = carpeta + Archivosdelturno(cambio.turno).ordenacion;
  if (cambio.descartarordenacion) {
    int error = 0;
    const Huellaordenacion ahora = Huelladeordenacion(ordenacion, error);
    if (ahora.hay && (error || ahora == cambio.ordenacion)) errorordenacion = Borrarsihay(ordenacion);
  }
  if (cambio.indice)
    errorindice = Reemplazararchivo(carpeta + kArchivoindice, cambio.indice->data(), cambio.indice->size());
  // A journal removed while the timetable's removal was not yet on the disk
  // could leave, after a power cut, the new records with the old timetable.
  if (int e = Sincronizardatos(carpeta)) {
    errordiario = e;
    return;
  }
  errordiario = Quitardiario(carpeta);
}

// A journal that cannot be ours is kept under a name of its own, never
// deleted: the first free ".tarvelo-diario-dañado-N". 0 or the errno.
int Apartardiario(const std::string& carpeta, std::string& apartado) {
  for (int n = 1; n < 1000; ++n) {
    apartado = carpeta + kPrefijodiarioapartado + std::to_string(n);
    if (sistema::Renombrarsinreemplazar((carpeta + kArchivodiario).c_str(), apartado.c_str()) == 0)
      return Sincronizardatos(carpeta);
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without that rename: only a name nothing holds.
      struct stat st;
      if (lstat(apartado.c_str(), &st) == 0) continue;
      if (sistema::Renombrar((carpeta + kArchivodiario).c_str(), apartado.c_str()) == 0)
        return Sincronizardatos(carpeta);
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

std::optional<std::size_t> Escriturashechas(const Cambioderegistros& cambio, const Bytes& profesores,
                                            const Bytes& asignaturas) {
  for (std::size_t h = cambio.escrituras.size() + 1; h-- > 0;)
    if (Encaja(cambio, h, profesores, asignaturas)) return h;
  return std::nullopt;
}

int Prepararescritura(int archivo, bool profesores, std::int64_t posicion,
                      const void* bytes, std::size_t cantidad, Cambiodearchivo& escritura) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  if (posicion < 0 || posicion > tamano || cantidad == 0) return EINVAL;
  Cambiodearchivo c;
  c.profesores = profesores;
  c.posicion = posicion;
  c.tamanoanterior = tamano;
  if ((error = Leerbytes(archivo, posicion,
                         std::size_t(std::min<std::int64_t>(tamano - posicion, std::int64_t(cantidad))), c.antes)))
    return error;
  const auto* b = static_cast<const unsigned char*>(bytes);
  c.despues.assign(b, b + cantidad);
  escritura = std::move(c);
  return 0;
}

int Prepararvaciado(int archivo, bool profesores, Cambiodearchivo& escritura) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  if (!Cabeenmemoria(std::uint64_t(tamano))) return ENOMEM;
  Cambiodearchivo c;
  c.profesores = profesores;
  c.vaciar = true;
  c.tamanoanterior = tamano;
  if ((error = Leerbytes(archivo, 0, std::size_t(tamano), c.antes))) return error;
  escritura = std::move(c);
  return 0;
}

int Aplicarescritura(int archivo, const Cambiodearchivo& escritura) {
  return Hacer(archivo, escritura);
}

std::string Codificarcambio(const Cambioderegistros& cambio) {
  std::string s(kFirma);
  Poner(s, kVersion);
  Poner(s, cambio.turno);
  Poner(s, std::uint8_t(cambio.descartarordenacion));
  Poner(s, std::uint8_t(cambio.indice.has_value()));
  Poner(s, std::uint8_t(cambio.ordenacion.hay));
  Poner(s, cambio.ordenacion.tamano);
  Poner(s, cambio.ordenacion.suma);
  Poner(s, std::uint32_t(cambio.escrituras.size()));
  for (const Cambiodearchivo& c : cambio.escrituras) {
    Poner(s, std::uint8_t(c.profesores));
    Poner(s, std::uint8_t(c.vaciar));
    Poner(s, c.posicion);
    Poner(s, c.tamanoanterior);
    Ponerbytes(s, c.antes.data(), c.antes.size());
    Ponerbytes(s, c.despues.data(), c.despues.size());
  }
  if (cambio.indice) Ponerbytes(s, cambio.indice->data(), cambio.indice->size());
  Poner(s, Huella(s));
  return s;
}

std::optional<Cambioderegistros> Decodificarcambio(std::string_view bytes) {
  if (bytes.size() < kFirma.size() + 8 || bytes.substr(0, kFirma.size()) != kFirma) return std::nullopt;
  const std::string_view cuerpo = bytes.substr(0, bytes.size() - 8);
  Lector cola(bytes.substr(cuerpo.size()));
  std::uint64_t huella = 0;
  if (!cola.Tomar(huella) || huella != Huella(cuerpo)) return std::nullopt;
  Lector l(cuerpo.substr(kFirma.size()));
  Cambioderegistros c;
  std::uint32_t version = 0, cantidad = 0;
  std::uint8_t descartar = 0, conindice = 0, hay = 0;
  if (!l.Tomar(version) || version != kVersion || !l.Tomar(c.turno) || c.turno < 1 || c.turno > 3 ||
      !l.Tomar(descartar) || descartar > 1 || !l.Tomar(conindice) || conindice > 1 || !l.Tomar(hay) || hay > 1 ||
      !l.Tomar(c.ordenacion.tamano) || !l.Tomar(c.ordenacion.suma) || !l.Tomar(cantidad))
    return std::nullopt;
  c.descartarordenacion = descartar;
  c.ordenacion.hay = hay;
  for (std::uint32_t k = 0; k < cantidad; ++k) {
    Cambiodearchivo e;
    std::uint8_t profesores = 2, vaciar = 2;
    std::string_view antes, despues;
    if (!l.Tomar(profesores) || profesores > 1 || !l.Tomar(vaciar) || vaciar > 1 || !l.Tomar(e.posicion) ||
        !l.Tomar(e.tamanoanterior) || !l.Tomarbytes(antes) || !l.Tomarbytes(despues))
      return std::nullopt;
    e.profesores = profesores;
    e.vaciar = vaciar;
    // Only what a change of ours writes: a write within the file or at its
    // end (never a hole), covering exactly the bytes the file had there; a
    // cut takes the whole file.
    if (e.posicion < 0 || e.tamanoanterior < 0 || e.posicion > e.tamanoanterior) return std::nullopt;
    if (e.vaciar ? (e.posicion != 0 || !despues.empty() || std::int64_t(antes.size()) != e.tamanoanterior)
                 : (despues.empty() ||
                    std::int64_t(antes.size()) !=
                        std::min(e.tamanoanterior - e.posicion, std::int64_t(despues.size()))))
      return std::nullopt;
    e.antes = Vector(antes);
    e.despues = Vector(despues);
    c.escrituras.push_back(std::move(e));
  }
  if (conindice) {
    std::string_view indice;
    if (!l.Tomarbytes(indice)) return std::nullopt;
    c.indice = std::string(indice);
  }
  if (!l.Fin() || !Distinguible(c)) return std::nullopt;
  return c;
}

Resultadodecambio Hacercambio(const std::string& carpeta, Cambioderegistros cambio, int archivoprofesores,
                              int archivoasignaturas) {
  Resultadodecambio r;
  r.fallida = cambio.escrituras.size();
  // A write of what is there already changes nothing, and would make the
  // files look both before and after it: it is left out. `origen` keeps
  // each write's place in the change as given, for `fallida`.
  std::vector<std::size_t> origen;
  {
    std::vector<Cambiodearchivo> utiles;
    for (std::size_t k = 0; k < cambio.escrituras.size(); ++k) {
      Cambiodearchivo& c = cambio.escrituras[k];
      const bool nula = c.vaciar ? c.antes.empty()
                                 : Tamanodespues(c) == c.tamanoanterior &&
                                       std::equal(c.antes.begin(), c.antes.end(), c.despues.begin());
      if (nula) continue;
      origen.push_back(k);
      utiles.push_back(std::move(c));
    }
    cambio.escrituras = std::move(utiles);
  }
  // The change must fit the files as they are, write after write, and each
  // write must show in them: else no start could tell how far it went.
  {
    Bytes profesores, asignaturas;
    for (const Cambiodearchivo& c : cambio.escrituras) {
      const int fd = c.profesores ? archivoprofesores : archivoasignaturas;
      Bytes& bytes = c.profesores ? profesores : asignaturas;
      if (fd < 0) r.error = EBADF;
      else if (bytes.empty()) r.error = Leerentero(fd, bytes);
      if (r.error) return r;
    }
    if (!Distinguible(cambio) || !Encaja(cambio, 0, profesores, asignaturas)) {
      r.error = EINVAL;
      return r;
    }
  }
  const std::string ordenacion = carpeta + Archivosdelturno(cambio.turno).ordenacion;
  if (cambio.descartarordenacion) {
    int error = 0;
    cambio.ordenacion = Huelladeordenacion(ordenacion, error);
  }
  const std::string diario = Codificarcambio(cambio);
  bool enlugar = false;
  if ((r.error = Reemplazararchivo(carpeta + kArchivodiario, diario.data(), diario.size(), &enlugar))) {
    // In place but not known to be on the disk: no write has been made, so
    // the journal says nothing a start would act on; it goes all the same.
    if (enlugar) Quitardiario(carpeta);
    return r;
  }
  for (std::size_t k = 0; k < cambio.escrituras.size(); ++k) {
    const Cambiodearchivo& c = cambio.escrituras[k];
    if ((r.error = Hacer(c.profesores ? archivoprofesores : archivoasignaturas, c))) {
      // The failed write put its own bytes back; the ones before it go back
      // too, and the change never happened.
      r.fallida = origen[k];
      r.amedias = !Deshacerhasta(cambio, k, archivoprofesores, archivoasignaturas);
      // Part of it stays: the journal stays too, and the next start ends it.
      if (!r.amedias) r.errordiario = Quitardiario(carpeta);
      return r;
    }
  }
  Completar(carpeta, cambio, r.errorordenacion, r.errorindice, r.errordiario);
  return r;
}

Resultadodependiente Terminarcambiopendiente(const std::string& carpeta) {
  Resultadodependiente r;
  const std::string ruta = carpeta + kArchivodiario;
  const auto fallar = [&r](int error, bool sinleer = false) {
    r.estado = Pendiente::fallido;
    r.error = error ? error : EIO;
    r.sinleer = sinleer;
    return r;
  };
  // Damaged, or not a regular file: it may be all that holds some bytes of
  // the records, so it is kept aside; the change it was may be in the files
  // in part, so no timetable made before it can be trusted.
  const auto apartar = [&] {
    if (int e = Apartardiario(carpeta, r.apartado)) {
      r.apartado.clear();
      return fallar(e);
    }
    r.estado = Pendiente::danado;
    for (std::int32_t turno = 1; turno <= 3; ++turno) {
      const std::string ordenacion = carpeta + Archivosdelturno(turno).ordenacion;
      if (int e = Borrarsihay(ordenacion); e && !r.errorordenacion) {
        r.errorordenacion = e;
        r.ordenacion = ordenacion;
      }
    }
    if (int e = Sincronizardatos(carpeta); e && !r.errorordenacion) r.errorordenacion = e;
    return r;
  };
  struct stat st;
  if (lstat(ruta.c_str(), &st) != 0) return errno == ENOENT ? r : fallar(errno, true);
  if (!S_ISREG(st.st_mode)) return apartar();
  std::string bytes;
  {
    int error = 0;
    const int fd = es::Abrirdatos(ruta, false, error);
    if (fd < 0) return error == EISDIR || error == EINVAL ? apartar() : fallar(error, true);
    Bytes leidos;
    error = Leerentero(fd, leidos);
    sistema::Cerrar(fd);
    // Larger than memory is no journal of ours; a read that fails is a disk's.
    if (error == ENOMEM) return apartar();
    if (error) return fallar(error, true);
    bytes.assign(leidos.begin(), leidos.end());
  }
  const std::optional<Cambioderegistros> cambio = Decodificarcambio(bytes);
  if (!cambio) return apartar();
  r.turno = cambio->turno;
  const auto dejar = [&](Pendiente estado, int error) {
    r.estado = estado;
    r.error = error;
    r.errordiario = Quitardiario(carpeta);
    return r;
  };

  // The shift's two files, opened as the main window opens them, and read whole.
  const Archivosdeturno& nombres = Archivosdelturno(cambio->turno);
  struct Abierto {
    int fd = -1;
    Bytes bytes;
    ~Abierto() {
      if (fd >= 0) sistema::Cerrar(fd);
    }
  } profesores{-1, {}}, asignaturas{-1, {}};
  for (Abierto* a : {&profesores, &asignaturas}) {
    const bool docentes = a == &profesores;
    const bool usado = std::any_of(cambio->escrituras.begin(), cambio->escrituras.end(),
                                   [docentes](const Cambiodearchivo& c) { return c.profesores == docentes; });
    if (!usado) continue;
    int error = 0;
    a->fd = es::Abrirdatos(carpeta + (docentes ? nombres.profesores : nombres.asignaturas), true, error);
    // A file no change of ours ever removes: the journal is not about these files.
    if (a->fd < 0) return error == ENOENT ? dejar(Pendiente::ajeno, 0) : fallar(error, true);
    if ((error = Leerentero(a->fd, a->bytes))) return fallar(error, true);
  }

  const std::optional<std::size_t> hechas = Escriturashechas(*cambio, profesores.bytes, asignaturas.bytes);
  if (!hechas) return dejar(Pendiente::ajeno, 0);
  // Nothing of it reached the files: it never happened (or was undone whole
  // by the run that made it), and nothing is written.
  if (*hechas == 0 && !cambio->escrituras.empty()) return dejar(Pendiente::sinhacer, 0);
  for (std::size_t k = *hechas; k < cambio->escrituras.size(); ++k) {
    const Cambiodearchivo& c = cambio->escrituras[k];
    if (int error = Hacer(c.profesores ? profesores.fd : asignaturas.fd, c)) {
      if (!Deshacerhasta(*cambio, k, profesores.fd, asignaturas.fd)) return fallar(error);
      return dejar(Pendiente::deshecho, error);
    }
  }
  r.estado = Pendiente::terminado;
  Completar(carpeta, *cambio, r.errorordenacion, r.errorindice, r.errordiario);
  if (r.errorordenacion) r.ordenacion = carpeta + nombres.ordenacion;
  return r;
}

}  // namespace tarvelo
