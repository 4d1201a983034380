#include "sets/abrir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "sets/archivodeconjunto.h"
#include "sets/intercambio.h"
#include "store/errores.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

bool Esdirectorio(const std::string& ruta) {
  struct stat st;
  return !ruta.empty() && stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies the chosen file into a new owner-only work copy. Gives 0 or the errno.
int Copiaraltrabajo(const std::string& origen, const std::string& trabajo) {
  // Not blocking on open: a named pipe given as a set must not hang the program.
  int entrada = open(origen.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (entrada < 0) return errno;
  struct stat st;
  int e = fstat(entrada, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL : 0;
  int salida = -1;
  if (!e) {
    salida = open(trabajo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (salida < 0) e = errno;
  }
  std::vector<char> bufer(64 * 1024);
  while (!e) {
    ssize_t n = read(entrada, bufer.data(), bufer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) e = errno;
    if (n <= 0) break;
    for (ssize_t hecho = 0; !e && hecho < n;) {
      ssize_t w = write(salida, bufer.data() + hecho, std::size_t(n - hecho));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) e = w < 0 ? errno : EIO;
      else hecho += w;
    }
  }
  close(entrada);
  if (salida >= 0 && close(salida) != 0 && !e) e = errno;
  return e;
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
  if (!Esdirectorio(carpeta)) return fallo(ENOENT);
  Limpiarrestos(carpeta);
  const std::string trabajo = carpeta + kArchivotemporal;
  if (unlink(trabajo.c_str()) != 0 && errno != ENOENT) return fallo(errno);
  if (int e = Copiaraltrabajo(Convertiracadena(archivo), trabajo)) {
    unlink(trabajo.c_str());
    return fallo(e);
  }
  Copiadetrabajo copia{trabajo};

  int fd = open(trabajo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fallo(errno);
  struct Cierre {
    int fd;
    ~Cierre() { close(fd); }
  } cierre{fd};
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
