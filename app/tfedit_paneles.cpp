// Emptying the entry pages and locking the availability grid.
#include <QCheckBox>
#include <QLabel>

#include "app/TFEdit.h"
#include "platform/botones.h"
#include "platform/edicion.h"

void TFEdit::Limpiarpaneles(std::int32_t modo) {
  for (plataforma::Edicion* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->SetText(QString());
  if (modo == 0) {
    Edit6->SetText(QString());
    Edit7->SetText(QString());
    Label25->setText(QStringLiteral("Profesor: "));
    rotuloprofesor.clear();
    profesoractual = 0;
    for (QCheckBox* casilla : casillas) casilla->setChecked(false);
  }
  Deshabilitarcasillas();
}

void TFEdit::Deshabilitarcasillas() {
  for (plataforma::Botonrapido* boton : botonesdegrilla) boton->setEnabled(false);
  Desactivarcasillas();
}

void TFEdit::Desactivarcasillas() {
  for (QCheckBox* casilla : casillas) casilla->setEnabled(false);
}
