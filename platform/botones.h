#pragma once
// Buttons that carry a Tag, the number a shared handler tells them apart by:
// the shift radio buttons (1 to 3) and the availability grid's header buttons.
#include <QRadioButton>
#include <QToolButton>

namespace plataforma {

// A radio button whose group (the auto-exclusive buttons of one parent) has
// one Tab stop, the button that is on, however it was turned on: by the
// user, by code with its signals blocked, or by an assistive tool. Qt moves
// the stop only when a button gets the focus, so after a switch made
// elsewhere Tab landed on a button that was off, where the arrow keys move
// the focus without turning anything on.
class Botonderadio : public QRadioButton {
 public:
  explicit Botonderadio(const QString& texto, QWidget* padre = nullptr) : QRadioButton(texto, padre) {}
  int Tag = 0;

 protected:
  void checkStateSet() override;
  void nextCheckState() override;
  void focusInEvent(QFocusEvent* evento) override;
};

// A flat button of a tool bar or a grid header.
class Botonrapido : public QToolButton {
 public:
  explicit Botonrapido(QWidget* padre = nullptr) : QToolButton(padre) { setAutoRaise(true); }
  int Tag = 0;
};

}  // namespace plataforma
