#include "store/protegidos.h"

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
#include "store/motivos.h"
#include "store/texto.h"
#include "durable/mirada.h"
#include "durable/sistema.h"

namespace tarvelo {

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
    sistema::Cerrar(fd);
    sistema::Borrar(ruta.c_str());
    errno = e;
    return -1;
  }
  return fd;
}

void Creararchivoprotegido(const std::string& ruta) {
  int fd = Abrirarchivoprotegido(ruta);
  if (fd >= 0) {
    sistema::Cerrar(fd);
    return;
  }
  int e = errno;
  if (e == EEXIST) return;
  throw Error{u"Se produjo un error al intentar abrir el archivo:\n" + Textodearchivoycausa(ruta, e)};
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

void Asegurararchivoprotegido(const std::string& ruta) {
  const Mirada m = Mirarsiguiendo(ruta);
  if (m.Fallida())
    throw Error{u"Se produjo un error al intentar abrir el archivo:\n" + Textodearchivoycausa(ruta, m.error)};
  if (m.Falta()) Creararchivoprotegido(ruta);
}

std::u16string Textodecarpetanocreada(const std::string& ruta) {
  return u"Error al intentar crear el directorio\n" + Utf8aUtf16(ruta) + u"\nVerifique si tiene los permisos necesarios.";
}

void Verificararchivodeturno(std::int32_t turno) {
  Asegurararchivoprotegido(Directoriodedatos() + Archivosdelturno(turno).ordenacion);
}

}  // namespace tarvelo
