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
  // Handed to the desktop at once; when its opener fails, the user is told
  // where the report is.
  plataforma::Mostrardocumento(this, ruta, [ruta](QWidget* ventana) {
    plataforma::Servicio().Aviso(ventana, std::u16string(tarvelo::kTitulodelresumen),
                                 tarvelo::Textoderesumennoabierto(ruta));
  });
}
