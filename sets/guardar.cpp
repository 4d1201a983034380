#include "sets/guardar.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "durable/es.h"
#include "durable/intercambio.h"
#include "durable/mododelusuario.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "sets/archivodeconjunto.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

// Copies a file's bytes into a new file that replaces the target at once.
int Copiarreemplazando(const std::string& origen, const std::string& destino) {
  es::Descriptor entrada(es::Abrirarchivoregular(origen, O_RDONLY | O_CLOEXEC));
  if (!entrada.Abierto()) return errno;
  Reemplazoatomico copia(destino, Permisos::Delusuario);
  if (!copia.Abierto()) return copia.Error();
  int e = es::Copiar(entrada.fd, [&copia](const char* datos, std::size_t n) {
    return copia.Escribir(datos, n) ? 0 : copia.Error();
  });
  if (!e && !copia.Confirmar()) e = copia.Error();
  return e;
}

// The folder a path is in, with its "/".
std::string Carpetade(const std::string& ruta) { return ruta.substr(0, ruta.rfind('/') + 1); }

}  // namespace

int Moveralugar(const std::string& origen, const std::string& destino) {
  // The file becomes the user's: its mode is set while it is still in the
  // data folder, which no one else may enter, so it is never seen otherwise.
  mode_t modo = 0;
  if (int e = Mododelusuario(destino, modo)) return e;
  if (sistema::Cambiarmodo(origen.c_str(), modo) != 0) return errno;
  if (sistema::Renombrar(origen.c_str(), destino.c_str()) == 0) {
    // Both folders on the disk: the file the user saved outlasts a power
    // cut, and so does the work copy's leaving.
    if (sistema::Sincronizarcarpeta(Carpetade(destino).c_str()) != 0) return errno;
    return sistema::Sincronizarcarpeta(Carpetade(origen).c_str()) != 0 ? errno : 0;
  }
  if (errno != EXDEV) return errno;
  // Another file system: a copy replaces the file, its folder synced.
  if (int e = Copiarreemplazando(origen, destino)) return e;
  // The work copy left over is removed by the next save or start.
  sistema::Borrar(origen.c_str());
  return 0;
}

Resultadodeguardado Guardarconjuntocomo(const std::string& carpeta, const std::u16string& archivo) {
  Resultadodeguardado r;
  if (archivo.empty()) return r;
  // Nothing to save is not a save: the caller must not mark the set saved.
  if (!es::Esdirectorio(carpeta)) {
    r.aviso = Avisosimple(kSindatos);
    return r;
  }
  try {
    // Files that a failed restore left aside belong to the set being saved;
    // a swap that could not be ended leaves no set whole to save.
    const Restos restos = Limpiarrestos(carpeta);
    if (restos.error) {
      r.aviso = Avisosimple(Textodeintercambiosinterminar(restos, carpeta));
      return r;
    }
    // A mark left by a swap that ended does not stop the save; it is told.
    if (restos.errormarca) r.aviso = Avisosimple(Textodemarcasinborrar(carpeta, restos.errormarca));
    Generararchivodedatos(carpeta, Listarmiembros(carpeta));
    if (int e = Moveralugar(carpeta + kArchivotemporal, Convertiracadena(archivo))) {
      r.aviso = Avisosimple(Textodeultimoerror(e));
      return r;
    }
    r.guardado = true;
  } catch (const Fallodesistema& f) {
    r.aviso = Avisosimple(kErroralguardar + Textodeultimoerror(f.codigo));
  } catch (const Error& f) {
    r.aviso = Avisosimple(f.Texto());
  } catch (const std::bad_alloc&) {
    r.aviso = Avisosimple(Textodeultimoerror(ENOMEM));
  }
  return r;
}

}  // namespace tarvelo
