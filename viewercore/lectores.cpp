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
#include "store/motivos.h"
#include "store/ordenacion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "store/vigencia.h"
#include "viewercore/listas.h"

namespace tarvelo {

// Nested in the reader, so that its name is the reader's own: a class of
// the same name elsewhere in the program would share its inline members
// with it, an implicit destructor among them.
class Lectordeturno::Archivo {
 public:
  enum class Estado { leido, falta, noabre, incompleto };

  explicit Archivo(const std::string& ruta_) : ruta(ruta_) {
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
  ~Archivo() {
    if (fd >= 0) sistema::Cerrar(fd);
  }
  Archivo(const Archivo&) = delete;
  Archivo& operator=(const Archivo&) = delete;

  // A record file: as many whole records as its size holds (a trailing part
  // of a record is not one), each at its file position. Nothing is kept of a
  // file that cannot be read whole; error holds the system's code of a call
  // that failed.
  template <class Registro>
  bool Leerregistros(Tabladeregistros<Registro>& tabla) {
    if (estado != Estado::leido) return false;
    if (Leertabla(fd, tabla, error) == Lectura::completa) return true;
    estado = Estado::incompleto;
    tabla = {};
    return false;
  }

  // The timetable: exactly 216 bytes for each of the shift's groups. A file
  // of any other size was written for other data (or is the empty file a run
  // that found no timetable leaves) and is not read.
  bool Leerceldas(std::size_t grupos, std::vector<std::int32_t>& celdas) {
    if (estado != Estado::leido) return false;
    if (grupos == 0 || tamano != grupos * kBytesporgrupo) return false;
    celdas.resize(grupos * kCeldas);
    if (es::Leerexacto(fd, celdas.data(), grupos * kBytesporgrupo, error) == grupos * kBytesporgrupo)
      return true;
    estado = Estado::incompleto;
    celdas.clear();
    return false;
  }

  // A failure's text: texto, the file's path and why. A file that did not
  // open, or was refused before it was read for holding more records than a
  // shift can have (EFBIG, with its size), is told by what the path is; a
  // read by the system's cause, or as a file that ended early.
  std::u16string Fallo(std::u16string_view texto) const {
    return std::u16string(texto) + u"\n" + Utf8aUtf16(ruta) + u"\n" +
           (estado == Estado::noabre || error == EFBIG ? Motivodearchivo(ruta, error, tamano)
                                                        : Causadelectura(error));
  }

  const std::string ruta;
  Estado estado = Estado::leido;
  int error = 0;
  std::uint64_t tamano = 0;

 private:
  int fd = -1;
};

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
  archivo = std::make_unique<Archivo>(directorio + nombre);
  error = archivo->error;
  switch (archivo->estado) {
    case Archivo::Estado::falta:
      return Fallar();
    case Archivo::Estado::noabre:
      switch (paso) {
        case Paso::profesores: return Fallar(archivo->Fallo(u"Fallo al abrir el archivo de profesores"));
        case Paso::asignaturas: return Fallar(archivo->Fallo(u"Fallo al abrir el archivo de asignaturas"));
        case Paso::ordenacion: return Fallar(archivo->Fallo(u"Fallo al abrir el archivo de Tarvelos"));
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
  const bool leido = archivo && archivo->Leerregistros(tablas.profesores);
  error = archivo ? archivo->error : 0;
  constexpr std::u16string_view kTexto = u"Error durante la lectura del archivo de datos de los profesores de este turno.";
  const std::u16string mensaje = archivo ? archivo->Fallo(kTexto) : std::u16string(kTexto);
  archivo.reset();
  if (leido) return true;
  cerrar = true;
  return Fallar(mensaje);
}

bool Lectordeturno::Leerasignaturas() {
  Liberarasignaturas();
  const bool leido = archivo && archivo->Leerregistros(tablas.asignaturas);
  error = archivo ? archivo->error : 0;
  const std::u16string mensaje = archivo ? archivo->Fallo(kLecturaasignaturas) : std::u16string(kLecturaasignaturas);
  archivo.reset();
  if (!leido) return Fallar(mensaje);
  Reunirgrupos();
  return true;
}

bool Lectordeturno::Leerordenacion() {
  tablas.ordenacion.clear();
  const bool leido = archivo && archivo->Leerceldas(tablas.grupos.size(), tablas.ordenacion);
  error = archivo ? archivo->error : 0;
  // A file of another size is no timetable of these records (the empty file
  // of a run that found none among them): nothing to show, nothing to tell.
  const std::u16string mensaje =
      error && archivo ? archivo->Fallo(u"Error durante la lectura del archivo de Tarvelos.") : std::u16string();
  archivo.reset();
  if (!leido) return Fallar(mensaje);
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
