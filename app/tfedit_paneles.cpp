// Emptying the entry pages, locking the availability grid, and the new
// teacher and new subject commands.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/dialogos.h"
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

void TFEdit::Nuevoprofesor1Click(QObject*) {
  Limpiarpaneles(0);
  PageControl1->setCurrentIndex(0);
  // The selection goes up to the shift: its change event clears the pages
  // again and keeps the shift.
  if (plataforma::Nodo* nodo = TreeView1->Selected()) {
    if (nodo->Level() == 1) TreeView1->SetSelected(nodo->Parent());
    else if (nodo->Level() == 2) TreeView1->SetSelected(nodo->Parent()->Parent());
  }
  Edit6->setFocus();
}

void TFEdit::Nuevaasignatura1Click(QObject*) {
  if (rotuloprofesor.isEmpty()) {
    plataforma::Servicio().Aviso(this, u"Turno y Nombre de la asignatura",
                                 u"Para crear una nueva asignatura es necesario indicar el turno y el "
                                 u"profesor a la que pertenece.");
    return;
  }
  Limpiarpaneles(1);
  PageControl1->setCurrentIndex(1);
}
