// The printer on the system through Qt, printing to a PDF file read back with
// poppler-utils: pages, title, A4, Arial as Liberation Sans measured in
// points at the printer's resolution, text placed by its top-left corner,
// and what a failed or aborted document leaves; and the print dialog.
#include "platform/impresoraqt.h"

#include <gtest/gtest.h>

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/dialogosqt.h"
#include "store/errores.h"
#include "tests/support/carpetas.h"
#include "tests/support/poppler.h"

namespace plataforma {
namespace {

// Device units of a 1200 dpi page to points.
double Puntos(int unidades) { return unidades * 72.0 / 1200.0; }

class Impresion : public prueba::ConEntorno {
 protected:
  std::string Pdf(const char* nombre) const { return entorno.Raiz() + "/" + nombre; }
};

TEST_F(Impresion, SinImpresoraNoHayImpresoraPorDefecto) {
  Impresora& ninguna = Printer();
  EXPECT_FALSE(ninguna.Impresorapordefecto());
  ninguna.BeginDoc();
  EXPECT_FALSE(ninguna.Printing());
  EXPECT_EQ(ninguna.Dispositivo(), nullptr);
  auto pdf = Impresoraqt::Archivopdf(Pdf("a.pdf"));
  Establecerimpresora(pdf.get());
  EXPECT_EQ(&Printer(), pdf.get());
  EXPECT_EQ(Printer().Impresorapordefecto(), u"PDF");
  Establecerimpresora(nullptr);
  EXPECT_EQ(&Printer(), &ninguna);
}

TEST_F(Impresion, UnDocumentoDeDosPaginasEnA4ConSuTitulo) {
  const std::string ruta = Pdf("dos.pdf");
  auto impresora = Impresoraqt::Archivopdf(ruta);
  impresora->SetTitle(u"Profesores - Turno Ma\u00F1ana");
  impresora->BeginDoc();
  EXPECT_TRUE(impresora->Printing());
  EXPECT_EQ(impresora->Dispositivo()->resolution(), 1200);
  impresora->Canvas().TextOut(600, 600, u"Lunes");
  impresora->NewPage();
  impresora->Canvas().TextOut(600, 600, u"S\u00E1bado");
  impresora->EndDoc();
  EXPECT_FALSE(impresora->Printing());
  EXPECT_EQ(prueba::Paginasdepdf(ruta), 2);
  EXPECT_EQ(prueba::Campodepdf(ruta, "Title"), "Profesores - Turno Ma\xC3\xB1" "ana");
  EXPECT_NE(prueba::Campodepdf(ruta, "Page size").find("(A4)"), std::string::npos);
  const std::vector<std::string> fuentes = prueba::Fuentesincrustadas(ruta);
  ASSERT_FALSE(fuentes.empty());
  for (const std::string& f : fuentes) EXPECT_NE(f.find("LiberationSans"), std::string::npos) << f;
}

// "Arial" is Liberation Sans in points: 8 points are 133 1/3 device units at
// 1200 dpi, "XXX" is 2.001 em wide, a line (ascent and descent) 1.117 em high.
TEST_F(Impresion, ArialEnPuntosALaResolucionDeLaImpresora) {
  auto impresora = Impresoraqt::Archivopdf(Pdf("medidas.pdf"));
  impresora->BeginDoc();
  Lienzodeimpresora& lienzo = impresora->Canvas();
  lienzo.SetFont(u"Arial", 8);
  const int xxx8 = lienzo.TextWidth(u"XXX");
  const int h8 = lienzo.TextHeight(u"H");
  EXPECT_NEAR(xxx8, 2.001 * 1200 * 8 / 72.0, 2.0);
  EXPECT_NEAR(h8, 1.117 * 1200 * 8 / 72.0, 2.0);
  lienzo.SetFont(u"Arial", 12);
  EXPECT_NEAR(lienzo.TextWidth(u"XXX"), xxx8 * 1.5, 2.0);
  EXPECT_GT(lienzo.TextHeight(u"H"), h8);
  lienzo.SetFont(u"Arial", 8);
  EXPECT_EQ(lienzo.TextWidth(u"XXX"), xxx8);
  EXPECT_LT(lienzo.TextWidth(u"i"), lienzo.TextWidth(u"M"));
  impresora->EndDoc();
}

// A text's corner is the point given: its box read back from the PDF starts
// there (the page's origin being the corner of the printable area, here the
// paper's).
TEST_F(Impresion, ElTextoSeColocaPorSuEsquinaSuperiorIzquierda) {
  const std::string ruta = Pdf("esquina.pdf");
  auto impresora = Impresoraqt::Archivopdf(ruta);
  impresora->BeginDoc();
  impresora->Canvas().SetFont(u"Arial", 12);
  impresora->Canvas().Rectangle(900, 1900, 3000, 2600);
  impresora->Canvas().TextOut(1000, 2000, u"Martes");
  // A rectangle drawn later covers what lay inside it.
  impresora->Canvas().TextOut(1000, 4000, u"Oculto");
  impresora->Canvas().Rectangle(900, 3900, 3000, 4600);
  impresora->EndDoc();
  const std::vector<prueba::Palabra> palabras = prueba::Palabrasdepdf(ruta);
  ASSERT_EQ(palabras.size(), 2u);
  EXPECT_EQ(palabras[0].texto, u"Martes");
  EXPECT_NEAR(palabras[0].izquierda, Puntos(1000), 0.6);
  EXPECT_NEAR(palabras[0].arriba, Puntos(2000), 1.0);
  // The text is still in the file under the white rectangle, but not seen.
  const std::string png = entorno.Raiz() + "/esquina.png";
  ASSERT_TRUE(prueba::Paginaapng(ruta, 1, 100, png));
  QImage imagen(QString::fromStdString(png));
  auto tinta = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += qGray(imagen.pixel(x, y)) < 128;
    return n;
  };
  // 100 dpi: 1200 units are 100 pixels.
  EXPECT_GT(tinta(85, 168, 245, 212), 50);   // "Martes" inside its frame
  EXPECT_EQ(tinta(85, 335, 245, 378), 0);    // covered by the later rectangle
  EXPECT_GT(tinta(74, 325, 76, 385), 50);    // that rectangle's left edge
}

TEST_F(Impresion, UnDocumentoQueNoComienzaDejaLaImpresoraLibre) {
  auto impresora = Impresoraqt::Archivopdf(entorno.Raiz() + "/no/existe/x.pdf");
  try {
    impresora->BeginDoc();
    ADD_FAILURE();
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(e.Texto(), u"No es posible imprimir en \"" +
                             QString::fromStdString(entorno.Raiz() + "/no/existe/x.pdf").toStdU16String() + u"\".");
  }
  EXPECT_FALSE(impresora->Printing());
  EXPECT_THROW(impresora->Canvas(), tarvelo::Error);
  EXPECT_THROW(impresora->NewPage(), tarvelo::Error);
  EXPECT_THROW(impresora->EndDoc(), tarvelo::Error);
}

// A second document while one is open is refused; an aborted one removes
// its file and frees the printer for the next.
TEST_F(Impresion, AbortarLiberaLaImpresora) {
  const std::string ruta = Pdf("abortado.pdf");
  auto impresora = Impresoraqt::Archivopdf(ruta);
  impresora->BeginDoc();
  impresora->Canvas().TextOut(100, 100, u"Lunes");
  try {
    impresora->BeginDoc();
    ADD_FAILURE();
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(e.Texto(), u"Ya hay un documento en impresi\u00F3n.");
  }
  EXPECT_TRUE(impresora->Printing());
  impresora->Abort();
  EXPECT_FALSE(impresora->Printing());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(ruta)));
  impresora->Abort();
  impresora->BeginDoc();
  impresora->Canvas().TextOut(100, 100, u"Martes");
  impresora->EndDoc();
  EXPECT_EQ(prueba::Paginasdepdf(ruta), 1);
}

