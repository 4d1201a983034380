#include "sets/guardar.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "durable/es.h"
#include "durable/intercambio.h"
#include "durable/mirada.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "sets/archivodeconjunto.h"
#include "sets/nota.h"
#include "store/archivosdeturno.h"
#include "store/descarte.h"
#include "store/errores.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/texto.h"

namespace tarvelo {

Resultadodemovimiento Moveralugar(const std::string& origen, const std::string& destino) {
  Resultadodemovimiento r;
  const es::Apertura apertura = es::Abrirarchivoregular(origen, O_RDONLY | O_CLOEXEC);
  es::Descriptor entrada(apertura.fd);
  if (!entrada.Abierto()) {
    r.lectura = apertura.error;
    return r;
  }
  Reemplazoatomico copia(destino, Permisos::Delusuario);
  int escrito = 0;  // a failure of the copy's own writes, told apart from a read's
  const int e = es::Copiar(entrada.fd, [&](const char* datos, std::size_t n) {
    if (copia.Escribir(datos, n)) return 0;
    return escrito = copia.Error() ? copia.Error() : EIO;
  });
  if (e && !escrito) {
    r.lectura = e;
    return r;
  }
  const bool hecho = !e && copia.Confirmar();
  r.reemplazo = copia.Resultado(hecho);
  // The work copy left over is removed by the next save or start.
  if (copia.Enlugar()) sistema::Borrar(origen.c_str());
  return r;
}

namespace {

// The notice of a failed move.
std::u16string Textodemovimiento(const Resultadodemovimiento& m, const std::string& trabajo) {
  if (m.lectura) return Textodedatoilegible(trabajo, m.lectura);
  // The folder as the set file's path is shown.
  return Motivodereemplazo(m.reemplazo.error, m.reemplazo.rechazo, Convertiracadenaancha(m.reemplazo.carpeta),
                           Convertiracadenaancha(m.reemplazo.propietario));
}

// A save that failed puts back the note it replaced; one that cannot be put
// back is told after the failure: the set would start under the file's name.
void Devolvernota(Resultadodeguardado& r, const std::string& carpeta, const std::u16string& archivo,
                  const Notaanterior& nota) {
  int e = 0;
  try {
    e = Restaurarnota(carpeta, nota);
  } catch (const std::bad_alloc&) {
    e = ENOMEM;
  }
  if (e && r.aviso) r.aviso->texto += u"\n\n" + Textodenotasinrestaurar(carpeta, archivo, e);
}

}  // namespace

Resultadodeguardado Guardarconjuntocomo(const std::string& carpeta, const std::u16string& archivo) {
  Resultadodeguardado r;
  std::u16string descarte;  // the notice of the timetables discarded, told first
  if (archivo.empty()) return r;
  const std::string destino = Convertiracadena(archivo);
  // Nothing to save is not a save: the caller must not mark the set saved.
  // A folder that cannot be looked at is not known to be missing: told.
  if (const Mirada datos = Mirarsiguiendo(carpeta); !datos.Escarpeta()) {
    r.aviso = Avisosimple(datos.Fallida()
                              ? Textodeconjuntonoguardado(destino, Textodearchivoycausa(carpeta, datos.error))
                              : std::u16string(kSindatos));
    return r;
  }
  // Every failure says that the set was not saved, and where it was to go.
  const auto fallo = [&](const std::u16string& detalle) {
    r.aviso = Avisosimple(Textodeconjuntonoguardado(destino, detalle));
  };
  // What the save replaced of the data folder's note, put back when it fails.
  Notaanterior nota;
  try {
    // Files that a failed restore left aside belong to the set being saved;
    // a swap that could not be ended leaves no set whole to save.
    const Restos restos = Limpiarrestos(carpeta);
    if (restos.error) {
      fallo(Textodeintercambiosinterminar(restos, carpeta));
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
    // The working set is named for the set file before that file holds it:
    // cut after the file is in place, a start must not name the set for the
    // file it came from, which a "Guardar" would then write over.
    // A note that cannot be written stops the save before the file changes.
    if (const int e = Anotarantesdeguardar(carpeta, archivo, nota)) {
      sistema::Borrar((carpeta + kArchivotemporal).c_str());
      fallo(Textodenotasinanotar(carpeta, e));
    } else if (const Resultadodemovimiento m = Moveralugar(carpeta + kArchivotemporal, destino);
               m.reemplazo.enlugar) {
      // In place, whole: the set is in that file, even if its folder's sync
      // failed and a power cut might still take it back.
      r.guardado = true;
      r.sinasegurar = m.reemplazo.error != 0;
      if (m.reemplazo.error) {
        const std::u16string sinasegurar = Textodeconjuntosinasegurar(destino, m.reemplazo.error);
        r.aviso = Avisosimple(r.aviso ? r.aviso->texto + u"\n\n" + sinasegurar : sinasegurar);
      }
      descarte = Avisodeordenacionesdescartadas(Borrarordenaciones(carpeta, ajenas));
    } else {
      fallo(Textodemovimiento(m, carpeta + kArchivotemporal));
    }
  } catch (const Fallodesistema& f) {
    // Only a listing of the data folder throws this.
    fallo(kErroralguardar + Textodearchivoycausa(carpeta, f.codigo));
  } catch (const Error& f) {
    fallo(f.Texto());
  } catch (const std::bad_alloc&) {
    fallo(Textodeultimoerror(ENOMEM));
  }
  // What was discarded comes first.
  if (!descarte.empty())
    r.aviso = Avisosimple(r.aviso ? descarte + u"\n\n" + r.aviso->texto : descarte);
  if (!r.guardado) Devolvernota(r, carpeta, archivo, nota);
  return r;
}

}  // namespace tarvelo
