/*
 * Builds a notice dialog of fixed size and runs it modally. Aviso holds the dialog on the stack,
 * so it and its child widgets last only until ShowModal returns; the caption and message are
 * therefore set first. The message passes through Textodeaviso on its way to the label, leaving LF
 * as the one line break.
 */
#include "app/TFPuntero.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "platform/fuentes.h"
#include "platform/partible.h"
#include "resources/recursos.h"

TFPuntero::TFPuntero(QWidget* Owner) : plataforma::Formulario(Owner) {
  setObjectName(QStringLiteral("FPuntero"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(428, 169);
  QPalette p = palette();
  // Background and text both come from the palette's Base and Text pair, so they stay matched when
  // the desktop's colours change.
  p.setColor(QPalette::Window, p.color(QPalette::Base));
  p.setColor(QPalette::WindowText, p.color(QPalette::Text));
  setPalette(p);
  setAutoFillBackground(true);
  setFont(plataforma::Fuente(QStringLiteral("Tahoma"), 11));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // A picture that fails to load leaves a null pixmap, and the label then takes 150 by 130 instead
  // of no size.
  QPixmap imagen(QString::fromLatin1(recursos::Rutapuntero));
  Image1->setPixmap(imagen);
  // The picture sets the control's size.
  Image1->setGeometry(8, 0, imagen.isNull() ? 150 : imagen.width(),
                      imagen.isNull() ? 130 : imagen.height());

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // The right edge, 164 + 248 = 412, lines up with the button's, 337 + 75.
  Label1->setGeometry(164, 8, 248, 105);
  Label1->setFont(plataforma::Fuente(QStringLiteral("Tahoma"), 12));
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);  // a message is text, never markup
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Button1 = new QPushButton(QStringLiteral("Aceptar"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(337, 132, 75, 25);
  Button1->setDefault(false);
  Button1->setFocus();
  // Escape leaves the notice as Enter does: it has nothing else to answer.
  Ponerbotondeescape(Button1);
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(plataforma::mrOk); });
}

void TFPuntero::Ponermensaje(std::u16string_view texto) {
  plataforma::Mostrarpartible(*Label1, QString::fromStdU16String(Textodeaviso(texto)));
}

std::u16string Textodeaviso(std::u16string_view texto) {
  std::u16string r;
  r.reserve(texto.size());
  // "A\r\n\rB" becomes "A\n\nB": the first CR also consumes its LF, the second stands alone. The
  // bound check covers a CR that ends the text.
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == u'\r') {
      r += u'\n';
      if (i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
    } else {
      r += texto[i];
    }
  }
  return r;
}

void Dialogosdeprograma::Aviso(QWidget* propietario, const std::u16string& titulo,
                               const std::u16string& texto) {
  TFPuntero aviso(propietario);
  aviso.SetCaption(QString::fromStdU16String(titulo));
  aviso.Ponermensaje(texto);
  aviso.ShowModal();
}
