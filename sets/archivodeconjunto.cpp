#include "sets/archivodeconjunto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <set>

#include "durable/es.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "sets/mensajes.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

constexpr std::size_t kTrozo = 64 * 1024;
constexpr std::size_t kMaximonombre = 255;  // bytes of one file name here
// The shortest pair: ".dat", a blank, one digit, a blank.
constexpr std::uint64_t kParminimo = 7;

bool Terminaendat(std::string_view nombre) { return nombre.ends_with(".dat"); }

bool Escontrol(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Reads a file front to back through a buffer, one byte at a time.
class Lectorsecuencial {
 public:
  explicit Lectorsecuencial(int fd_) : fd(fd_), bufer(4096) {}
  // The next byte (0..255), or -1 at the end or on an error (Error()).
  int Siguiente() {
    if (pos == fin) {
      ssize_t r = es::Leeren(fd, bufer.data(), bufer.size(), leidos);
      if (r < 0 && !error) error = errno ? errno : EIO;
      if (r <= 0) return -1;
      pos = 0;
      fin = std::size_t(r);
    }
    ++leidos;
    return static_cast<unsigned char>(bufer[pos++]);
  }
  std::uint64_t Consumidos() const { return leidos; }
  // The errno of the first read that failed; 0 while none has.
  int Error() const { return error; }

 private:
  int fd;
  int error = 0;
  std::vector<char> bufer;
  std::size_t pos = 0;
  std::size_t fin = 0;
  std::uint64_t leidos = 0;
};

bool Esdigito(int c) { return c >= '0' && c <= '9'; }

// Digits up to a blank; the blank is consumed. False when
// there is no digit, another byte ends them, or the value passes `tope`.
bool Leernumero(Lectorsecuencial& lector, int primero, std::uint64_t tope, std::uint64_t& valor) {
  int c = primero;
  if (!Esdigito(c)) return false;
  valor = 0;
  while (Esdigito(c)) {
    std::uint64_t d = std::uint64_t(c - '0');
    if (valor > (tope - d) / 10) return false;
    valor = valor * 10 + d;
    c = lector.Siguiente();
  }
  return c == ' ';
}

}  // namespace

bool Nombredemiembrovalido(std::string_view nombre) {
  if (!Terminaendat(nombre) || nombre.size() > kMaximonombre) return false;
  std::u16string ancho = Cp1252aUtf16(nombre);
  for (char16_t c : ancho)
    if (c == u' ' || c == u'/' || c == u'\\' || c == u':' || Escontrol(c)) return false;
  return Utf16aUtf8(ancho).size() <= kMaximonombre;
}

std::string Nombreendisco(std::string_view nombre) { return Utf16aUtf8(Cp1252aUtf16(nombre)); }

Listademiembros Listarmiembros(const std::string& carpeta) {
  Listademiembros lista;
  std::vector<std::string> nombres = Nombresdecarpeta(carpeta);
  // In name order, so that of two files that cannot be read the same one is
  // named every time.
  std::sort(nombres.begin(), nombres.end());
  for (const std::string& enDisco : nombres) {
    if (!Terminaendat(enDisco)) continue;
    std::string nombre = Utf16aCp1252(Utf8aUtf16(enDisco));
    if (!Nombredemiembrovalido(nombre)) continue;
    // Opened as the store opens its files, links followed: whatever the
    // program reads as this data file is what the set must carry. What does
    // not open as a regular file (a folder, a pipe, a link that leads
    // nowhere, a file the user may not read) refuses the save, never drops
    // out of the set unseen. The size comes from the open file, not from a
    // link in its place.
    const std::string ruta = carpeta + enDisco;
    const es::Apertura apertura = es::Abrirarchivoregular(ruta, O_RDONLY | O_CLOEXEC);
    es::Descriptor miembro(apertura.fd);
    if (!miembro.Abierto()) throw Error{Textodedatoilegible(ruta, apertura.error)};
    struct stat st;
    if (sistema::Estado(miembro.fd, &st) != 0) throw Error{Textodedatoilegible(ruta, errno)};
    // Nor may it be larger than a file of its name can be: the store refuses
    // to read such a file, an open refuses such a member, and packing it
    // would only make a set no one can open.
    if (std::uint64_t(st.st_size) > Tamanomaximo(enDisco))
      throw Error{Textodedatoilegible(ruta, EFBIG, std::uint64_t(st.st_size))};
    // A name that does not come back from its Windows-1252 form (a character
    // without a byte there, bytes that are not UTF-8) would be packed as the
    // file its "?" form names, if there is one, with this file's size: one
    // file would be lost and the other cut without a word. It is reported
    // now, as packing reports a member it cannot open.
    if (Nombreendisco(nombre) != enDisco)
      throw Error{Cp1252aUtf16(nombre) + kMiembrosinabrir + kNombreintransportable};
    lista[nombre] = std::uint64_t(st.st_size);
  }
  return lista;
}

