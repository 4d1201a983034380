#pragma once
// Buttons that carry a Tag, the number a shared handler tells them apart by:
// the shift radio buttons (1 to 3) and the availability grid's header buttons.
#include <QRadioButton>
#include <QToolButton>

namespace plataforma {

class Botonderadio : public QRadioButton {
 public:
  explicit Botonderadio(const QString& texto, QWidget* padre = nullptr) : QRadioButton(texto, padre) {}
  int Tag = 0;
};

// A flat button of a tool bar or a grid header.
class Botonrapido : public QToolButton {
 public:
  explicit Botonrapido(QWidget* padre = nullptr) : QToolButton(padre) { setAutoRaise(true); }
  int Tag = 0;
};

}  // namespace plataforma
