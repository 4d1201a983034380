#pragma once
// A drop-down list without free text whose items the owner draws, all of one
// height: the open list's items and the closed box's chosen item alike. It
// tells its owner when it opens and when it closes.
#include <QComboBox>
#include <functional>

#include "platform/lienzo.h"

namespace plataforma {

class Listadesplegable : public QComboBox {
 public:
  explicit Listadesplegable(QWidget* padre = nullptr);

  // Draws item `indice` in its rectangle. The canvas comes with the item's
  // colours already set (the brush its background: the highlight for the
  // chosen item of the open list and for the closed box with the focus; the
  // text colour grey while the list is disabled) and the list's font; the
  // focus rectangle is drawn afterwards. Not called for no item (-1).
  std::function<void(Lienzo& lienzo, int indice, const QRect& rectangulo)> OnDrawItem;
  // The list is about to open; it has closed.
  std::function<void()> OnDropDown;
  std::function<void()> OnCloseUp;

  void showPopup() override;
  void hidePopup() override;

  // Draws an item as a paint would (tests, and the delegate).
  void Dibujarelemento(QPainter& pintor, int indice, const QRect& rectangulo, bool elegido,
                       bool foco);

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  bool errorpendiente = false;
  bool abierta = false;
};

}  // namespace plataforma
