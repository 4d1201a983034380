#include "sets/abrir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sets/archivodeconjunto.h"
#include "sets/es.h"
#include "sets/intercambio.h"
#include "store/errores.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

// Copies the chosen file into a new owner-only work copy. Gives 0 or the errno.
int Copiaraltrabajo(const std::string& origen, const std::string& trabajo) {
  // Not blocking on open: a named pipe given as a set must not hang the program.
  es::Descriptor entrada(open(origen.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!entrada.Abierto()) return errno;
  struct stat st;
  if (fstat(entrada.fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  es::Descriptor salida(
      open(trabajo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!salida.Abierto()) return errno;
  if (int e = es::Copiar(entrada.fd, [&salida](const char* datos, std::size_t n) {
        return es::Escribir(salida.fd, datos, n);
      }))
    return e;
  return salida.Cerrar();
}

// Removes the work copy when the open ends, whatever the way.
struct Copiadetrabajo {
  std::string ruta;
  ~Copiadetrabajo() { unlink(ruta.c_str()); }
};

}  // namespace

Resultadodeapertura Ponerconjunto(const std::string& carpeta, const std::u16string& archivo) {
  Resultadodeapertura r;
  auto fallo = [&r](int codigo) {
    r.aviso = Avisosimple(kErroralabrir + Textodeultimoerror(codigo));
    return r;
  };
  if (!es::Esdirectorio(carpeta)) return fallo(ENOENT);
  Limpiarrestos(carpeta);
  const std::string trabajo = carpeta + kArchivotemporal;
  if (unlink(trabajo.c_str()) != 0 && errno != ENOENT) return fallo(errno);
  if (int e = Copiaraltrabajo(Convertiracadena(archivo), trabajo)) {
    unlink(trabajo.c_str());
    return fallo(e);
  }
  Copiadetrabajo copia{trabajo};

  es::Descriptor lectura(open(trabajo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!lectura.Abierto()) return fallo(errno);
  const int fd = lectura.fd;
  struct stat st;
  if (fstat(fd, &st) != 0) return fallo(errno);

  Contenidodeconjunto contenido = Leercabecera(fd, std::uint64_t(st.st_size));
  if (contenido.defecto != Defectodeconjunto::ninguno) {
    r.aviso = Avisosimple(Textodedefecto(contenido.defecto));
    return r;
  }
  Carpetaprivada nuevos(carpeta);
  if (!nuevos.Creada()) return fallo(nuevos.Error());
  try {
    Desempaquetar(fd, contenido, nuevos.Ruta());
  } catch (const Fallodeconjunto& f) {
    r.aviso = Avisosimple(f.texto);
    return r;
  }
  std::vector<std::string> nombres;
  for (const Miembrodeconjunto& m : contenido.miembros) nombres.push_back(Nombreendisco(m.nombre));
  if (int e = Intercambiar(carpeta, nuevos.Ruta(), nombres)) return fallo(e);
  r.cambiado = true;
  return r;
}

}  // namespace tarvelo