// Qt's print dialog as the dialog service shows it: only the selection
// besides the whole document, no file, the range chosen given back; a page
// range whose last page lies below its first does not stop it.
TEST_F(Impresion, DialogoDeImpresionConLaSeleccion) {
  auto impresora = Impresoraqt::Archivopdf(Pdf("dialogo.pdf"));
  Dialogosqt dialogos;
  struct Caso {
    int maximo;
    QAbstractPrintDialog::PrintRange elegido;
    Rangodeimpresion rango;
  } casos[] = {{3, QAbstractPrintDialog::Selection, Rangodeimpresion::prSelection},
               {0, QAbstractPrintDialog::AllPages, Rangodeimpresion::prAllPages}};
  for (const Caso& caso : casos) {
    Dialogodeimpresion d;
    d.Options = poSelection;
    d.FromPage = d.MinPage = 1;
    d.ToPage = d.MaxPage = caso.maximo;
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      visto = true;
      EXPECT_TRUE(dialogo->testOption(QAbstractPrintDialog::PrintSelection));
      EXPECT_FALSE(dialogo->testOption(QAbstractPrintDialog::PrintToFile));
      EXPECT_FALSE(dialogo->testOption(QAbstractPrintDialog::PrintPageRange));
      auto* seleccion = dialogo->findChild<QRadioButton*>(QStringLiteral("printSelection"));
      auto* todo = dialogo->findChild<QRadioButton*>(QStringLiteral("printAll"));
      ASSERT_TRUE(seleccion && todo);
      EXPECT_TRUE(seleccion->isEnabled());
      (caso.elegido == QAbstractPrintDialog::Selection ? seleccion : todo)->setChecked(true);
      dialogo->accept();
    });
    EXPECT_TRUE(dialogos.Imprimir(d, *impresora));
    EXPECT_TRUE(visto);
    EXPECT_EQ(d.PrintRange, caso.rango);
  }
  // Without a Qt printer there is nothing to set up: cancelled.
  Dialogodeimpresion d;
  EXPECT_FALSE(dialogos.Imprimir(d, Printer()));
}

}  // namespace
}  // namespace plataforma
