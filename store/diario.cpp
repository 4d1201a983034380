#include "store/diario.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/archivosdeturno.h"
#include "store/es.h"
#include "store/escritura.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/registros.h"
#include "store/sistema.h"

namespace tarvelo {
namespace {

constexpr std::string_view kFirma = "TVDIARIO";
constexpr std::uint32_t kVersion = 1;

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
// The files.

// Every byte from a position: 0, or the errno (EIO when the file ends first).
int Leerbytes(Accesoaarchivos& acceso, int fd, std::int64_t posicion, std::size_t cantidad,
              std::vector<unsigned char>& destino) {
  destino.resize(cantidad);
  std::size_t hechos = 0;
  while (hechos < cantidad) {
    int error = 0;
    const long n = acceso.Leeren(fd, destino.data() + hechos, cantidad - hechos,
                                 posicion + std::int64_t(hechos), error);
    if (n < 0 && error == EINTR) continue;
    if (n <= 0) return n < 0 && error ? error : EIO;
    hechos += std::size_t(n);
  }
  return 0;
}

// The file cut to `tamano` bytes, flushed and checked. 0 or the errno.
int Cortar(Accesoaarchivos& acceso, int fd, std::int64_t tamano) {
  int error = 0;
  if (Tamanodedescriptor(fd, error) == tamano) return 0;
  if (!acceso.Truncar(fd, tamano, error) || !acceso.Sincronizar(fd, error)) return error ? error : EIO;
  if (Tamanodedescriptor(fd, error) != tamano) return error ? error : EIO;
  return 0;
}

int Hacer(Accesoaarchivos& acceso, int fd, const Cambiodearchivo& c) {
  if (c.vaciar) return Vaciarconfirmado(acceso, fd);
  return Escribirconfirmado(acceso, fd, c.posicion, c.despues.data(), c.despues.size());
}

// The file as it was before the write: its bytes back, then its size.
int Deshacer(Accesoaarchivos& acceso, int fd, const Cambiodearchivo& c) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(fd, error);
  if (tamano < 0) return error;
  if (!c.antes.empty()) {
    // Written where the file has bytes: a file cut shorter first gets its
    // length back (as zeros), so the write makes no hole.
    if (tamano < c.posicion && (error = Cortar(acceso, fd, c.posicion))) return error;
    if ((error = Escribirconfirmado(acceso, fd, c.posicion, c.antes.data(), c.antes.size()))) return error;
  }
  return Cortar(acceso, fd, c.tamanoanterior);
}

enum class Estado { antes, despues, ambos, ninguno };

// Where a write stands in the file as it is now.
Estado Estadode(Accesoaarchivos& acceso, int fd, const Cambiodearchivo& c, int& error) {
  error = 0;
  const std::int64_t tamano = Tamanodedescriptor(fd, error);
  if (tamano < 0) return Estado::ninguno;
  std::vector<unsigned char> leidos;
  bool haydespues;
  if (c.vaciar) {
    haydespues = tamano == 0;
  } else {
    const std::int64_t fin = c.posicion + std::int64_t(c.despues.size());
    haydespues = tamano == std::max(c.tamanoanterior, fin) &&
                 Leerbytes(acceso, fd, c.posicion, c.despues.size(), leidos) == 0 && leidos == c.despues;
  }
  const bool hayantes = tamano == c.tamanoanterior &&
                        Leerbytes(acceso, fd, c.posicion, c.antes.size(), leidos) == 0 && leidos == c.antes;
  if (hayantes && haydespues) return Estado::ambos;
  if (hayantes) return Estado::antes;
  return haydespues ? Estado::despues : Estado::ninguno;
}

// The timetable file gone (never there is as good). 0 or the errno.
int Borrarordenacion(const std::string& carpeta, std::int32_t turno) {
  const std::string ruta = carpeta + Archivosdelturno(turno).ordenacion;
  if (sistema::Borrar(ruta.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

// The rest of a change once its writes are all in: the timetable, the tree,
// the journal.
void Cerrar(const std::string& carpeta, const Cambioderegistros& cambio, int& errorordenacion,
            int& errorindice) {
  if (cambio.descartarordenacion) errorordenacion = Borrarordenacion(carpeta, cambio.turno);
  if (cambio.indice)
    errorindice = Reemplazararchivo(carpeta + kArchivoindice, cambio.indice->data(), cambio.indice->size());
  sistema::Borrar((carpeta + kArchivodiario).c_str());
}

// The writes from `desde` back to the first undone, last first. True when all were.
bool Deshacerhasta(Accesoaarchivos& acceso, const Cambioderegistros& cambio, std::size_t desde,
                   int profesores, int asignaturas) {
  bool bien = true;
  for (std::size_t k = desde; k-- > 0;) {
    const Cambiodearchivo& c = cambio.escrituras[k];
    if (Deshacer(acceso, c.profesores ? profesores : asignaturas, c) != 0) bien = false;
  }
  return bien;
}

}  // namespace

int Prepararescritura(Accesoaarchivos& acceso, int archivo, bool profesores, std::int64_t posicion,
                      const void* bytes, std::size_t cantidad, Cambiodearchivo& escritura) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  if (posicion < 0 || posicion > tamano || cantidad == 0) return EINVAL;
  Cambiodearchivo c;
  c.profesores = profesores;
  c.posicion = posicion;
  c.tamanoanterior = tamano;
  if ((error = Leerbytes(acceso, archivo, posicion,
                         std::size_t(std::min<std::int64_t>(tamano - posicion, std::int64_t(cantidad))), c.antes)))
    return error;
  const auto* b = static_cast<const unsigned char*>(bytes);
  c.despues.assign(b, b + cantidad);
  escritura = std::move(c);
  return 0;
}

int Prepararvaciado(Accesoaarchivos& acceso, int archivo, bool profesores, Cambiodearchivo& escritura) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  if (!Cabeenmemoria(std::uint64_t(tamano))) return ENOMEM;
  Cambiodearchivo c;
  c.profesores = profesores;
  c.vaciar = true;
  c.tamanoanterior = tamano;
  if ((error = Leerbytes(acceso, archivo, 0, std::size_t(tamano), c.antes))) return error;
  escritura = std::move(c);
  return 0;
}

int Aplicarescritura(Accesoaarchivos& acceso, int archivo, const Cambiodearchivo& escritura) {
  return Hacer(acceso, archivo, escritura);
}

std::string Codificarcambio(const Cambioderegistros& cambio) {
  std::string s(kFirma);
  Poner(s, kVersion);
  Poner(s, cambio.turno);
  Poner(s, std::uint8_t(cambio.descartarordenacion));
  Poner(s, std::uint8_t(cambio.indice.has_value()));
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
  std::uint8_t descartar = 0, conindice = 0;
  if (!l.Tomar(version) || version != kVersion || !l.Tomar(c.turno) || c.turno < 1 || c.turno > 3 ||
      !l.Tomar(descartar) || descartar > 1 || !l.Tomar(conindice) || conindice > 1 || !l.Tomar(cantidad))
    return std::nullopt;
  c.descartarordenacion = descartar;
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
  if (!l.Fin()) return std::nullopt;
  return c;
}

Resultadodecambio Hacercambio(const std::string& carpeta, const Cambioderegistros& cambio,
                              int archivoprofesores, int archivoasignaturas, Accesoaarchivos& acceso) {
  Resultadodecambio r;
  const std::string diario = Codificarcambio(cambio);
  if ((r.error = Reemplazararchivo(carpeta + kArchivodiario, diario.data(), diario.size()))) {
    r.fallida = cambio.escrituras.size();
    return r;
  }
  for (std::size_t k = 0; k < cambio.escrituras.size(); ++k) {
    const Cambiodearchivo& c = cambio.escrituras[k];
    const int fd = c.profesores ? archivoprofesores : archivoasignaturas;
    if ((r.error = fd < 0 ? EBADF : Hacer(acceso, fd, c))) {
      // The failed write put its own bytes back; the ones before it go back
      // too, and the change never happened.
      r.fallida = k;
      r.amedias = !Deshacerhasta(acceso, cambio, k, archivoprofesores, archivoasignaturas);
      // Part of it stays: the timetable no longer fits what the files hold.
      if (r.amedias && cambio.descartarordenacion) r.errorordenacion = Borrarordenacion(carpeta, cambio.turno);
      sistema::Borrar((carpeta + kArchivodiario).c_str());
      return r;
    }
  }
  Cerrar(carpeta, cambio, r.errorordenacion, r.errorindice);
  return r;
}

Resultadodependiente Terminarcambiopendiente(const std::string& carpeta, Accesoaarchivos& acceso) {
  Resultadodependiente r;
  const std::string ruta = carpeta + kArchivodiario;
  std::string bytes;
  {
    es::Descriptor fd(es::Abrirarchivoregular(ruta, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Abierto()) {
      if (errno == ENOENT) return r;
      r.estado = Pendiente::ajeno;
      r.error = errno;
      sistema::Borrar(ruta.c_str());
      return r;
    }
    struct stat st;
    if (fstat(fd.fd, &st) != 0 || !Cabeenmemoria(std::uint64_t(st.st_size))) {
      r.estado = Pendiente::ajeno;
      r.error = ENOMEM;
      sistema::Borrar(ruta.c_str());
      return r;
    }
    bytes.resize(std::size_t(st.st_size));
    if (es::Leer(fd.fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) bytes.clear();
  }
  const std::optional<Cambioderegistros> cambio = Decodificarcambio(bytes);
  const auto abandonar = [&](Pendiente estado, int error) {
    r.estado = estado;
    r.error = error;
    if (estado != Pendiente::fallido) sistema::Borrar(ruta.c_str());
    return r;
  };
  if (!cambio) return abandonar(Pendiente::ajeno, 0);
  r.turno = cambio->turno;

  // The shift's two files, opened as the main window opens them.
  const Archivosdeturno& nombres = Archivosdelturno(cambio->turno);
  struct Abierto {
    Accesoaarchivos& acceso;
    int fd = -1;
    ~Abierto() {
      if (fd >= 0) acceso.Cerrar(fd);
    }
  } profesores{acceso}, asignaturas{acceso};
  for (const Cambiodearchivo& c : cambio->escrituras) {
    Abierto& a = c.profesores ? profesores : asignaturas;
    if (a.fd >= 0) continue;
    const std::string archivo = carpeta + (c.profesores ? nombres.profesores : nombres.asignaturas);
    int error = 0;
    a.fd = acceso.Abrir(archivo, true, error);
    if (a.fd < 0) return abandonar(error == ENOENT ? Pendiente::ajeno : Pendiente::fallido, error);
  }

  // In order, each write made or not: made ones first, then the rest.
  std::size_t hechas = 0;
  bool pendiente = false;
  for (const Cambiodearchivo& c : cambio->escrituras) {
    int error = 0;
    const Estado e = Estadode(acceso, c.profesores ? profesores.fd : asignaturas.fd, c, error);
    if (error) return abandonar(Pendiente::fallido, error);
    if (e == Estado::ninguno || (pendiente && e == Estado::despues)) return abandonar(Pendiente::ajeno, 0);
    if (e == Estado::antes) pendiente = true;
    if (!pendiente) ++hechas;
  }
  for (std::size_t k = hechas; k < cambio->escrituras.size(); ++k) {
    const Cambiodearchivo& c = cambio->escrituras[k];
    if (int error = Hacer(acceso, c.profesores ? profesores.fd : asignaturas.fd, c)) {
      if (!Deshacerhasta(acceso, *cambio, k, profesores.fd, asignaturas.fd))
        return abandonar(Pendiente::fallido, error);
      return abandonar(Pendiente::deshecho, error);
    }
  }
  r.estado = Pendiente::terminado;
  Cerrar(carpeta, *cambio, r.errorordenacion, r.errorindice);
  return r;
}

}  // namespace tarvelo
