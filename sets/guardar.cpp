#include "sets/guardar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "sets/archivodeconjunto.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

bool Esdirectorio(const std::string& ruta) {
  struct stat st;
  return !ruta.empty() && stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies a file's bytes into a new file that replaces the target at once.
int Copiarreemplazando(const std::string& origen, const std::string& destino) {
  int fd = open(origen.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  Reemplazoatomico copia(destino);
  int e = copia.Abierto() ? 0 : copia.Error();
  std::vector<char> bufer(64 * 1024);
  while (!e) {
    ssize_t n = read(fd, bufer.data(), bufer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) e = errno;
    if (n <= 0) break;
    if (!copia.Escribir(bufer.data(), std::size_t(n))) e = copia.Error();
  }
  close(fd);
  if (!e && !copia.Confirmar()) e = copia.Error();
  return e;
}

}  // namespace

int Moveralugar(const std::string& origen, const std::string& destino) {
  if (rename(origen.c_str(), destino.c_str()) == 0) return 0;
  if (errno != EXDEV) return errno;
  if (int e = Copiarreemplazando(origen, destino)) return e;
  unlink(origen.c_str());
  return 0;
}

Resultadodeguardado Guardarconjuntocomo(const std::string& carpeta, const std::u16string& archivo) {
  Resultadodeguardado r;
  if (archivo.empty()) return r;
  // Nothing to save is not a save: the caller must not mark the set saved.
  if (!Esdirectorio(carpeta)) {
    r.aviso = Avisosimple(kSindatos);
    return r;
  }
  try {
    Generararchivodedatos(carpeta, Listarmiembros(carpeta));
    if (int e = Moveralugar(carpeta + kArchivotemporal, Convertiracadena(archivo))) {
      r.aviso = Avisosimple(Textodeultimoerror(e));
      return r;
    }
    r.guardado = true;
  } catch (const Fallodesistema& f) {
    r.aviso = Avisosimple(kErroralguardar + Textodeultimoerror(f.codigo));
  } catch (const Fallodeconjunto& f) {
    r.aviso = Avisosimple(f.texto);
  } catch (const std::bad_alloc&) {
    r.aviso = Avisosimple(Textodeultimoerror(ENOMEM));
  }
  return r;
}

}  // namespace tarvelo
