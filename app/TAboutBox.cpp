/*
 * Builds the About box and shows it modally. The constructor lays out the controls by fixed pixel
 * positions inside a sunken panel, taking the version text, the picture path and the user's name
 * from other modules. A click on the site label goes from Enlace's mouse handler through
 * plataforma::Ejecutar to Label5Click, which opens the program's page. Mostraracercade creates the
 * box and runs it for one showing.
 */
#include "app/TAboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "app/diseno.h"
#include "platform/documentos.h"
#include "platform/fuentes.h"
#include "platform/usuario.h"
#include "resources/recursos.h"
#include "store/version.h"

namespace {

// A label that runs a handler when it is clicked.
class Enlace : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* evento) override {
    // Qt sends the release to the label where the press began, even if the pointer has since left
    // it, so dragging off before letting go cancels the click.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) &&
        OnClick)
      OnClick();
    // The label is used again after the handler returns, so OnClick must not delete it.
    QLabel::mouseReleaseEvent(evento);
  }
};

// The padre widget owns the label returned. Plain text keeps a value such as a user name
// containing "<b>" from being read as markup.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, QPoint lugar,
                 const QFont& fuente) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setTextFormat(Qt::PlainText);
  l->setFont(fuente);
  l->move(lugar);
  // The size is worked out from the text and font, so this comes after both are set.
  l->adjustSize();
  return l;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* Owner) : plataforma::Formulario(Owner) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  SetCaption(QStringLiteral("Acerca de Tarvelo"));
  // The width leaves 8 pixels right of the button (319 + 75 = 394) and the height 8 below it (223
  // + 25 = 248).
  setFixedSize(402, 256);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAutoFillBackground(true);
  const QFont segoe = plataforma::Fuente(QStringLiteral("Segoe UI"), 13);
  setFont(segoe);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 385, 209);
  Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(8, 12, 89, 185);
  // The picture is stretched to 89 by 185, whatever its own proportions.
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setPixmap(QPixmap(QString::fromLatin1(recursos::Rutaacercade)));
  // Created after the picture with the same geometry, the frame is stacked on top of it.
  Bevel2 = new QFrame(Panel1);
  Bevel2->setObjectName(QStringLiteral("Bevel2"));
  Bevel2->setGeometry(8, 12, 89, 185);
  Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel2->setAttribute(Qt::WA_TransparentForMouseEvents);

  ProductName = Etiqueta(Panel1, "ProductName", QStringLiteral("Tarvelo"), {115, 12},
                         plataforma::Fuente(QStringLiteral("Arial"), 27, {true}));
  Version = Etiqueta(Panel1, "Version",
                     QString::fromStdU16String(tarvelo::Versiondeprograma().Versioncompleta()),
                     {115, 48}, segoe);

  // The Enlace pointer is kept because Label5, a plain QLabel pointer, has no OnClick.
  auto* enlace = new Enlace(Panel1);
  Label5 = enlace;
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setTextFormat(Qt::PlainText);
  Label5->setText(QString::fromStdU16String(kSitiowebdelautor));
  Label5->setFont(plataforma::Fuente(QStringLiteral("Segoe UI"), 13, {false, false, true}));
  QPalette morado = Label5->palette();
  morado.setColor(QPalette::WindowText, QColor(128, 0, 128));
  Label5->setPalette(morado);
  Label5->setCursor(Qt::PointingHandCursor);
  Ponerhint(Label5, QStringLiteral("Sitio Web del autor"));
  Label5->move(115, 102);
  Label5->adjustSize();
  enlace->OnClick = [this] { plataforma::Ejecutar(this, [this] { Label5Click(Label5); }); };

  Label4 = Etiqueta(Panel1, "Label4", QStringLiteral("Usuario:"), {115, 156}, segoe);
  Label3 = Etiqueta(Panel1, "Label3", plataforma::Nombredeusuario(), {169, 156}, segoe);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(319, 223, 75, 25);
  OKButton->setDefault(true);
  OKButton->setFocus();
  // Escape leaves the notice as Enter does: it has nothing else to answer.
  Ponerbotondeescape(OKButton);
  QObject::connect(OKButton, &QPushButton::clicked, this,
                   [this] { SetModalResult(plataforma::mrOk); });
}

void TAboutBox::Label5Click(QObject*) {
  plataforma::Abrirdireccion(kPaginadelprograma);
}

void Mostraracercade(QWidget* propietario) {
  // A local object: the box and its child controls are destroyed on return, so each call starts
  // with a new one.
  TAboutBox acercade(propietario);
  acercade.ShowModal();
}
