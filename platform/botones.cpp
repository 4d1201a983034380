#include "platform/botones.h"

namespace plataforma {
namespace {

// The Tab stop of the group of `boton` goes to the button that is on; with
// none on, the group is left as Qt keeps it.
void Paradaenelencendido(QAbstractButton* boton) {
  QWidget* padre = boton->parentWidget();
  if (!padre || !boton->autoExclusive()) return;
  const QList<QAbstractButton*> grupo = padre->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  QAbstractButton* encendido = nullptr;
  for (QAbstractButton* b : grupo)
    if (b->autoExclusive() && b->isCheckable() && b->isChecked()) encendido = b;
  // While one button turns on, the one it turns off is still on for a moment.
  if (boton->isChecked()) encendido = boton;
  if (!encendido) return;
  for (QAbstractButton* b : grupo) {
    if (!b->autoExclusive() || !b->isCheckable()) continue;
    const Qt::FocusPolicy politica = b->focusPolicy();
    b->setFocusPolicy(b == encendido ? Qt::FocusPolicy(politica | Qt::TabFocus)
                                     : Qt::FocusPolicy(politica & ~Qt::TabFocus));
  }
}

}  // namespace

// Code's setChecked, the exclusive group turning the others off included.
void Botonderadio::checkStateSet() {
  QRadioButton::checkStateSet();
  if (isChecked()) Paradaenelencendido(this);
}

// A click, Space, an arrow key or an assistive tool's press.
void Botonderadio::nextCheckState() {
  QRadioButton::nextCheckState();
  Paradaenelencendido(this);
}

// Qt gives every button of the group a Tab stop when one that is off gets the
// focus; the stop stays on the one that is on.
void Botonderadio::focusInEvent(QFocusEvent* evento) {
  QRadioButton::focusInEvent(evento);
  Paradaenelencendido(this);
}

}  // namespace plataforma
