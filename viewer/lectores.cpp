#include "viewer/lectores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/ordenacion.h"
#include "viewer/listas.h"

namespace tarvelo {

int Accesoaarchivos::Abrir(const std::string& ruta, int& error) {
  int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  error = fd < 0 ? errno : 0;
  return fd;
}

long Accesoaarchivos::Leer(int descriptor, void* datos, std::size_t cantidad, int& error) {
  ssize_t n = ::read(descriptor, datos, cantidad < SSIZE_MAX ? cantidad : SSIZE_MAX);
  error = n < 0 ? errno : 0;
  return long(n);
}

void Accesoaarchivos::Cerrar(int descriptor) { ::close(descriptor); }

Accesoaarchivos& Accesodelsistema() {
  static Accesoaarchivos sistema;
  return sistema;
}

namespace {

enum class Estado { leido, falta, noabre, incompleto };

// One of the shift's files, open for reading while the object lives.
class Archivoabierto {
 public:
  Archivoabierto(Accesoaarchivos& acceso_, const std::string& ruta) : acceso(acceso_) {
    // Only a regular file under an absolute path counts: with no data folder
    // known, nothing is read from a relative one.
    struct stat st;
    if (ruta.empty() || ruta[0] != '/' || stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      estado = Estado::falta;
      return;
    }
    fd = acceso.Abrir(ruta, error);
    if (fd < 0) {
      estado = Estado::noabre;
      return;
    }
    if (fstat(fd, &st) != 0) {
      error = errno;
      estado = Estado::incompleto;
      return;
    }
    tamano = std::uint64_t(st.st_size);
  }
  ~Archivoabierto() {
    if (fd >= 0) acceso.Cerrar(fd);
  }
  Archivoabierto(const Archivoabierto&) = delete;
  Archivoabierto& operator=(const Archivoabierto&) = delete;

  // Reads exactly cantidad bytes from the start. A read that ends early is a
  // failure; error holds a system code only when a call failed.
  bool Leer(void* destino, std::size_t cantidad) {
    auto* p = static_cast<unsigned char*>(destino);
    while (cantidad > 0) {
      long n = acceso.Leer(fd, p, cantidad, error);
      if (n < 0 && error == EINTR) continue;
      if (n <= 0) {
        if (n == 0) error = 0;
        estado = Estado::incompleto;
        return false;
      }
      p += n;
      cantidad -= std::size_t(n);
    }
    return true;
  }

  Estado estado = Estado::leido;
  int error = 0;
  std::uint64_t tamano = 0;

 private:
  Accesoaarchivos& acceso;
  int fd = -1;
};

// A record file: as many whole records as its size holds (a trailing part of
// a record is not one), each at its file position. Nothing is kept of a file
// that cannot be read whole.
template <class Registro>
Estado Leerregistros(Accesoaarchivos& acceso, const std::string& ruta, std::vector<Registro>& tabla,
                     int& error) {
  Archivoabierto archivo(acceso, ruta);
  error = archivo.error;
  if (archivo.estado != Estado::leido) return archivo.estado;
  std::uint64_t cantidad = archivo.tamano / sizeof(Registro);
  // Record positions are stored as 32-bit numbers in the timetable.
  if (cantidad > std::uint64_t(INT32_MAX)) return Estado::incompleto;
  tabla.resize(std::size_t(cantidad));
  if (!archivo.Leer(tabla.data(), tabla.size() * sizeof(Registro))) {
    tabla.clear();
    error = archivo.error;
    return Estado::incompleto;
  }
  return Estado::leido;
}

// The timetable: exactly 216 bytes for each of the shift's groups. A file of
// any other size was written for other data (or is the empty file a run that
// found no timetable leaves) and is not read.
Estado Leerordenacion(Accesoaarchivos& acceso, const std::string& ruta, std::size_t grupos,
                      std::vector<std::int32_t>& celdas, int& error) {
  Archivoabierto archivo(acceso, ruta);
  error = archivo.error;
  if (archivo.estado != Estado::leido) return archivo.estado;
  if (grupos == 0 || archivo.tamano != grupos * kBytesporgrupo) return Estado::incompleto;
  celdas.resize(grupos * kCeldas);
  if (!archivo.Leer(celdas.data(), grupos * kBytesporgrupo)) {
    celdas.clear();
    error = archivo.error;
    return Estado::incompleto;
  }
  return Estado::leido;
}

}  // namespace

Cargadeturno Cargarturno(const std::string& directorio, std::int32_t turno, Accesoaarchivos& acceso) {
  Cargadeturno carga;
  const Archivosdeturno& nombres = Archivosdelturno(turno);
  Tablasdeconsulta t;
  int error = 0;

  switch (Leerregistros(acceso, directorio + nombres.profesores, t.profesores, error)) {
    case Estado::leido: break;
    case Estado::falta: return carga;
    case Estado::noabre:
      carga.mensajes.push_back(u"Fallo al abrir el archivo de profesores");
      return carga;
    case Estado::incompleto:
      carga.mensajes.push_back(
          u"Error durante la lectura del archivo de datos de los profesores de este turno.");
      carga.cerrar = true;
      return carga;
  }

  switch (Leerregistros(acceso, directorio + nombres.asignaturas, t.asignaturas, error)) {
    case Estado::leido: break;
    case Estado::falta: return carga;
    case Estado::noabre:
      carga.mensajes.push_back(u"Fallo al abrir el archivo de asignaturas");
      return carga;
    case Estado::incompleto:
      carga.mensajes.push_back(
          error ? Textodeultimoerror(error)
                : u"Error durante la lectura del archivo con los datos de las asignaturas de este "
                  u"turno.");
      return carga;
  }

  // The rows are numbered by the rule the engine wrote them with.
  t.grupos = Listadegrupos(t.asignaturas);
  switch (Leerordenacion(acceso, directorio + nombres.ordenacion, t.grupos.size(), t.ordenacion, error)) {
    case Estado::leido: break;
    case Estado::falta: return carga;
    case Estado::noabre:
      carga.mensajes.push_back(error ? Textodeultimoerror(error)
                                     : u"Fallo al abrir el archivo de Tarvelos");
      return carga;
    case Estado::incompleto:
      if (error) carga.mensajes.push_back(Textodeultimoerror(error));
      return carga;
  }

  t.listaprofesores = Listadeprofesores(t.profesores);
  t.listagrupos = Listadeetiquetasdegrupo(t.asignaturas);
  carga.tablas = std::move(t);
  carga.completa = true;
  return carga;
}

}  // namespace tarvelo
