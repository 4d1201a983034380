#include "platform/dialogosqt.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "platform/impresora.h"
#include "platform/partible.h"

namespace plataforma {
namespace {

QString Q(const std::u16string& texto) { return QString::fromStdU16String(texto); }

struct Boton {
  const char16_t* texto;
  Respuesta respuesta;
  QMessageBox::ButtonRole papel;
};

std::vector<Boton> Botonesde(Botones botones) {
  const Boton aceptar{u"Aceptar", Respuesta::aceptar, QMessageBox::AcceptRole};
  const Boton cancelar{u"Cancelar", Respuesta::cancelar, QMessageBox::RejectRole};
  const Boton si{u"&Sí", Respuesta::si, QMessageBox::YesRole};
  const Boton no{u"&No", Respuesta::no, QMessageBox::NoRole};
  switch (botones) {
    case Botones::aceptar: return {aceptar};
    case Botones::aceptarcancelar: return {aceptar, cancelar};
    case Botones::sino: return {si, no};
    case Botones::sinocancelar: return {si, no, cancelar};
  }
  return {aceptar};
}

QMessageBox::Icon Iconode(Icono icono) {
  switch (icono) {
    case Icono::ninguno: return QMessageBox::NoIcon;
    case Icono::error: return QMessageBox::Critical;
    case Icono::aviso: return QMessageBox::Warning;
    case Icono::informacion: return QMessageBox::Information;
    case Icono::pregunta: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Qt's message box leaves by Escape and by its close box through the button
// it takes for Escape's, and with no "Cancelar" it takes a lone "No": Escape
// on "¿desea conservarlos?" would drop the changes. This one gives what
// Respuestadeescape says instead: a click of that button, or, where that is
// no answer, the box closed with no button clicked.
class Caja final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  QAbstractButton* escape = nullptr;  // nullptr: Escape answers nothing
  QString texto;  // as given, without what wraps it on the screen

 protected:
  void keyPressEvent(QKeyEvent* evento) override {
    if (evento->matches(QKeySequence::Cancel)) {
      if (escape) escape->click();
      else reject();
      return;
    }
    QMessageBox::keyPressEvent(evento);
    // Qt copies the box's text on Control+C: the path the user copies must
    // not carry the breaks that only help it wrap on the screen.
    if (evento->matches(QKeySequence::Copy)) {
      QClipboard* portapapeles = QGuiApplication::clipboard();
      if (QString copiado = portapapeles->text(); copiado.contains(kEspaciosinancho))
        portapapeles->setText(copiado.remove(kEspaciosinancho));
    }
  }
  void closeEvent(QCloseEvent* evento) override {
    // Qt's own answers the close box with the escape button, which is ours
    // when there is one; without one, a plain dialog's close (no button).
    if (escape) QMessageBox::closeEvent(evento);
    else QDialog::closeEvent(evento);
  }
};

// What assistive technology reads of a box: its text as given. Qt's own
// reads the label's text, broken after every character of a long path.
class Cajaaccesible final : public QAccessibleWidget {
 public:
  explicit Cajaaccesible(Caja* caja) : QAccessibleWidget(caja, QAccessible::AlertMessage), caja(caja) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return caja->windowTitle();
    if (t == QAccessible::Value) return caja->texto;
    return QAccessibleWidget::text(t);
  }

 private:
  Caja* caja;
};

QAccessibleInterface* Accesibledecaja(const QString&, QObject* objeto) {
  auto* caja = dynamic_cast<Caja*>(objeto);
  return caja ? new Cajaaccesible(caja) : nullptr;
}

QWidget* Propietario(QWidget* propietario) {
  return propietario ? propietario : QApplication::activeWindow();
}

// Whether a message box came up while it lived.
class Vigiadecajas final : public QObject {
 public:
  Vigiadecajas() { qApp->installEventFilter(this); }
  ~Vigiadecajas() override { qApp->removeEventFilter(this); }
  bool vista = false;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Show && qobject_cast<QMessageBox*>(objeto)) vista = true;
    return false;
  }
};

// Qt's own file dialog refuses a new name longer than the folder takes by
// staying open without a word, and it counts the name in characters where
// the folder counts bytes. Whatever else stops its Return shows itself (a
// folder typed is entered, a file to replace is asked about): a Return that
// left it open as it was is that refusal, and it is told.
class Dialogodearchivos final : public QFileDialog {
 public:
  Dialogodearchivos(QWidget* propietario, const QString& titulo, Dialogos& dialogos)
      : QFileDialog(propietario, titulo), servicio(dialogos) {}

