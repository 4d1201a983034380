// The viewer's print commands: thin handlers over print/, which builds the
// sheets from what the viewer holds and prints them as one document.
#include <QAction>
#include <QComboBox>

#include "platform/impresora.h"
#include "print/documento.h"
#include "print/fichas.h"
#include "print/impresorapordefecto.h"
#include "viewer/TFConsulta.h"
#include "viewercore/textos.h"

void TFConsulta::Enlazarimpresion() {
  Enlazar(Profesores1, &QAction::triggered, &TFConsulta::Profesores1Click);
  Enlazar(Cursos1, &QAction::triggered, &TFConsulta::Cursos1Click);
  Enlazar(Fichaenblanco1, &QAction::triggered, &TFConsulta::Fichaenblanco1Click);
}

// Runs before every print command. The printer is asked for again each time, so a default printer
// that appears or goes while the viewer is open is noticed. In any state but hay the user gets a
// message and PrintDialog1 is left untouched.
bool TFConsulta::Hayimpresorapordefecto() {
  const tarvelo::Impresorapordefecto estado =
      tarvelo::Comprobarimpresora(plataforma::Printer().Impresorapordefecto());
  if (estado != tarvelo::Impresorapordefecto::hay) {
    plataforma::Cuadrodemensaje cuadro = tarvelo::Cuadrodeimpresora(estado);
    cuadro.propietario = this;
    plataforma::Servicio().Mensaje(cuadro);
    return false;
  }
  // The dialog object is kept between commands, so its owner and settings are put in place on each
  // run, before it is shown.
  PrintDialog1.propietario = this;
  tarvelo::Prepararimpresion(PrintDialog1, cantidadprofesores());
  return true;
}

bool TFConsulta::Confirmarimpresion() {
  // The order matters: the left side prepares PrintDialog1, and the right side shows it only if
  // that succeeded. False therefore means either no usable printer or a dialog not accepted.
  return Hayimpresorapordefecto() && plataforma::Servicio().Imprimir(PrintDialog1, plataforma::Printer());
}

bool TFConsulta::Hayqueimprimir(const QComboBox* lista, std::u16string_view titulo, std::u16string_view texto) {
  if (lista->count() > 0) return true;
  plataforma::Servicio().Aviso(this, std::u16string(titulo), std::u16string(texto));
  return false;
}

void TFConsulta::Profesores1Click(QObject*) {
  // The empty list is answered first, so a user with nothing to print sees neither a printer
  // message nor the dialog.
  if (!Hayqueimprimir(ComboBox1, tarvelo::kTitulodeprofesoresaimprimir, tarvelo::kSinprofesoresaimprimir) ||
      !Confirmarimpresion())
    return;
  // PrintRange holds the user's choice only after Confirmarimpresion has returned true, so it must
  // not be read earlier.
  const bool seleccion = PrintDialog1.PrintRange == plataforma::Rangodeimpresion::prSelection;
  const std::vector<std::u16string> entradas = tarvelo::Profesoresaimprimir(
      Entradasdeprofesores(), seleccion, ComboBox1->currentText().toStdU16String());
  // The same title goes on the sheets and into the document's name: with turno 2 the job is
  // "Profesores - Turno Tarde".
  const std::u16string turnodelahoja = tarvelo::Nombredeturno(turno);
  tarvelo::Imprimirfichas(plataforma::Printer(), u"Profesores - " + turnodelahoja,
                          tarvelo::Fichasdeprofesores(tablas, entradas, turnodelahoja));
}

void TFConsulta::Cursos1Click(QObject*) {
  if (!Hayqueimprimir(ComboBox2, tarvelo::kTitulodegruposaimprimir, tarvelo::kSingruposaimprimir) ||
      !Confirmarimpresion())
    return;
  const bool seleccion = PrintDialog1.PrintRange == plataforma::Rangodeimpresion::prSelection;
  // Groups travel as integers, not as list labels as the teachers do; the text on show in
  // ComboBox2 is passed along for the selection case.
  const std::vector<int> grupos =
      tarvelo::Gruposaimprimir(tablas, seleccion, ComboBox2->currentText().toStdU16String());
  const std::u16string turnodelahoja = tarvelo::Nombredeturno(turno);
  tarvelo::Imprimirfichas(plataforma::Printer(), u"Grupos - " + turnodelahoja,
                          tarvelo::Fichasdegrupos(tablas, grupos, turnodelahoja));
}

void TFConsulta::Fichaenblanco1Click(QObject*) {
  // No list is checked here, because the blank sheet can be printed even when no shift is loaded.
  if (!Confirmarimpresion()) return;
  // One sheet whichever range was chosen, and whatever the viewer holds.
  tarvelo::Imprimirfichas(plataforma::Printer(), u"Ficha en blanco", {tarvelo::Fichaenblanco()});
}
