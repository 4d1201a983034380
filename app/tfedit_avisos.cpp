// What the main form tells of the changes of the records and of the journal
// that makes them whole (store/diario.h): a change a killed run left, a
// journal that could not be read or removed, a timetable or a tree file that
// could not follow a change, and the stop after a change that could be
// neither made nor undone.
#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "durable/es.h"
#include "platform/dialogos.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/motivos.h"
#include "store/ordenacion.h"
#include "store/texto.h"

namespace {

void Avisar(QWidget* propietario, const std::u16string& texto) {
  plataforma::Mensaje(propietario, texto, u"Tarvelo", plataforma::Botones::aceptar, plataforma::Icono::aviso);
}

}  // namespace

void TFEdit::Avisarcambiopendiente(const tarvelo::Resultadodependiente& p) {
  const auto avisar = [this](const std::u16string& texto) { Avisar(this, texto); };
  if (p.errordiario) Avisardiarionoborrado(p.errordiario, p.diarioquitado);
  switch (p.estado) {
    case tarvelo::Pendiente::ninguno:
    case tarvelo::Pendiente::sinhacer:
      // Never committed: undone, the data as before what the user was doing.
      return;
    case tarvelo::Pendiente::terminado:
      // What the user did is there whole. An index it could not write is
      // rebuilt, and told, by the load that follows.
      if (p.errorborrado) Avisarordenacionnoborrada(directorio + p.borradofallido, p.errorborrado);
      return;
    case tarvelo::Pendiente::danado:
      // The records may hold part of a change: they count as unsaved, and
      // the journal that still holds its bytes is named, never deleted.
      guardado = false;
      avisar(std::u16string(p.tamano ? u"Se encontró el registro de una modificación de los profesores y "
                                       u"asignaturas que se interrumpió, pero ocupa " +
                                           tarvelo::Textodebytes(p.tamano) +
                                           u" bytes, más de lo que puede ocupar cualquier modificación de sus "
                                           u"archivos: no es de Tarvelo y no se leyó. No se borró: se apartó en\n"
                            : p.ajeno ? u"Se encontró el registro de una modificación de los profesores y asignaturas "
                                        u"que se interrumpió, pero no corresponde a sus archivos. No se borró: se "
                                        u"apartó en\n"
                                      : u"Se encontró dañado el registro de una modificación de los profesores y "
                                        u"asignaturas que se interrumpió. No se borró: se apartó en\n") +
             tarvelo::Convertiracadenaancha(p.apartado) +
             u"\nLos archivos de profesores y asignaturas pueden tener sólo una parte de esa "
             u"modificación: revíselos antes de guardar el conjunto. Los tarvelos generados antes se "
             u"descartaron.");
      if (p.errorborrado) Avisarordenacionnoborrada(directorio + p.borradofallido, p.errorborrado);
      return;
    case tarvelo::Pendiente::otroconjunto:
      // Left behind by a set that is no longer here: these records never
      // held any of it, and stay as they are.
      avisar(u"Se encontró el registro de una modificación de los profesores y asignaturas que se "
             u"interrumpió, pero es de otro conjunto de datos, no del que está en la carpeta de datos. No se "
             u"aplicó a este conjunto ni se borró: se apartó en\n" +
             tarvelo::Convertiracadenaancha(p.apartado) + u"\nLos datos de este conjunto no se modificaron.");
      return;
    case tarvelo::Pendiente::fallido:
      // Half of a change must not be shown, nor worked on: the start stops,
      // as after a record file that cannot be read, and the next one tries again.
      // A journal, or a record file, that the disk does not let be read is
      // the same: kept, and tried again.
      textodefallodelectura = std::u16string(u"La última modificación de los profesores y asignaturas se "
                                             u"interrumpió y ") +
                              (p.sinleer ? u"no se pudo leer su registro o sus archivos:\n"
                                         : u"no se pudo completar ni deshacer:\n") +
                              (p.archivo.empty() ? u"" : tarvelo::Convertiracadenaancha(p.archivo) + u"\n") +
                              tarvelo::Textodeultimoerror(p.error) +
                              u"\nTarvelo volverá a intentarlo la próxima vez que se inicie.";
      avisar(textodefallodelectura);
      cierreporfallodelectura = true;
      return;
  }
}

