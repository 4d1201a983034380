// The main form's data folder and its reaction to a record file that cannot
// be read.
#include "app/TFEdit.h"
#include "platform/dialogos.h"
#include "store/directorios.h"
#include "store/protegidos.h"
#include "store/tablasderegistros.h"

void TFEdit::Verificardirectoriodedatos() {
  try {
    directorio = tarvelo::Verificardirectoriodedatos(directorio);
  } catch (const tarvelo::Carpetanocreada& e) {
    // A folder whose creation was refused has its own box first; a look
    // that failed made or refused nothing: its text, shown next, says it all.
    if (!e.carpeta.empty() && !e.codigo)
      plataforma::Mensaje(nullptr, tarvelo::Textodecarpetanocreada(e.carpeta), u"Error",
                          plataforma::Botones::aceptar, plataforma::Icono::error);
    throw;
  }
}

void TFEdit::Fallodelectura(int& archivo, std::u16string_view texto, const std::string& ruta, int error) {
  const std::u16string mensaje = tarvelo::Mensajedelectura(texto, ruta, error);
  plataforma::Servicio().Mostrarmensaje(mensaje);
  tarvelo::Cerrararchivo(archivo);
  // The working files are the only copy of data that may be unsaved: this
  // close must not clear them.
  Cerrarsinborrar(mensaje);
}
