#include "platform/listadesplegable.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "platform/excepciones.h"

namespace plataforma {
namespace {

// The open list's items, drawn by the owner.
class Delegado : public QStyledItemDelegate {
 public:
  explicit Delegado(Listadesplegable* lista) : QStyledItemDelegate(lista), lista(lista) {}
  void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
             const QModelIndex& indice) const override {
    lista->Dibujarelemento(*pintor, indice.row(), opcion.rect,
                           opcion.state & QStyle::State_Selected,
                           opcion.state & QStyle::State_HasFocus);
  }

 private:
  Listadesplegable* lista;
};

}  // namespace

Listadesplegable::Listadesplegable(QWidget* padre) : QComboBox(padre) {
  setEditable(false);
  setItemDelegate(new Delegado(this));
}

void Listadesplegable::showPopup() {
  if (OnDropDown) Ejecutar(window(), [&] { OnDropDown(); });
  abierta = true;
  QComboBox::showPopup();
}

void Listadesplegable::hidePopup() {
  QComboBox::hidePopup();
  // Qt also asks a closed list to close (when the list or its window hides,
  // as when the window goes): only a list that opened closes up.
  if (!abierta) return;
  abierta = false;
  if (OnCloseUp) Ejecutar(window(), [&] { OnCloseUp(); });
}

void Listadesplegable::Dibujarelemento(QPainter& pintor, int indice, const QRect& rectangulo,
                                       bool elegido, bool foco) {
  const QPalette::ColorGroup grupo = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const QColor fondo = palette().color(grupo, elegido ? QPalette::Highlight : QPalette::Base);
  const QColor letra = palette().color(grupo, elegido ? QPalette::HighlightedText : QPalette::Text);
  Lienzo lienzo(pintor, font(), letra);
  lienzo.SetBrushColor(fondo);
  if (indice >= 0 && OnDrawItem)
    Dibujar(this, errorpendiente, [&] { OnDrawItem(lienzo, indice, rectangulo); });
  else
    lienzo.FillRect(rectangulo);
  if (foco) {
    QStyleOptionFocusRect opcion;
    opcion.initFrom(this);
    opcion.rect = rectangulo;
    opcion.backgroundColor = fondo;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opcion, &pintor, this);
  }
}

void Listadesplegable::paintEvent(QPaintEvent*) {
  QStylePainter pintor(this);
  QStyleOptionComboBox opcion;
  initStyleOption(&opcion);
  // The frame and the arrow are the style's; the chosen item is the owner's.
  opcion.currentText.clear();
  opcion.currentIcon = QIcon();
  pintor.drawComplexControl(QStyle::CC_ComboBox, opcion);
  const QRect campo =
      style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, this);
  Dibujarelemento(pintor, currentIndex(), campo, hasFocus(), hasFocus());
}

}  // namespace plataforma
