/*
 * Prints through Qt with a printer object made on first need and, for each open document, a
 * painter with a canvas over it. BeginDoc creates painter and canvas, NewPage and Canvas() need
 * them, and EndDoc or Abort releases both, so the painter's presence is what marks a document as
 * open. The printer object outlives the documents, which keeps the settings the print dialog made
 * on it.
 */
#include "platform/impresoraqt.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QTransform>
#include <cmath>

#include "platform/fuentes.h"
#include "store/errores.h"

namespace plataforma {
namespace {

QString Q(std::u16string_view texto) { return QString::fromUtf16(texto.data(), qsizetype(texto.size())); }

// Lines about 0.13 mm wide, whatever the printer's resolution.
int Anchodelinea(int resolucion) { return std::max(1, int(std::lround(resolucion / 200.0))); }

}  // namespace

Lienzoqt::Lienzoqt(QPainter& pintor_) : pintor(pintor_) {
  pintor.setPen(QPen(Qt::black, Anchodelinea(pintor.device()->logicalDpiX())));
  pintor.setBrush(Qt::white);
  SetFont(u"Arial", 8);
}

void Lienzoqt::SetFont(std::u16string_view nombre, int puntos) {
  pintor.setFont(Fuenteenpuntos(Q(nombre), puntos));
}

int Lienzoqt::TextWidth(std::u16string_view texto) {
  return pintor.fontMetrics().horizontalAdvance(Q(texto));
}

int Lienzoqt::TextHeight(std::u16string_view) { return pintor.fontMetrics().height(); }

void Lienzoqt::TextOut(int x, int y, std::u16string_view texto) {
  const QString t = Q(texto);
  const QFontMetrics medidas = pintor.fontMetrics();
  pintor.fillRect(QRect(x, y, medidas.horizontalAdvance(t), medidas.height()), pintor.brush());
  // drawText takes the baseline, so the ascent is added to keep y as the top.
  pintor.drawText(x, y + medidas.ascent(), t);
}

void Lienzoqt::Rectangle(int izquierda, int arriba, int derecha, int abajo) {
  pintor.drawRect(QRectF(izquierda, arriba, derecha - izquierda, abajo - arriba));
}

void Lienzoqt::Encajarancho(int ancho) {
  // The device's width is what the printer reaches (the page is not full).
  const int imprimible = pintor.device()->width();
  // With 5000 units asked and 4000 reachable the factor is 0.8; a width that fits, or is zero or
  // negative, gives 1.
  const double factor = ancho > imprimible && ancho > 0 ? double(imprimible) / double(ancho) : 1.0;
  // This replaces the earlier transform, so repeated calls do not multiply their factors.
  pintor.setWorldTransform(QTransform::fromScale(factor, factor));
}

Impresoraqt::Impresoraqt() = default;

std::unique_ptr<Impresoraqt> Impresoraqt::Archivopdf(const std::string& ruta) {
  auto impresora = std::make_unique<Impresoraqt>();
  impresora->archivopdf = ruta;
  return impresora;
}

Impresoraqt::~Impresoraqt() { Abort(); }

std::optional<std::u16string> Impresoraqt::Impresorapordefecto() {
  if (!archivopdf.empty()) return u"PDF";
  const QString nombre = QPrinterInfo::defaultPrinterName();
  if (nombre.isEmpty()) return std::nullopt;
  return nombre.toStdU16String();
}

void Impresoraqt::SetTitle(std::u16string t) { titulo = std::move(t); }

QPrinter* Impresoraqt::Dispositivo() {
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!archivopdf.empty()) {
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(archivopdf));
      printer->setPageSize(QPageSize(QPageSize::A4));
    }
  }
  return printer.get();
}

// Reads printer directly, so Dispositivo() must have run first, as it has in BeginDoc.
std::u16string Impresoraqt::Nombre() const {
  if (!archivopdf.empty()) return QString::fromStdString(archivopdf).toStdU16String();
  return printer->printerName().toStdU16String();
}

void Impresoraqt::BeginDoc() {
  if (pintor) throw tarvelo::Error(u"Ya hay un documento en impresi\u00F3n.");
  QPrinter* p = Dispositivo();
  p->setDocName(Q(titulo));
  // Drawing starts at the corner of what the printer can reach, no farther in.
  p->setFullPage(false);
  QPageLayout disposicion = p->pageLayout();
  disposicion.setMargins(disposicion.minimumMargins());
  p->setPageLayout(disposicion);
  auto nuevo = std::make_unique<QPainter>();
  if (!nuevo->begin(p))
    throw tarvelo::Error(u"No es posible imprimir en \"" + Nombre() + u"\".");
  // Stored only once begin has succeeded: after a refusal Printing() stays false and BeginDoc can
  // be tried again.
  pintor = std::move(nuevo);
  lienzo = std::make_unique<Lienzoqt>(*pintor);
}

void Impresoraqt::NewPage() {
  if (!pintor) throw tarvelo::Error(u"No hay un documento en impresi\u00F3n.");
  // A refused page leaves the document open; the caller still has to end or abort it.
  if (!printer->newPage())
    throw tarvelo::Error(u"No es posible comenzar otra p\u00E1gina en \"" + Nombre() + u"\".");
}

void Impresoraqt::EndDoc() {
  if (!pintor) throw tarvelo::Error(u"No hay un documento en impresi\u00F3n.");
  // The canvas holds a reference to the painter, so it goes first.
  lienzo.reset();
  const bool bien = pintor->end();
  pintor.reset();
  // Thrown after the cleanup, so even a failed ending leaves no document open.
  if (!bien) throw tarvelo::Error(u"No es posible terminar el documento en \"" + Nombre() + u"\".");
}

// Does nothing without an open document, which lets the destructor call it unconditionally.
void Impresoraqt::Abort() noexcept {
  if (!pintor) return;
  printer->abort();
  lienzo.reset();
  pintor->end();
  pintor.reset();
  // Removed after the painter has ended, since ending may still write to the file.
  if (!archivopdf.empty()) QFile::remove(QString::fromStdString(archivopdf));
}

Lienzodeimpresora& Impresoraqt::Canvas() {
  if (!lienzo) throw tarvelo::Error(u"No hay un documento en impresi\u00F3n.");
  return *lienzo;
}

}  // namespace plataforma