void TFEdit::Avisarindicenoguardado(int error) {
  // The records are the truth and the tree shows them: what is lost is only
  // the file's copy of the tree, which the next start rebuilds.
  Avisar(this, u"Los cambios quedaron guardados en los archivos de profesores y asignaturas.\n\n" +
                   tarvelo::Avisodeindicenoguardado(directorio + tarvelo::kArchivoindice, error));
}

void TFEdit::Avisarordenacionnoborrada(const std::string& ruta, int error) {
  // The timetable no longer matches the shift's records: a user who is not
  // told would consult or print one made for other data.
  // An entry of another kind in its place (a symbolic link, a folder) was
  // left alone on purpose: whoever made it owns it. Nothing failed.
  if (error == tarvelo::es::kNoregular) {
    Avisar(this, tarvelo::kOrdenacionnoesnuestra + tarvelo::Convertiracadenaancha(ruta) +
                     u"\nGenere el tarvelo de nuevo antes de consultarlo o imprimirlo.");
    return;
  }
  Avisar(this, u"No se pudo borrar el tarvelo anterior de este turno, que ya no corresponde a "
               u"sus datos:\n" + tarvelo::Convertiracadenaancha(ruta) + u"\n" + tarvelo::Textodeultimoerror(error) +
               u"\nGenere el tarvelo de nuevo antes de consultarlo o imprimirlo.");
}

void TFEdit::Avisardiarionoborrado(int error, bool quitado) {
  // What it says is whole: a start finds nothing to redo or undo in it, and
  // the next change replaces it. Removed, only a power cut may bring it back.
  const std::u16string diario = tarvelo::Convertiracadenaancha(directorio + tarvelo::kArchivodiario);
  if (quitado) {
    Avisar(this, u"Se borró el registro de la última modificación de los profesores y asignaturas, pero el "
                 u"sistema no pudo confirmar que el borrado quedara grabado en el disco:\n" + diario + u"\n" +
                 tarvelo::Textodeultimoerror(error) +
                 u"\nLos datos están completos. Si el registro volviera tras un corte de luz, Tarvelo lo "
                 u"reconocerá como terminado y lo borrará.");
    return;
  }
  Avisar(this, u"No se pudo borrar el registro de la última modificación de los profesores y "
               u"asignaturas:\n" + diario + u"\n" +
               tarvelo::Textodeultimoerror(error) +
               u"\nLos datos están completos. Tarvelo lo reconocerá como terminado y lo borrará más adelante.");
}

void TFEdit::Detenerporcambioamedias() {
  // The records hold part of the change and the disk let it be neither
  // finished nor undone: nothing more is done over them. The form closes
  // without clearing the working files, and the next start ends the change
  // from its journal, as after a run killed in the middle of it. This one
  // notice says all of it: the command that asked for the change says
  // nothing more.
  Detener(u"La modificación de los profesores y asignaturas no se pudo completar ni deshacer:\n" +
          Archivoycausadelcambio() +
          u"\nPara no seguir trabajando sobre datos a medias, Tarvelo se cerrará ahora sin borrar nada. Al "
          u"iniciarse de nuevo terminará o deshará esa modificación.");
}

void TFEdit::Detener(const std::u16string& texto) {
  Avisar(this, texto);
  Cerrarsinborrar(texto);
}

void TFEdit::Cerrarsinborrar(const std::u16string& motivo) {
  textodefallodelectura = motivo;
  cierreporfallodelectura = true;
  Close();  // nothing more while the window is already closing
}
