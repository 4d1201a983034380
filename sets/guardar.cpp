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
#include "store/archivosdeturno.h"
#include "store/descarte.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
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
  std::u16string descarte;  // the notice of the timetables discarded, told first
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
    // A data file that cannot be read refuses the save before anything changes.
    Listademiembros miembros = Listarmiembros(carpeta);
    // A timetable that does not fit its records is never saved as the set's:
    // it is left out of the set, and once the set is saved it is deleted from
    // the working set too, as a load deletes it (a save that fails changes
    // nothing, and the next load or save finds it again).
    const std::vector<std::int32_t> ajenas = Ordenacionesajenas(carpeta, Leerregistros(carpeta));
    for (std::int32_t turno : ajenas)
      miembros.erase(Utf16aCp1252(Convertiracadenaancha(Archivosdelturno(turno).ordenacion)));
    Generararchivodedatos(carpeta, miembros);
    if (int e = Moveralugar(carpeta + kArchivotemporal, Convertiracadena(archivo))) {
      r.aviso = Avisosimple(Textodeultimoerror(e));
    } else {
      r.guardado = true;
      descarte = Avisodeordenacionesdescartadas(Borrarordenaciones(carpeta, ajenas));
    }
  } catch (const Fallodesistema& f) {
    r.aviso = Avisosimple(kErroralguardar + Textodeultimoerror(f.codigo));
  } catch (const Error& f) {
    r.aviso = Avisosimple(f.Texto());
  } catch (const std::bad_alloc&) {
    r.aviso = Avisosimple(Textodeultimoerror(ENOMEM));
  }
  // What was discarded comes first.
  if (!descarte.empty())
    r.aviso = Avisosimple(r.aviso ? descarte + u"\n\n" + r.aviso->texto : descarte);
  return r;
}

}  // namespace tarvelo
