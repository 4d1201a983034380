// "Resumen de datos": the summary report of the current shift, from the
// records the window holds, opened with the desktop's program for text.
#include "app/TFEdit.h"
#include "export/resumen.h"
#include "platform/dialogos.h"
#include "platform/documentos.h"

void TFEdit::Resumendedatosingresados1Click(QObject*) {
  // A report that cannot be written throws: the boundary tells the user and
  // nothing is opened, not even an earlier report.
  const std::string ruta =
      tarvelo::Generarresumen(directorio, profesores.registros, asignaturas.registros);
  // Written, but when the desktop has no program for text or its opener
  // fails, the user is told where it is, as the help command tells of a
  // missing PDF reader.
  plataforma::Mostrardocumento(ruta, plataforma::Hayprogramapara(tarvelo::kTipodelresumen), [&] {
    plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulodelresumen),
                                 tarvelo::Textoderesumennoabierto(ruta));
  });
}
