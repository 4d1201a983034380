#include "viewercore/lectores.h"
#include "durable/es.h"
#include "durable/mirada.h"
#include "durable/sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/ordenacion.h"
#include "store/tablasderegistros.h"
#include "store/vigencia.h"
#include "viewercore/listas.h"

namespace tarvelo {

enum class Estado { leido, falta, noabre, incompleto };

// One of the shift's files, open for reading while the object lives.
class Archivoabierto {
 public:
  explicit Archivoabierto(const std::string& ruta) {
    // Only a regular file under an absolute path counts: with no data folder
    // known, nothing is read from a relative one. A look that fails says
    // nothing of the file: it is one that does not open.
    const Mirada mirada = Mirarsiguiendo(ruta);
    if (mirada.Fallida()) {
      error = mirada.error;
      estado = Estado::noabre;
      return;
    }
    if (!mirada.Esregular()) {
      estado = Estado::falta;
      return;
    }
    fd = es::Abrirdatos(ruta, false, error);
    if (fd < 0) {
      estado = Estado::noabre;
      return;
    }
    struct stat st;
    if (sistema::Estado(fd, &st) != 0) {
      error = errno;
      estado = Estado::incompleto;
      return;
    }
    tamano = std::uint64_t(st.st_size);
  }
  ~Archivoabierto() {
    if (fd >= 0) sistema::Cerrar(fd);
  }
  Archivoabierto(const Archivoabierto&) = delete;
  Archivoabierto& operator=(const Archivoabierto&) = delete;

  // Reads exactly cantidad bytes from the start. A read that ends early is a
  // failure; error holds a system code only when a call failed.
  bool Leer(void* destino, std::size_t cantidad) {
    if (es::Leerexacto(fd, destino, cantidad, error) == cantidad) return true;
    estado = Estado::incompleto;
    return false;
  }
  // The whole records of the file, each at its file position.
  template <class Registro>
  bool Leerregistros(Tabladeregistros<Registro>& tabla) {
    if (Leertabla(fd, tabla, error) == Lectura::completa) return true;
    estado = Estado::incompleto;
    return false;
  }

  Estado estado = Estado::leido;
  int error = 0;
  std::uint64_t tamano = 0;

