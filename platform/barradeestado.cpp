#include "platform/barradeestado.h"

#include <QLabel>

namespace plataforma {

Barradeestado::Barradeestado(QWidget* padre) : QStatusBar(padre), linea(new QLabel(this)) {
  addWidget(linea, 1);
  linea->hide();
  // The hint of the control under the mouse becomes the simple text too; in
  // the simple mode only the simple line shows it.
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& hint) {
    if (hint.isEmpty()) return;
    SetSimpleText(hint);
    if (simple) clearMessage();
  });
}

void Barradeestado::SetSimplePanel(bool valor) {
  simple = valor;
  // A hint shown before stays only as the simple text, not beside the line.
  if (simple) clearMessage();
  Mostrar();
}

void Barradeestado::SetSimpleText(const QString& valor) {
  texto = valor;
  Mostrar();
}

QString Barradeestado::Linea() const { return simple ? linea->text() : QString(); }

void Barradeestado::Mostrar() {
  const bool centrado = texto.startsWith(QLatin1Char('\t'));
  linea->setText(centrado ? texto.mid(1) : texto);
  linea->setAlignment((centrado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  linea->setVisible(simple);
}

}  // namespace plataforma