std::string Cabeceradeconjunto(const Listademiembros& lista) {
  std::string cabecera = std::to_string(lista.size()) + " ";
  for (const auto& [nombre, tamano] : lista)
    cabecera += nombre + " " + std::to_string(tamano) + " ";
  return cabecera;
}

void Generararchivodedatos(const std::string& carpeta, const Listademiembros& lista) {
  if (carpeta.empty()) throw Error{Textodetrabajo(kNoseabreelarchivotemporal, kArchivotemporal, ENOENT)};
  const std::string trabajo = carpeta + kArchivotemporal;
  // A work copy left by an earlier failure must not survive this one.
  if (sistema::Borrar(trabajo.c_str()) != 0 && errno != ENOENT)
    throw Error{Textodetrabajo(kTrabajoanteriorsinborrar, trabajo, errno)};

  Reemplazoatomico copia(trabajo);
  // Each failure says on which file and why: a full disk is no matter of permissions.
  const auto fallo = [&](std::u16string_view texto) {
    return Error{Textodetrabajo(texto, trabajo, copia.Error() ? copia.Error() : EIO)};
  };
  if (!copia.Abierto()) throw fallo(kNoseabreelarchivotemporal);
  const std::string cabecera = Cabeceradeconjunto(lista);
  std::uint64_t esperado = cabecera.size();
  for (const auto& miembro : lista) esperado += miembro.second;
  if (!copia.Escribir(cabecera.data(), cabecera.size())) throw fallo(kErroralgenerar);

  std::vector<char> bufer(kTrozo);
  for (const auto& [nombre, tamano] : lista) {
    // Opened as when it was listed, links followed, and only a regular file:
    // the entry may have changed since.
    const std::string ruta = carpeta + Nombreendisco(nombre);
    const es::Apertura apertura = es::Abrirarchivoregular(ruta, O_RDONLY | O_CLOEXEC);
    es::Descriptor miembro(apertura.fd);
    if (!miembro.Abierto())
      throw Error{Cp1252aUtf16(nombre) + kMiembrosinabrir + Motivodearchivo(ruta, apertura.error)};
    for (std::uint64_t resto = tamano; resto > 0;) {
      std::size_t n = std::size_t(std::min<std::uint64_t>(resto, kTrozo));
      const ssize_t leidos = es::Leer(miembro.fd, bufer.data(), n);
      // A disk that fails the read is told with the file it failed on.
      if (leidos < 0) throw Error{Textodedatoilegible(ruta, errno)};
      // A member that shrank since it was listed would leave the header
      // promising bytes that are not there: the set is not written.
      if (leidos != ssize_t(n)) throw Error{kLargoincorrecto};
      if (!copia.Escribir(bufer.data(), n)) throw fallo(kErroralgenerar);
      resto -= n;
    }
  }
  if (!copia.Confirmar()) throw fallo(kErroralgenerar);

  struct stat st;
  if (sistema::Mirarsiguiendo(trabajo.c_str(), &st) != 0) throw Error{Textodetrabajo(kErroralgenerar, trabajo, errno)};
  if (std::uint64_t(st.st_size) != esperado) {
    sistema::Borrar(trabajo.c_str());
    throw Error{kLargoincorrecto};
  }
}

