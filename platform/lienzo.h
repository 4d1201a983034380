#pragma once
// The canvas an owner-drawn control's handler paints on (the grid's cells,
// the contiguity list's items).
#include <QColor>
#include <QFont>
#include <QString>

#include "platform/fuentes.h"

class QPainter;
class QRect;

namespace plataforma {

// A brush colour, a font whose style it may change, rectangle fills, and
// text placed by its top-left corner on a background of the brush colour, not
// clipped to the cell. The font and the brush carry over from one call to the
// next within a paint.
class Lienzo {
 public:
  Lienzo(QPainter& pintor, const QFont& fuente, const QColor& colordetexto);
  void SetBrushColor(const QColor& color) { pincel = color; }
  QColor BrushColor() const { return pincel; }
  void FillRect(const QRect& rectangulo);
  void SetFontStyle(const Estilodefuente& estilo);
  Estilodefuente FontStyle() const;
  void TextOut(int x, int y, const QString& texto);

 private:
  QPainter& pintor;
  QFont fuente;
  QColor pincel = Qt::white;
  QColor colordetexto;
};

}  // namespace plataforma