 private:
  int fd = -1;
};

namespace {

// A record file: as many whole records as its size holds (a trailing part of
// a record is not one), each at its file position. Nothing is kept of a file
// that cannot be read whole; error holds the system's code of a call that failed.
template <class Registro>
bool Leerregistros(Archivoabierto* archivo, Tabladeregistros<Registro>& tabla, int& error) {
  error = archivo ? archivo->error : 0;
  if (!archivo || archivo->estado != Estado::leido) return false;
  if (archivo->Leerregistros(tabla)) return true;
  tabla = {};
  error = archivo->error;
  return false;
}

// The timetable: exactly 216 bytes for each of the shift's groups. A file of
// any other size was written for other data (or is the empty file a run that
// found no timetable leaves) and is not read.
bool Leerceldas(Archivoabierto* archivo, std::size_t grupos, std::vector<std::int32_t>& celdas,
                int& error) {
  error = archivo ? archivo->error : 0;
  if (!archivo || archivo->estado != Estado::leido) return false;
  if (grupos == 0 || archivo->tamano != grupos * kBytesporgrupo) return false;
  celdas.resize(grupos * kCeldas);
  if (!archivo->Leer(celdas.data(), grupos * kBytesporgrupo)) {
    celdas.clear();
    error = archivo->error;
    return false;
  }
  return true;
}

}  // namespace

enum class Lectordeturno::Paso { profesores, asignaturas, ordenacion };

Lectordeturno::Lectordeturno(Tablasdeconsulta& tablas_, std::string directorio_,
                             std::int32_t turno_)
    : tablas(tablas_), directorio(std::move(directorio_)), turno(turno_) {}

Lectordeturno::~Lectordeturno() = default;

bool Lectordeturno::Fallar(std::u16string mensaje) {
  archivo.reset();
  tablas = Tablasdeconsulta();
  if (!mensaje.empty()) mensajes.push_back(std::move(mensaje));
  return false;
}

bool Lectordeturno::Abrir(const std::string& nombre, Paso paso) {
  archivo = std::make_unique<Archivoabierto>(directorio + nombre);
  error = archivo->error;
  switch (archivo->estado) {
    case Estado::falta:
      return Fallar();
    case Estado::noabre:
      switch (paso) {
        case Paso::profesores: return Fallar(u"Fallo al abrir el archivo de profesores");
        case Paso::asignaturas: return Fallar(u"Fallo al abrir el archivo de asignaturas");
        case Paso::ordenacion:
          return Fallar(error ? Textodeultimoerror(error) : u"Fallo al abrir el archivo de Tarvelos");
      }
      return Fallar();
    default:
      return true;  // a file whose size is unknown fails its reader
  }
}

bool Lectordeturno::Abrirarchivodeprofesores() {
  return Abrir(Archivosdelturno(turno).profesores, Paso::profesores);
}

bool Lectordeturno::Abrirarchivodeasignaturas() {
  return Abrir(Archivosdelturno(turno).asignaturas, Paso::asignaturas);
}

bool Lectordeturno::Abrirarchivodeordenacion() {
  return Abrir(Archivosdelturno(turno).ordenacion, Paso::ordenacion);
}

bool Lectordeturno::Leerprofesores() {
  Liberarprofesores();
  const bool leido = Leerregistros(archivo.get(), tablas.profesores, error);
  archivo.reset();
  if (leido) return true;
  cerrar = true;
  return Fallar(u"Error durante la lectura del archivo de datos de los profesores de este turno.");
}

bool Lectordeturno::Leerasignaturas() {
  Liberarasignaturas();
  const bool leido = Leerregistros(archivo.get(), tablas.asignaturas, error);
  archivo.reset();
  if (!leido) return Fallar(error ? Textodeultimoerror(error) : std::u16string(kLecturaasignaturas));
  Reunirgrupos();
  return true;
}

bool Lectordeturno::Leerordenacion() {
  tablas.ordenacion.clear();
  const bool leido = Leerceldas(archivo.get(), tablas.grupos.size(), tablas.ordenacion, error);
  archivo.reset();
  if (!leido) return Fallar(error ? Textodeultimoerror(error) : std::u16string());
  // Cells that are not true of the records would show classes that are not
  // the school's (hours changed since, a deleted teacher's blank records):
  // the sheets and pages made from these tables would print them too.
  if (!Celdascorresponden(tablas.ordenacion, tablas.asignaturas.registros))
    return Fallar(std::u16string(kOrdenacionajena));
  tablas.listaprofesores = Listadeprofesores(tablas.profesores.registros);
  tablas.listagrupos = Listadeetiquetasdegrupo(tablas.asignaturas.registros);
  return true;
}

std::int32_t Lectordeturno::Reunirgrupos() {
  // The rows are numbered by the rule the engine wrote them with.
  tablas.grupos = Listadegrupos(tablas.asignaturas.registros);
  return std::int32_t(tablas.grupos.size());
}

void Lectordeturno::Liberarprofesores() {
  tablas.profesores = {};
  tablas.listaprofesores = {};
  tablas.ordenacion = {};
}

void Lectordeturno::Liberarasignaturas() {
  tablas.asignaturas = {};
  tablas.grupos = {};
  tablas.listagrupos = {};
  tablas.ordenacion = {};
}

Cargadeturno Cargarturno(const std::string& directorio, std::int32_t turno) {
  Cargadeturno carga;
  Lectordeturno lector(carga.tablas, directorio, turno);
  carga.completa = Leerenorden(lector);
  carga.mensajes = std::move(lector.mensajes);
  carga.cerrar = lector.cerrar;
  return carga;
}

}  // namespace tarvelo