namespace {

Contenidodeconjunto Leercabeceracon(Lectorsecuencial& lector, std::uint64_t largo) {
  Contenidodeconjunto r;
  auto danado = [&r] {
    r.defecto = Defectodeconjunto::danado;
    r.miembros.clear();
    return r;
  };
  int c = lector.Siguiente();
  if (!Esdigito(c)) {
    r.defecto = Defectodeconjunto::noesconjunto;
    return r;
  }
  std::uint64_t cantidad = 0;
  if (!Leernumero(lector, c, std::numeric_limits<std::int32_t>::max(), cantidad) ||
      lector.Consumidos() > largo)
    return danado();
  // Every pair takes bytes of the file, and no set of ours comes near the cap:
  // a count beyond either is refused before a single pair is read.
  if (cantidad > kMaximodemiembros || cantidad > (largo - lector.Consumidos()) / kParminimo)
    return danado();

  r.miembros.reserve(std::size_t(cantidad));
  std::set<std::string> vistos;
  for (std::uint64_t i = 0; i < cantidad; ++i) {
    Miembrodeconjunto m;
    for (c = lector.Siguiente(); c != ' '; c = lector.Siguiente()) {
      if (c < 0 || m.nombre.size() == kMaximonombre) return danado();
      m.nombre += char(c);
    }
    if (m.nombre.empty()) return danado();
    if (!Leernumero(lector, lector.Siguiente(), std::numeric_limits<std::uint64_t>::max(),
                    m.tamano))
      return danado();
    // A name listed twice would shift every image after it; our writer never
    // makes one.
    if (!vistos.insert(m.nombre).second) return danado();
    r.miembros.push_back(std::move(m));
  }
  const std::uint64_t cabecera = lector.Consumidos();
  if (cabecera > largo) return danado();  // the file grew while it was read

  // Images follow in ascending name order, whatever order the header lists them in.
  std::sort(r.miembros.begin(), r.miembros.end(),
            [](const auto& a, const auto& b) { return a.nombre < b.nombre; });
  std::uint64_t posicion = cabecera;
  for (Miembrodeconjunto& m : r.miembros) {
    if (m.tamano > largo - posicion) return danado();
    m.posicion = posicion;
    posicion += m.tamano;
  }
  r.largo = posicion;
  for (const Miembrodeconjunto& m : r.miembros) {
    if (!Nombredemiembrovalido(m.nombre)) {
      r.defecto = Defectodeconjunto::nombre;
      r.miembros.clear();
      return r;
    }
  }
  return r;
}

}  // namespace

Contenidodeconjunto Leercabecera(int fd, std::uint64_t largo) {
  Lectorsecuencial lector(fd);
  Contenidodeconjunto r = Leercabeceracon(lector, largo);
  // A header the disk did not let be read whole says nothing of the file:
  // its failure is told as what it is.
  if (lector.Error()) {
    r.defecto = Defectodeconjunto::ilegible;
    r.error = lector.Error();
    r.miembros.clear();
  }
  return r;
}

std::u16string Textodedefecto(Defectodeconjunto defecto, const std::string& archivo) {
  const std::u16string ruta = Convertiracadenaancha(archivo) + u"\n";
  switch (defecto) {
    case Defectodeconjunto::ninguno:
      return {};
    case Defectodeconjunto::noesconjunto:
      return kErrordelectura + (u"\n" + ruta) + kNoesconjunto;
    case Defectodeconjunto::danado:
      break;
    case Defectodeconjunto::nombre:
      return kErrorengeneracion + (u":\n" + ruta) + kNombreajeno;
    case Defectodeconjunto::ilegible:
      break;
  }
  return kErrorengeneracion + (u":\n" + ruta) + kConjuntoincompleto;
}

const Miembrodeconjunto* Miembrodemasiado(const Contenidodeconjunto& contenido) {
  for (const Miembrodeconjunto& m : contenido.miembros)
    if (m.tamano > Tamanomaximo(Nombreendisco(m.nombre))) return &m;
  return nullptr;
}

std::uint64_t Conjuntodemasiado(const Contenidodeconjunto& contenido) {
  // Each size was checked to fit in the file, so their sum does too.
  std::uint64_t total = 0;
  for (const Miembrodeconjunto& m : contenido.miembros) total += m.tamano;
  return total > Tamanomaximodedatos() ? total : 0;
}

void Generararchivosauxiliares(int fd, const Contenidodeconjunto& contenido, const std::string& carpeta,
                               const std::string& origen) {
  if (const Miembrodeconjunto* m = Miembrodemasiado(contenido))
    throw Error{Textodemiembrodemasiado(origen, Nombreendisco(m->nombre), m->tamano)};
  if (const std::uint64_t total = Conjuntodemasiado(contenido))
    throw Error{Textodeconjuntodemasiado(origen, total, Tamanomaximodedatos())};
  std::vector<char> bufer(kTrozo);
  for (const Miembrodeconjunto& m : contenido.miembros) {
    const std::string ruta = carpeta + Nombreendisco(m.nombre);
    es::Descriptor destino(Abrirarchivoprotegido(ruta));
    if (destino.fd < 0) throw Error{Textodemiembrosincrear(ruta, errno)};
    for (std::uint64_t hecho = 0; hecho < m.tamano;) {
      std::size_t n = std::size_t(std::min<std::uint64_t>(m.tamano - hecho, kTrozo));
      const ssize_t leidos = es::Leeren(fd, bufer.data(), n, m.posicion + hecho);
      if (leidos != ssize_t(n)) throw Error{Textodeconjuntosinleer(origen, leidos < 0 ? errno : 0)};
      if (int e = es::Escribir(destino.fd, bufer.data(), n)) throw Error{Textodemiembrosinescribir(ruta, e)};
      hecho += n;
    }
    if (sistema::Sincronizararchivo(destino.fd) != 0) throw Error{Textodemiembrosinescribir(ruta, errno)};
  }
}

}  // namespace tarvelo