 protected:
  void accept() override {
    const QUrl carpeta = directoryUrl();
    const auto* escrito = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString nombre = escrito ? escrito->text().section(u'/', -1) : QString();
    Vigiadecajas cajas;
    QFileDialog::accept();
    // Nothing typed, or a name of the folder itself: no file was asked for.
    if (result() == QDialog::Accepted || !isVisible() || cajas.vista || directoryUrl() != carpeta ||
        nombre.isEmpty() || nombre == u"." || nombre == u"..")
      return;
    Cuadrodemensaje c;
    c.propietario = this;
    c.titulo = windowTitle().toStdU16String();
    c.texto = kNombredemasiadolargo + nombre.toStdU16String() + kNombremascorto;
    c.icono = Icono::aviso;
    servicio.Mensaje(c);
  }

 private:
  Dialogos& servicio;
};

std::optional<std::string> Archivo(const Dialogodearchivo& d, bool guardar, Dialogos& servicio) {
  Dialogodearchivos dialogo(Propietario(d.propietario), Q(d.titulo), servicio);
  dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialogo.setFileMode(guardar || !d.debeexistir ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialogo.setOption(QFileDialog::DontConfirmOverwrite, !d.confirmarsobrescribir);
  QStringList filtros;
  for (const std::u16string& f : Filtrosqt(d.filtro)) filtros << Q(f);
  if (!filtros.isEmpty()) {
    dialogo.setNameFilters(filtros);
    int i = d.indicefiltro >= 1 && d.indicefiltro <= filtros.size() ? d.indicefiltro - 1 : 0;
    dialogo.selectNameFilter(filtros[i]);
  }
  if (!d.carpetainicial.empty()) dialogo.setDirectory(QString::fromStdString(d.carpetainicial));
  if (!d.extension.empty()) dialogo.setDefaultSuffix(Q(d.extension));
  if (!d.nombre.empty()) dialogo.selectFile(Q(d.nombre));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
  return dialogo.selectedFiles().first().toStdString();
}

}  // namespace

