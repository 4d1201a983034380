#include "sets/comandos.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

#include "durable/intercambio.h"
#include "sets/abrir.h"
#include "sets/archivodeconjunto.h"
#include "sets/guardar.h"
#include "sets/nuevo.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/directorios.h"
#include "store/errores.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "store/version.h"

namespace tarvelo {
namespace {

void Mostrar(Ventanadeconjunto& ventana, const std::optional<Aviso>& aviso) {
  if (aviso) Mostraraviso(*aviso, ventana.Propietario());
}

// What opening a set file came to.
enum class Apertura {
  sincambio,  // the data folder holds the working set it had
  cambiado,   // it holds the set opened
  detenida,   // neither whole, or the set's shift unreadable: the window stops
};

// Every failure is told after `antes` (the reopen after a save says first
// that the set was saved).
Apertura Abrirconjuntoen(Ventanadeconjunto& ventana, const std::u16string& archivo, std::u16string_view antes = {}) {
  Resultadodeapertura r = Ponerconjunto(Directoriodedatos(), archivo);
  if (r.aviso && (!r.cambiado || r.detener)) r.aviso->texto.insert(0, antes);
  if (r.detener) {
    ventana.Detener(r.aviso->texto);
    return Apertura::detenida;
  }
  Mostrar(ventana, r.aviso);
  if (!r.cambiado) return Apertura::sincambio;
  ventana.Cerrararchivos();
  ventana.Reiniciararbol();
  ventana.Limpiarentradas();
  ventana.Ponerarchivoconjunto(archivo);
  ventana.Ponerguardado(true);
  // The data folder holds the new set from here on: the title names it even
  // when a record file of it cannot be opened below.
  ventana.Ponertitulo(Titulodeconjunto(archivo));
  try {
    ventana.Abrirturnoactual();
    ventana.Cargarindice();
  } catch (const Error& e) {
    // A bare text (a record file that does not open, even at a second try)
    // is told as the file's failure; any other error goes on to the
    // handler's boundary. The set is whole in the data folder, but this
    // shift's records cannot be read: shown without them, the shift would
    // look empty, and work done on it would be saved as if it were. The
    // window closes keeping every file, and the next start reads them again.
    if (e.Comosemuestra() != Error::Forma::cadena) throw;
    const std::u16string texto = e.Texto() + kTurnoilegible;
    Aviso aviso = Avisodearchivo(texto);
    aviso.texto.insert(0, antes);
    Mostraraviso(aviso, ventana.Propietario());
    ventana.Cerrarsinborrar(aviso.texto);
    return Apertura::detenida;
  } catch (const std::runtime_error& e) {
    Mostraraviso(Avisosimple(std::u16string(antes) + Utf8aUtf16(e.what())), ventana.Propietario());
  } catch (const std::bad_alloc&) {
    Mostraraviso(Avisosimple(std::u16string(antes) + Textodeultimoerror(ENOMEM)), ventana.Propietario());
  }
  return Apertura::cambiado;
}

}  // namespace

bool Guardarconjunto(Ventanadeconjunto& ventana) {
  if (ventana.Guardado()) return true;
  if (ventana.Archivoconjunto().empty()) return Guardarcomo(ventana);
  Resultadodeguardado r = Guardarconjuntocomo(Directoriodedatos(), ventana.Archivoconjunto());
  Mostrar(ventana, r.aviso);
  // A file not known to be on the disk is no save to drop the working set for.
  const bool guardado = r.guardado && !r.sinasegurar;
  ventana.Ponerguardado(guardado);
  return guardado;
}

bool Guardarcomo(Ventanadeconjunto& ventana) {
  std::optional<std::u16string> archivo = ventana.Elegirarchivoparaguardar();
  if (!archivo) return false;
  Resultadodeguardado r = Guardarconjuntocomo(Directoriodedatos(), *archivo);
  Mostrar(ventana, r.aviso);
  // A save that did not happen leaves the window as it was: the set keeps the
  // file its title names and its saved flag, so a later "Guardar" writes
  // where the title says (or asks again for an untitled set), never into a
  // file the user has not seen written.
  if (!r.guardado) return false;
  ventana.Ponerarchivoconjunto(*archivo);
  ventana.Ponerguardado(true);
  // The set is in that file now, whatever the reopen below does: the title
  // must name the file a later "Guardar" writes into.
  ventana.Ponertitulo(Titulodeconjunto(*archivo));
  // A reopen that did not bring the set in leaves the working set, which the
  // file holds, under the note the save wrote for that file.
  Abrirconjuntoen(ventana, *archivo, kGuardadosinreabrir);
  // The file holds the set, and the window follows it; but a file not known
  // to be on the disk is no save to drop the working set for.
  if (r.sinasegurar) {
    ventana.Ponerguardado(false);
    return false;
  }
  return true;
}

void Abrirconjunto(Ventanadeconjunto& ventana, std::u16string archivo) { Abrirconjuntoen(ventana, archivo); }

Restosdelinicio Recogerrestosaliniciar(const std::string& carpeta) {
  return Recogerrestosdelinicio(carpeta, {kArchivotemporal}, Ordenacionesdeturnos(), Largomaximodecambio());
}

void Recogerrestos(Ventanadeconjunto& ventana) { Mostrarrestos(ventana, Limpiarrestos(Directoriodedatos())); }

void Mostrarrestos(Ventanadeconjunto& ventana, const Restos& r) {
  if (r.cambiado) ventana.Ponerguardado(false);
  if (r.error)
    Mostraraviso(Avisosimple(Textodeintercambiosinterminar(r, Directoriodedatos())), ventana.Propietario());
  else if (r.errormarca)
    Mostraraviso(Avisosimple(Textodemarcasinborrar(Directoriodedatos(), r.errormarca)), ventana.Propietario());
}

bool Conservarcambios(Ventanadeconjunto& ventana) {
  Recogerrestos(ventana);
  if (ventana.Guardado()) return true;
  Aviso pregunta = Preguntadecambios();
  switch (plataforma::Mensaje(ventana.Propietario(), pregunta.texto, pregunta.titulo,
                              pregunta.botones, pregunta.icono)) {
    case plataforma::Respuesta::si:
      return Guardarconjunto(ventana);
    case plataforma::Respuesta::no:
      return true;
    default:
      return false;  // no answer: nothing is dropped
  }
}

void Abrir(Ventanadeconjunto& ventana) {
  // A No keeps the changes unsaved: cancelling the dialog next must not lose
  // the mark that they still need saving.
  if (!Conservarcambios(ventana)) return;
  std::optional<std::u16string> archivo = ventana.Elegirarchivoparaabrir();
  if (archivo) Abrirconjunto(ventana, *archivo);
}

namespace {

// The working set was replaced by a new one (or by none): the window shows an
// untitled, saved, empty set. False, with its message shown and nothing
// changed, when the replacement could not be done whole; a replacement that
// could be neither done nor undone stops the window.
bool Vaciarventana(Ventanadeconjunto& ventana, const Resultadodenuevo& r) {
  if (r.detener) {
    ventana.Detener(r.aviso->texto);
    return false;
  }
  if (!r.hecho) {
    Mostrar(ventana, r.aviso);
    return false;
  }
  ventana.Cerrararchivos();
  ventana.Reiniciararbol();
  ventana.Ponerarchivoconjunto(u"");
  ventana.Ponerguardado(true);
  ventana.Ponertitulo(Titulodeprograma());
  ventana.Limpiarentradas();
  Mostrar(ventana, r.aviso);
  return true;
}

}  // namespace

bool Eliminaarchivos(Ventanadeconjunto& ventana) {
  return Vaciarventana(ventana, Eliminararchivosdedatos(Directoriodedatos()));
}

void Nuevo(Ventanadeconjunto& ventana) {
  if (!Conservarcambios(ventana)) return;
  // Shift 1's empty record files and the new index come in as one swap.
  if (!Vaciarventana(ventana, Ponerconjuntonuevo(Directoriodedatos()))) return;
  try {
    ventana.Ponerturno(1);
    ventana.Abrirturnoactual();
    ventana.Cargarindice();
    ventana.Mostrarinicio();
  } catch (const Fallodesistema& f) {
    Mostraraviso(Avisosimple(kErroralcrear + Textodeultimoerror(f.codigo)), ventana.Propietario());
  } catch (const std::runtime_error& e) {
    Mostraraviso(Avisosimple(Utf8aUtf16(e.what())), ventana.Propietario());
  } catch (const std::bad_alloc&) {
    Mostraraviso(Avisosimple(kErroralcrear + Textodeultimoerror(ENOMEM)), ventana.Propietario());
  }
}

std::optional<std::u16string> Conjuntodelalinea(const std::vector<std::u16string>& argumentos) {
  if (argumentos.size() != 2 || argumentos[1].empty()) return std::nullopt;
  const std::u16string& ruta = argumentos[1];
  if (ruta[0] == u'/') return ruta;
  std::string actual(4096, '\0');
  if (!getcwd(actual.data(), actual.size())) return ruta;
  actual.resize(actual.find('\0'));
  return Utf8aUtf16(actual) + (actual == "/" ? u"" : u"/") + ruta;
}

}  // namespace tarvelo
