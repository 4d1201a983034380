#include "app/imagenes.h"

#include <QPainter>
#include <QPixmap>

#include "platform/listadeimagenes.h"

namespace {

// Small line drawings, until the program's own icon set takes their place.
QPixmap Dibujo(int indice) {
  QPixmap imagen(16, 16);
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  switch (indice) {
    case 1:  // subject: a book
      p.setPen(QPen(QColor(0, 0, 128), 1));
      p.setBrush(QColor(120, 160, 220));
      p.drawRect(3, 2, 10, 12);
      p.drawLine(5, 5, 11, 5);
      p.drawLine(5, 8, 11, 8);
      break;
    case 3:  // teacher: a person
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(70, 110, 60));
      p.drawEllipse(5, 1, 6, 6);
      p.drawRoundedRect(3, 8, 10, 7, 3, 3);
      break;
    case 11:  // shift: a clock
      p.setPen(QPen(QColor(128, 64, 0), 1.5));
      p.setBrush(QColor(255, 230, 150));
      p.drawEllipse(2, 2, 12, 12);
      p.drawLine(8, 8, 8, 4);
      p.drawLine(8, 8, 11, 8);
      break;
    default:
      break;
  }
  return imagen;
}

}  // namespace

void Cargarimagenesdelarbol(plataforma::Listadeimagenes& lista) {
  for (int i = 0; i <= 11; ++i) lista.Add(Dibujo(i));
}