Respuesta Dialogosqt::Mensaje(const Cuadrodemensaje& cuadro) {
  Caja caja(Propietario(cuadro.propietario));
  caja.setWindowTitle(Q(cuadro.titulo));
  // Messages carry names from outside (a set file's, a teacher's): shown as
  // they are, never read as markup.
  caja.setTextFormat(Qt::PlainText);
  static const bool accesible = (QAccessible::installFactory(Accesibledecaja), true);
  (void)accesible;
  caja.texto = Q(cuadro.texto);
  caja.setText(Textopartible(caja.texto));
  if (auto* etiqueta = caja.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    Mostrarpartible(*etiqueta, caja.texto);
  caja.setIcon(Iconode(cuadro.icono));
  caja.setWindowModality(Qt::ApplicationModal);
  std::vector<Boton> botones = Botonesde(cuadro.botones);
  std::vector<std::pair<QAbstractButton*, Respuesta>> respuestas;
  const Respuesta alescape = Respuestadeescape(cuadro.botones);
  for (const Boton& b : botones) {
    QPushButton* boton = caja.addButton(QString::fromUtf16(b.texto), b.papel);
    respuestas.emplace_back(boton, b.respuesta);
    if (b.respuesta == alescape) {
      caja.setEscapeButton(boton);
      caja.escape = boton;
    }
  }
  int predeterminado = cuadro.predeterminado >= 0 && cuadro.predeterminado < int(botones.size())
                           ? cuadro.predeterminado : 0;
  caja.setDefaultButton(static_cast<QPushButton*>(respuestas[std::size_t(predeterminado)].first));
  caja.exec();
  for (const auto& [boton, respuesta] : respuestas)
    if (caja.clickedButton() == boton) return respuesta;
  return Respuesta::ninguna;
}

void Dialogosqt::Mostrarmensaje(const std::u16string& texto) {
  Cuadrodemensaje c;
  c.texto = texto;
  c.titulo = u"Tarvelo";
  Mensaje(c);
}

void Dialogosqt::Aviso(QWidget* propietario, const std::u16string& titulo,
                       const std::u16string& texto) {
  Cuadrodemensaje c;
  c.propietario = propietario;
  c.titulo = titulo;
  c.texto = texto;
  c.icono = Icono::informacion;
  Mensaje(c);
}

std::optional<std::string> Dialogosqt::Abrirarchivo(const Dialogodearchivo& dialogo) {
  return Archivo(dialogo, false, *this);
}

std::optional<std::string> Dialogosqt::Guardararchivo(const Dialogodearchivo& dialogo) {
  return Archivo(dialogo, true, *this);
}

bool Dialogosqt::Imprimir(Dialogodeimpresion& d, Impresora& impresora) {
  QPrinter* printer = impresora.Dispositivo();
  if (!printer) return false;
  QPrintDialog dialogo(printer, Propietario(d.propietario));
  QAbstractPrintDialog::PrintDialogOptions opciones =
      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
  if (d.Options & poSelection) opciones |= QAbstractPrintDialog::PrintSelection;
  if (d.Options & poPageNums) opciones |= QAbstractPrintDialog::PrintPageRange;
  if ((d.Options & poPrintToFile) && !(d.Options & poDisablePrintToFile))
    opciones |= QAbstractPrintDialog::PrintToFile;
  // Page numbers only where they are offered (setting them offers them); a
  // range whose last page lies below its first is not set, and the dialog
  // still opens and confirms.
  if ((d.Options & poPageNums) && d.MinPage <= d.MaxPage) {
    dialogo.setMinMax(d.MinPage, d.MaxPage);
    if (d.MinPage <= d.FromPage && d.FromPage <= d.ToPage && d.ToPage <= d.MaxPage)
      dialogo.setFromTo(d.FromPage, d.ToPage);
  }
  dialogo.setOptions(opciones);
  switch (d.PrintRange) {
    case Rangodeimpresion::prAllPages: dialogo.setPrintRange(QAbstractPrintDialog::AllPages); break;
    case Rangodeimpresion::prSelection:
      dialogo.setPrintRange(opciones & QAbstractPrintDialog::PrintSelection ? QAbstractPrintDialog::Selection
                                                                            : QAbstractPrintDialog::AllPages);
      break;
    case Rangodeimpresion::prPageNums:
      dialogo.setPrintRange(opciones & QAbstractPrintDialog::PrintPageRange ? QAbstractPrintDialog::PageRange
                                                                            : QAbstractPrintDialog::AllPages);
      break;
  }
  if (dialogo.exec() != QDialog::Accepted) return false;
  switch (dialogo.printRange()) {
    case QAbstractPrintDialog::Selection: d.PrintRange = Rangodeimpresion::prSelection; break;
    case QAbstractPrintDialog::PageRange: d.PrintRange = Rangodeimpresion::prPageNums; break;
    default: d.PrintRange = Rangodeimpresion::prAllPages; break;
  }
  if (d.PrintRange == Rangodeimpresion::prPageNums) {
    d.FromPage = dialogo.fromPage();
    d.ToPage = dialogo.toPage();
  }
  return true;
}

std::vector<std::u16string> Filtrosqt(std::u16string_view filtro) {
  std::vector<std::u16string> partes;
  std::size_t inicio = 0;
  while (inicio <= filtro.size()) {
    std::size_t barra = filtro.find(u'|', inicio);
    if (barra == std::u16string_view::npos) barra = filtro.size();
    partes.emplace_back(filtro.substr(inicio, barra - inicio));
    inicio = barra + 1;
  }
  std::vector<std::u16string> filtros;
  for (std::size_t i = 0; i + 1 < partes.size(); i += 2) {
    std::u16string patrones;
    std::size_t p = 0;
    const std::u16string& lista = partes[i + 1];
    while (p <= lista.size()) {
      std::size_t fin = lista.find(u';', p);
      if (fin == std::u16string::npos) fin = lista.size();
      std::u16string patron = lista.substr(p, fin - p);
      if (patron == u"*.*") patron = u"*";
      if (!patron.empty()) patrones += (patrones.empty() ? u"" : u" ") + patron;
      p = fin + 1;
    }
    // A description that shows its own patterns gets the ones that apply.
    std::u16string descripcion = partes[i];
    std::size_t parentesis = descripcion.rfind(u'(');
    if (!descripcion.empty() && descripcion.back() == u')' && parentesis != std::u16string::npos) {
      descripcion.erase(parentesis);
      while (!descripcion.empty() && descripcion.back() == u' ') descripcion.pop_back();
    }
    if (patrones.empty()) patrones = u"*";
    filtros.push_back(descripcion + u" (" + patrones + u")");
  }
  return filtros;
}

}  // namespace plataforma
