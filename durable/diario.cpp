#include "durable/diario.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <new>

#include "durable/es.h"
#include "durable/identidad.h"
#include "durable/mirada.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"

namespace tarvelo {
namespace {

constexpr std::string_view kFirma = "TVDIARIO";
// 4: the identity of the working set first (durable/identidad.h). Version
// 3, which had none, is not read: whose set its change was cannot be told.
constexpr std::uint32_t kVersion = 4;
// No identity of ours is longer.
constexpr std::size_t kLargodeidentidad = 64;
// The commit record: this tag and a check sum of the whole change before it.
constexpr std::string_view kConfirmacion = "TVHECHO!";
constexpr std::size_t kLargodeconfirmacion = kConfirmacion.size() + 8;
// No position or size of ours comes near this: a larger one is not ours,
// and every sum below stays far from overflowing.
constexpr std::int64_t kMaximo = std::int64_t(1) << 56;

using Bytes = std::vector<unsigned char>;

// ---------------------------------------------------------------------------
// The journal's bytes: little-endian numbers, lengths before bytes, a check
// sum of all of it at the end of the change.

std::uint64_t Suma(std::string_view bytes) {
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

void Ponertexto(std::string& s, const std::string& t) { Ponerbytes(s, t.data(), t.size()); }

class Lector {
 public:
  explicit Lector(std::string_view b) : bytes(b) {}
  // Unsigned numbers only: a signed one is read as unsigned and checked
  // against its bounds before it is converted.
  template <class Entero>
  bool Tomar(Entero& v) {
    static_assert(std::is_unsigned_v<Entero>);
    if (bytes.size() - pos < sizeof v) return false;
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < sizeof v; ++i) u |= std::uint64_t(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    v = Entero(u);
    pos += sizeof v;
    return true;
  }
  bool Tomarposicion(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!Tomar(u) || u > std::uint64_t(kMaximo)) return false;
    v = std::int64_t(u);
    return true;
  }
  bool Tomarsino(bool& v) {
    std::uint8_t u = 2;
    if (!Tomar(u) || u > 1) return false;
    v = u == 1;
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
  std::size_t Posicion() const { return pos; }

 private:
  std::string_view bytes;
  std::size_t pos = 0;
};

// A name the journal may carry: one entry of the folder, never the journal
// itself.
bool Nombredeldiario(std::string_view n) { return es::Esnombresimple(n) && n != kArchivodiario; }

std::int64_t Tamanodespues(const Escrituraenlugar& c) {
  return c.vaciar ? 0 : std::max(c.tamanoanterior, c.posicion + std::int64_t(c.despues.size()));
}

// Only what a change of ours writes: a write within the file or at its end
// (never a hole), covering exactly the bytes the file had there; a cut
// takes the whole file.
bool Escrituravalida(const Escrituraenlugar& e) {
  if (!Nombredeldiario(e.archivo) || e.posicion < 0 || e.tamanoanterior < 0 || e.posicion > e.tamanoanterior ||
      e.tamanoanterior > kMaximo || std::int64_t(e.despues.size()) > kMaximo)
    return false;
  if (e.vaciar) return e.posicion == 0 && e.despues.empty() && std::int64_t(e.antes.size()) == e.tamanoanterior;
  return !e.despues.empty() &&
         std::int64_t(e.antes.size()) == std::min(e.tamanoanterior - e.posicion, std::int64_t(e.despues.size()));
}

// Each write of a file over the size the writes before it left (the first
// over any size): a change of ours is made write after write over the files
// it was prepared from. Without it the sizes a start gives the files would
// be no state of theirs (a file of a few bytes grown to a petabyte).
bool Tamanosencadena(const std::vector<Escrituraenlugar>& escrituras) {
  std::map<std::string_view, std::int64_t> tamanos;
  for (const Escrituraenlugar& e : escrituras) {
    const auto [i, nuevo] = tamanos.try_emplace(e.archivo, e.tamanoanterior);
    if (i->second != e.tamanoanterior) return false;
    i->second = Tamanodespues(e);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The writes over files in memory: the check of a change against the files
// it was prepared from.

// The write made over the file as it was just before it.
bool Hacerenmemoria(const Escrituraenlugar& c, Bytes& archivo) {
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

bool Nula(const Escrituraenlugar& c) {
  return c.vaciar ? c.antes.empty()
                  : Tamanodespues(c) == c.tamanoanterior && std::equal(c.antes.begin(), c.antes.end(), c.despues.begin());
}

// ---------------------------------------------------------------------------
// The files.

// A whole open file: 0, or the errno (ENOMEM for one larger than memory,
// EIO for one that ends before its size).
int Leerentero(int fd, Bytes& destino) {
  int error = 0;
  const std::int64_t tamano = es::Tamano(fd, error);
  if (tamano < 0) return error ? error : EIO;
  if (std::uint64_t(tamano) > std::uint64_t(kMaximo)) return ENOMEM;
  try {
    destino.resize(std::size_t(tamano));
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  }
  const ssize_t n = es::Leeren(fd, reinterpret_cast<char*>(destino.data()), destino.size(), 0);
  if (n < 0) return errno ? errno : EIO;
  return std::size_t(n) == destino.size() ? 0 : EIO;
}

// The file's size made `tamano` (nothing when it is already). 0 or the errno.
int Ajustartamano(int fd, std::int64_t tamano) {
  int error = 0;
  const std::int64_t ahora = es::Tamano(fd, error);
  if (ahora < 0) return error ? error : EIO;
  return ahora == tamano ? 0 : es::Truncar(fd, tamano);
}

using Descriptores = std::map<std::string, int>;

// The file a call failed on, for whoever asked to know.
int Fallo(int error, const std::string& nombre, std::string* archivo) {
  if (error && archivo) *archivo = nombre;
  return error;
}

// Each file's bytes on the disk. 0 or the errno of the first that failed,
// with its name in `archivo` when given.
int Sincronizarcada(const Descriptores& fds, std::string* archivo = nullptr) {
  for (const auto& [nombre, fd] : fds)
    if (int e = es::Sincronizardatos(fd)) return Fallo(e, nombre, archivo);
  return 0;
}

// The change undone from its bytes before, last write first: whatever part
// of it the files hold (none, all, a write torn anywhere), they end as the
// change found them, and on the disk. The one undoing, for a run whose
// write failed and for a start alike. 0 or the errno, with the name of the
// file it failed on in `archivo` when given.
int Deshacer(const Transaccion& t, const Descriptores& fds, std::string* archivo = nullptr) {
  for (std::size_t k = t.escrituras.size(); k-- > 0;) {
    const Escrituraenlugar& c = t.escrituras[k];
    const int fd = fds.at(c.archivo);
    if (!c.antes.empty())
      if (int e = es::Escribiren(fd, c.antes.data(), c.antes.size(), std::uint64_t(c.posicion)))
        return Fallo(e, c.archivo, archivo);
    if (int e = Ajustartamano(fd, c.tamanoanterior)) return Fallo(e, c.archivo, archivo);
  }
  return Sincronizarcada(fds, archivo);
}

// The change made again from its bytes after, first write first, each file
// then given its size after: the files end as the change leaves them,
// whatever part of it they held, and on the disk. 0 or the errno, with the
// name of the file it failed on in `archivo`.
int Rehacer(const Transaccion& t, const Descriptores& fds, std::string& archivo) {
  std::map<std::string, std::int64_t> finales;
  for (const Escrituraenlugar& c : t.escrituras) {
    const int fd = fds.at(c.archivo);
    if (c.vaciar) {
      if (int e = Ajustartamano(fd, 0)) return Fallo(e, c.archivo, &archivo);
    } else if (int e = es::Escribiren(fd, c.despues.data(), c.despues.size(), std::uint64_t(c.posicion))) {
      return Fallo(e, c.archivo, &archivo);
    }
    finales[c.archivo] = Tamanodespues(c);
  }
  for (const auto& [nombre, tamano] : finales)
    if (int e = Ajustartamano(fds.at(nombre), tamano)) return Fallo(e, nombre, &archivo);
  return Sincronizarcada(fds, &archivo);
}

// Whether the files can be in some state of the change: each one's size
// between the least and the most the change ever gives it. What a write
// holds is never looked at: undoing and redoing do not need it. 0 when they
// fit, EINVAL when they do not, or the errno of a size that cannot be told
// (the file's name in `archivo`).
int Encaja(const Transaccion& t, const Descriptores& fds, std::string& archivo) {
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> limites;
  for (const Escrituraenlugar& c : t.escrituras) {
    const auto [i, nuevo] = limites.try_emplace(c.archivo, c.tamanoanterior, c.tamanoanterior);
    auto& [menor, mayor] = i->second;
    for (std::int64_t tamano : {c.tamanoanterior, Tamanodespues(c)}) {
      menor = std::min(menor, tamano);
      mayor = std::max(mayor, tamano);
    }
  }
  for (const auto& [nombre, limite] : limites) {
    int error = 0;
    const std::int64_t tamano = es::Tamano(fds.at(nombre), error);
    if (tamano < 0) return Fallo(error ? error : EIO, nombre, &archivo);
    if (tamano < limite.first || tamano > limite.second) return EINVAL;
  }
  return 0;
}

// A file of the folder gone (never there is as good). 0 or the errno.
int Borrarsihay(const std::string& ruta) {
  if (sistema::Borrar(ruta.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

// The journal gone and its folder synced: the end of the change. 0 or the
// errno; `quitado` tells a journal removed whose folder's sync failed from
// one still there.
int Quitardiario(const std::string& carpeta, bool& quitado) {
  quitado = false;
  if (int e = Borrarsihay(carpeta + kArchivodiario)) return e;
  quitado = true;
  return es::Sincronizarcarpeta(carpeta);
}

// The commit record added to the journal and made durable. 0 or the errno.
int Escribirconfirmacion(const std::string& carpeta, const std::string& diario) {
  es::Descriptor fd(sistema::Abrir((carpeta + kArchivodiario).c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Abierto()) return errno;
  const std::string confirmacion = Confirmaciondediario(diario);
  if (int e = es::Escribiren(fd.fd, confirmacion.data(), confirmacion.size(), diario.size())) return e;
  if (int e = es::Sincronizardatos(fd.fd)) return e;
  return fd.Cerrar();
}

// The commit record taken away again, the journal cut back to `largo`
// bytes (the change's own length) and made durable. 0 or the errno.
int Quitarconfirmacion(const std::string& carpeta, std::size_t largo) {
  es::Descriptor fd(sistema::Abrir((carpeta + kArchivodiario).c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Abierto()) return errno;
  if (int e = es::Truncar(fd.fd, std::int64_t(largo))) return e;
  if (int e = es::Sincronizardatos(fd.fd)) return e;
  return fd.Cerrar();
}

// The rest of a committed change once its writes are all on the disk: the
// files it voids (only the ones it found), the file it writes whole, the
// folder synced so that all of it outlasts a power cut, and only then the
// journal. A folder that cannot be synced keeps the journal, committed: a
// start completes the change again. A voided file that cannot be looked at
// or read now is not known to be the one the change found (unless that one
// could not be read either): it is not deleted, and told as one that could
// not be. An entry of another kind in a timetable's place (a symbolic link,
// a folder) is no file of ours, whoever put it there: it stays, and is told
// as such (es::kNoregular), never as a failure of the disk.
template <class Resultado>
void Completar(const std::string& carpeta, const Transaccion& t, Resultado& r) {
  for (const Borradodearchivo& b : t.borrados) {
    if (!b.huella.hay) continue;
    const std::string ruta = carpeta + b.archivo;
    int error = 0;
    const Huella ahora = Huelladearchivo(ruta, error);
    if (!ahora.hay) continue;
    int e = 0;
    if (ahora.noregular)
      e = es::kNoregular;
    else if (b.huella.ilegible || ahora == b.huella)
      e = Borrarsihay(ruta);
    else if (ahora.ilegible)
      e = error ? error : EIO;
    if (e && !r.errorborrado) {
      r.errorborrado = e;
      r.borradofallido = b.archivo;
    }
  }
  if (t.reemplazo)
    r.errorreemplazo = Reemplazararchivo(carpeta + t.reemplazo->archivo, t.reemplazo->bytes.data(),
                                         t.reemplazo->bytes.size());
  if (int e = es::Sincronizarcarpeta(carpeta)) {
    r.errordiario = e;
    return;
  }
  r.errordiario = Quitardiario(carpeta, r.diarioquitado);
}

// A journal that cannot be ours is kept under a name of its own, never
// deleted: the first free ".tarvelo-diario-dañado-N". 0 or the errno.
int Apartardiario(const std::string& carpeta, std::string& apartado) {
  for (int n = 1; n < 1000; ++n) {
    apartado = carpeta + kPrefijodiarioapartado + std::to_string(n);
    if (sistema::Renombrarsinreemplazar((carpeta + kArchivodiario).c_str(), apartado.c_str()) == 0)
      return es::Sincronizarcarpeta(carpeta);
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without that rename: only a name nothing holds, and
      // one that cannot be looked at is not known to be free.
      const Mirada m = Mirar(apartado);
      if (m.Fallida()) return m.error;
      if (m.Hay()) continue;
      if (sistema::Renombrar((carpeta + kArchivodiario).c_str(), apartado.c_str()) == 0)
        return es::Sincronizarcarpeta(carpeta);
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

Huella Huelladearchivo(const std::string& ruta, int& error) {
  Huella h;
  error = 0;
  // A look that fails says nothing of the file: it may be there, unread.
  const Mirada m = Mirar(ruta);
  if (m.Falta()) return h;
  h.hay = true;
  if (m.Fallida()) {
    error = m.error;
    h.ilegible = true;
    return h;
  }
  const es::Apertura apertura = es::Abrirarchivoregular(ruta, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  es::Descriptor fd(apertura.fd);
  // An entry of another kind (a link, a folder) is none of our files.
  if (apertura.Noregular()) {
    h.noregular = true;
    return h;
  }
  Bytes bytes;
  if (!fd.Abierto()) error = apertura.error;
  else error = Leerentero(fd.fd, bytes);
  if (error) {
    h.ilegible = true;
    return h;
  }
  h.tamano = bytes.size();
  h.suma = Suma({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return h;
}

std::string Codificardiario(const Transaccion& t) {
  std::string s(kFirma);
  Poner(s, kVersion);
  Ponertexto(s, t.identidad);
  Poner(s, std::uint32_t(t.escrituras.size()));
  for (const Escrituraenlugar& c : t.escrituras) {
    Ponertexto(s, c.archivo);
    Poner(s, std::uint8_t(c.vaciar));
    Poner(s, std::uint64_t(c.posicion));
    Poner(s, std::uint64_t(c.tamanoanterior));
    Ponerbytes(s, c.antes.data(), c.antes.size());
    Ponerbytes(s, c.despues.data(), c.despues.size());
  }
  Poner(s, std::uint32_t(t.borrados.size()));
  for (const Borradodearchivo& b : t.borrados) {
    Ponertexto(s, b.archivo);
    Poner(s, std::uint8_t(b.huella.hay));
    Poner(s, std::uint8_t(b.huella.ilegible));
    Poner(s, b.huella.tamano);
    Poner(s, b.huella.suma);
  }
  Poner(s, std::uint8_t(t.reemplazo.has_value()));
  if (t.reemplazo) {
    Ponertexto(s, t.reemplazo->archivo);
    Ponertexto(s, t.reemplazo->bytes);
  }
  Poner(s, Suma(s));
  return s;
}

std::uint64_t Largomaximodediario(const Cotadecambio& c) {
  // As Codificardiario writes them: the signature, the version, the
  // identity and the count of writes; each write's name, its flag, position
  // and size, and the lengths of its bytes before and after; the count of
  // files voided, each one's name, flags, size and sum; the file written
  // whole; the check sum; and the commit record.
  const std::uint64_t cabecera = kFirma.size() + 4 + 8 + kLargodeidentidad + 4;
  const std::uint64_t escritura = 8 + c.nombre + 1 + 8 + 8 + 8 + 8;
  const std::uint64_t borrado = 8 + c.nombre + 1 + 1 + 8 + 8;
  const std::uint64_t reemplazo = 1 + 8 + c.nombre + 8 + c.reemplazo;
  return cabecera + c.escrituras * escritura + c.bytes + 4 + c.borrados * borrado + reemplazo + 8 +
         kLargodeconfirmacion;
}

std::string Confirmaciondediario(std::string_view diario) {
  std::string s(kConfirmacion);
  Poner(s, Suma(diario));
  return s;
}

std::optional<Diarioleido> Decodificardiario(std::string_view bytes) {
  if (!bytes.starts_with(kFirma)) return std::nullopt;
  Diarioleido d;
  Transaccion& t = d.transaccion;
  Lector cuerpo(bytes.substr(kFirma.size()));
  std::uint32_t version = 0, cantidad = 0;
  std::string_view identidad;
  if (!cuerpo.Tomar(version) || version != kVersion || !cuerpo.Tomarbytes(identidad) ||
      identidad.size() > kLargodeidentidad || !cuerpo.Tomar(cantidad))
    return std::nullopt;
  t.identidad = identidad;
  // Every write takes more than 40 bytes: a count beyond what the bytes can
  // hold is refused before anything is made for it.
  if (cantidad > bytes.size() / 40) return std::nullopt;
  for (std::uint32_t k = 0; k < cantidad; ++k) {
    Escrituraenlugar e;
    std::string_view archivo, antes, despues;
    if (!cuerpo.Tomarbytes(archivo) || !cuerpo.Tomarsino(e.vaciar) || !cuerpo.Tomarposicion(e.posicion) ||
        !cuerpo.Tomarposicion(e.tamanoanterior) || !cuerpo.Tomarbytes(antes) || !cuerpo.Tomarbytes(despues))
      return std::nullopt;
    e.archivo = archivo;
    e.antes.assign(antes.begin(), antes.end());
    e.despues.assign(despues.begin(), despues.end());
    if (!Escrituravalida(e)) return std::nullopt;
    t.escrituras.push_back(std::move(e));
  }
  if (!Tamanosencadena(t.escrituras)) return std::nullopt;
  if (!cuerpo.Tomar(cantidad) || cantidad > bytes.size() / 26) return std::nullopt;
  for (std::uint32_t k = 0; k < cantidad; ++k) {
    Borradodearchivo b;
    std::string_view archivo;
    if (!cuerpo.Tomarbytes(archivo) || !cuerpo.Tomarsino(b.huella.hay) || !cuerpo.Tomarsino(b.huella.ilegible) ||
        !cuerpo.Tomar(b.huella.tamano) || !cuerpo.Tomar(b.huella.suma) || !Nombredeldiario(archivo))
      return std::nullopt;
    b.archivo = archivo;
    t.borrados.push_back(std::move(b));
  }
  bool reemplazo = false;
  if (!cuerpo.Tomarsino(reemplazo)) return std::nullopt;
  if (reemplazo) {
    std::string_view archivo, contenido;
    if (!cuerpo.Tomarbytes(archivo) || !cuerpo.Tomarbytes(contenido) || !Nombredeldiario(archivo))
      return std::nullopt;
    t.reemplazo = Reemplazodearchivo{std::string(archivo), std::string(contenido)};
  }
  const std::size_t largo = kFirma.size() + cuerpo.Posicion();
  std::uint64_t suma = 0;
  if (!cuerpo.Tomar(suma) || suma != Suma(bytes.substr(0, largo))) return std::nullopt;
  const std::string_view diario = bytes.substr(0, largo + 8);
  // After the change, its commit record, or a part of it that a power cut
  // tore (as long as it, or shorter): nothing of ours leaves more.
  const std::string_view cola = bytes.substr(diario.size());
  if (cola.size() > kLargodeconfirmacion) return std::nullopt;
  d.confirmado = cola == Confirmaciondediario(diario);
  return d;
}

namespace {

Resultadodetransaccion Hacer(const std::string& carpeta, Transaccion t, const std::vector<Archivoabierto>& abiertos,
                             std::uint64_t largomaximo) {
  Resultadodetransaccion r;
  r.fallida = t.escrituras.size();
  // What stops the change: the errno, the file whose call failed, and
  // whether that call read the file or wrote it.
  const auto fallar = [&](int error, std::string_view archivo, bool lectura = false) {
    r.error = error;
    r.archivo = carpeta + std::string(archivo);
    r.lectura = lectura;
    return r;
  };
  // A write of what is there already changes nothing: it is left out.
  // `origen` keeps each write's place in the change as given, for `fallida`.
  std::vector<std::size_t> origen;
  {
    std::vector<Escrituraenlugar> utiles;
    for (std::size_t k = 0; k < t.escrituras.size(); ++k) {
      if (Nula(t.escrituras[k])) continue;
      origen.push_back(k);
      utiles.push_back(std::move(t.escrituras[k]));
    }
    t.escrituras = std::move(utiles);
  }
  // Each file the change writes, held open by the caller; the change must
  // fit them as they are, write after write, or its bytes before would not
  // be what undoing puts back.
  Descriptores fds;
  {
    std::map<std::string, Bytes> archivos;
    for (const Escrituraenlugar& c : t.escrituras) {
      const auto a = std::find_if(abiertos.begin(), abiertos.end(),
                                  [&](const Archivoabierto& x) { return x.archivo == c.archivo; });
      if (a == abiertos.end() || a->fd < 0 || !Escrituravalida(c))
        return fallar(a == abiertos.end() || a->fd < 0 ? EBADF : EINVAL, c.archivo);
      if (fds.emplace(c.archivo, a->fd).second)
        if (int e = Leerentero(a->fd, archivos[c.archivo])) return fallar(e, c.archivo, true);
      if (!Hacerenmemoria(c, archivos[c.archivo])) return fallar(EINVAL, c.archivo);
    }
  }
  for (Borradodearchivo& b : t.borrados)
    if (!Nombredeldiario(b.archivo)) return fallar(EINVAL, b.archivo);
  // The journal names the set it belongs to: one is given to a set that has
  // none, on the disk before the journal.
  bool leida = false;
  if (int e = Asegurarididentidad(carpeta, t.identidad, &leida)) return fallar(e, kIdentidaddeconjunto, leida);
  for (Borradodearchivo& b : t.borrados) {
    // One that cannot be read is taken as found: whatever is there at the
    // end goes, never a timetable nobody could check.
    int error = 0;
    b.huella = Huelladearchivo(carpeta + b.archivo, error);
  }
  const std::string diario = Codificardiario(t);
  if (std::uint64_t(diario.size()) + kLargodeconfirmacion > largomaximo) return fallar(EFBIG, kArchivodiario);
  bool enlugar = false;
  if (int e = Reemplazararchivo(carpeta + kArchivodiario, diario.data(), diario.size(), &enlugar)) {
    fallar(e, kArchivodiario);
    // In place but not known to be on the disk: uncommitted, with no write
    // made; it goes all the same, and one left is undone over the same bytes.
    if (enlugar) r.errordiario = Quitardiario(carpeta, r.diarioquitado);
    return r;
  }
  // What stops the change before its commit is on the disk undoes it.
  const auto deshacer = [&](int error, std::size_t fallida, std::string_view archivo) {
    fallar(error, archivo);
    r.fallida = fallida;
    if (Deshacer(t, fds) != 0) {
      // Part of it stays: the journal stays too, uncommitted, and the next
      // start undoes it.
      r.amedias = true;
      return r;
    }
    r.errordiario = Quitardiario(carpeta, r.diarioquitado);
    return r;
  };
  for (std::size_t k = 0; k < t.escrituras.size(); ++k) {
    const Escrituraenlugar& c = t.escrituras[k];
    const int fd = fds.at(c.archivo);
    if (int e = c.vaciar ? Ajustartamano(fd, 0)
                         : es::Escribiren(fd, c.despues.data(), c.despues.size(), std::uint64_t(c.posicion)))
      return deshacer(e, origen[k], c.archivo);
  }
  // One flush a file, in the order the change first writes them: a flush
  // that fails is told as the first write into its file.
  for (std::size_t k = 0; k < t.escrituras.size(); ++k) {
    const std::string& archivo = t.escrituras[k].archivo;
    if (std::any_of(t.escrituras.begin(), t.escrituras.begin() + std::ptrdiff_t(k),
                    [&](const Escrituraenlugar& c) { return c.archivo == archivo; }))
      continue;
    if (int e = es::Sincronizardatos(fds.at(archivo))) return deshacer(e, origen[k], archivo);
  }
  if (int e = Escribirconfirmacion(carpeta, diario)) {
    // A commit not known to be on the disk is taken back first: only then
    // is undoing the decision. One that cannot be taken back may be either:
    // the next start decides by what the disk kept.
    if (Quitarconfirmacion(carpeta, diario.size()) != 0) {
      fallar(e, kArchivodiario);
      r.amedias = true;
      return r;
    }
    return deshacer(e, r.fallida, kArchivodiario);
  }
  Completar(carpeta, t, r);
  return r;
}

}  // namespace

Resultadodetransaccion Hacertransaccion(const std::string& carpeta, Transaccion transaccion,
                                        const std::vector<Archivoabierto>& abiertos, std::uint64_t largomaximo) {
  return Hacer(carpeta, std::move(transaccion), abiertos, largomaximo);
}

Resultadodependiente Terminartransaccionpendiente(const std::string& carpeta,
                                                  const std::vector<std::string>& derivados,
                                                  std::uint64_t largomaximo) {
  Resultadodependiente r;
  const std::string ruta = carpeta + kArchivodiario;
  // What stops the start, with the file or folder whose call failed.
  const auto fallar = [&r](int error, const std::string& archivo, bool sinleer = false) {
    r.estado = Pendiente::fallido;
    r.error = error ? error : EIO;
    r.archivo = archivo;
    r.sinleer = sinleer;
    return r;
  };
  // Set aside under a free name, never deleted.
  const auto poneraparte = [&]() -> bool {
    if (int e = Apartardiario(carpeta, r.apartado)) {
      r.apartado.clear();
      fallar(e, ruta);
      return false;
    }
    return true;
  };
  // Damaged, not a regular file, or fitting the files in no way: it may be
  // all that holds some bytes of the files, so it is kept aside; the change
  // it was may be in the files in part, so nothing made from them before it
  // can be trusted.
  // The files made from them go first, and on the disk, before the journal
  // leaves its name: a power cut in between leaves the journal, and the next
  // start does all of this again; once the journal is aside, no start finds
  // it to say so, nor would it delete a timetable left behind.
  const auto apartar = [&](bool ajeno) {
    int errorborrado = 0;
    std::string borradofallido;
    for (const std::string& d : derivados)
      if (int e = Borrarsihay(carpeta + d); e && !errorborrado) {
        errorborrado = e;
        borradofallido = d;
      }
    if (int e = es::Sincronizarcarpeta(carpeta)) return fallar(e, carpeta);
    if (!poneraparte()) return r;
    r.estado = Pendiente::danado;
    r.ajeno = ajeno;
    r.errorborrado = errorborrado;
    r.borradofallido = borradofallido;
    return r;
  };
  const Mirada mirada = Mirar(ruta);
  if (mirada.Falta()) return r;
  if (mirada.Fallida()) return fallar(mirada.error, ruta, true);
  if (!mirada.Esregular()) return apartar(false);
  Bytes leidos;
  {
    int error = 0;
    es::Descriptor fd(es::Abrirdatos(ruta, false, error));
    if (!fd.Abierto()) return error == es::kNoregular ? apartar(false) : fallar(error, ruta, true);
    // Larger than any change of the caller's files can write is no journal
    // of ours, whatever it holds: it goes aside unread, not read whole.
    const std::int64_t tamano = es::Tamano(fd.fd, error);
    if (tamano < 0) return fallar(error, ruta, true);
    if (std::uint64_t(tamano) > largomaximo) {
      fd.Cerrar();
      apartar(false);
      if (r.estado == Pendiente::danado) r.tamano = std::uint64_t(tamano);
      return r;
    }
    error = Leerentero(fd.fd, leidos);
    // Larger than memory is no journal of ours; a read that fails is a disk's.
    if (error == ENOMEM) return apartar(false);
    if (error) return fallar(error, ruta, true);
  }
  const std::optional<Diarioleido> diario =
      Decodificardiario({reinterpret_cast<const char*>(leidos.data()), leidos.size()});
  if (!diario) return apartar(false);
  const Transaccion& t = diario->transaccion;

  // Whose change it was: the set in the folder, or another, whose files it
  // never touched (a journal left behind when its set went). That one goes
  // aside and nothing else is touched; an identity that cannot be read stops
  // the start, since either way would be a guess.
  const Identidad identidad = Leeridentidad(carpeta);
  if (identidad.Fallida()) return fallar(identidad.error, carpeta + kIdentidaddeconjunto, true);
  if (!identidad.Hay() || identidad.valor != t.identidad) {
    if (!poneraparte()) return r;
    r.estado = Pendiente::otroconjunto;
    return r;
  }

  // The files it writes, opened as the caller holds them, closed at the end.
  struct Abiertos {
    Descriptores fds;
    ~Abiertos() {
      for (const auto& [nombre, fd] : fds) sistema::Cerrar(fd);
    }
  } abiertos;
  for (const Escrituraenlugar& c : t.escrituras) {
    if (abiertos.fds.count(c.archivo)) continue;
    int error = 0;
    const int fd = es::Abrirdatos(carpeta + c.archivo, true, error);
    // A file no change of ours removes, or a folder in its place: the
    // journal is not about these files.
    if (fd < 0)
      return error == ENOENT || error == es::kNoregular ? apartar(true) : fallar(error, carpeta + c.archivo, true);
    abiertos.fds[c.archivo] = fd;
  }
  std::string archivo;  // the file a call below failed on
  if (int e = Encaja(t, abiertos.fds, archivo)) return e == EINVAL ? apartar(true) : fallar(e, carpeta + archivo, true);
  if (!diario->confirmado) {
    if (int e = Deshacer(t, abiertos.fds, &archivo)) return fallar(e, carpeta + archivo);
    r.estado = Pendiente::sinhacer;
    r.errordiario = Quitardiario(carpeta, r.diarioquitado);
    return r;
  }
  if (int e = Rehacer(t, abiertos.fds, archivo)) return fallar(e, carpeta + archivo);
  r.estado = Pendiente::terminado;
  Completar(carpeta, t, r);
  return r;
}

}  // namespace tarvelo
