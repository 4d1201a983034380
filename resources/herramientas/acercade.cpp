// The About picture: a clipboard with a weekly timetable over a school
// building, on an evening-blue sky. Portrait, 199 x 400; the About box shows
// it reduced, so the shapes are bold and the colours few.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "dibujos.h"

namespace dibujos {
namespace {

// Paints one fixed scene in layers, back to front, on whatever painter it is given, and wraps the
// same drawing as an image. Dibujaracercade sets the order: sky, school, clipboard, books; later
// shapes cover earlier ones, so the sky, which fills the whole area, has to come first. The layers
// share the painter and its pen and brush, so each sets its own before drawing shapes. Parts that
// are tilted change the coordinate system between save and restore, so that the next layer starts
// upright.
const QColor contorno(35, 45, 60);

void Cielo(QPainter& p) {
  QLinearGradient cielo(0, 0, 0, 400);
  cielo.setColorAt(0.0, QColor(24, 58, 104));
  cielo.setColorAt(0.55, QColor(52, 118, 170));
  cielo.setColorAt(1.0, QColor(150, 200, 225));
  p.fillRect(QRectF(0, 0, 199, 400), cielo);
  // A soft halo behind the clipboard.
  QRadialGradient halo(QPointF(100, 130), 120);
  // White fades from alpha 70 at the centre to 0 at radius 120; beyond that the last stop goes on,
  // so filling the whole area leaves the sky there unchanged.
  halo.setColorAt(0.0, QColor(255, 255, 255, 70));
  halo.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillRect(QRectF(0, 0, 199, 400), halo);
}

// The clipboard and its sheet: six days by nine periods, some periods filled
// with the colours of a few subjects.
void Planilla(QPainter& p) {
  p.save();
  // The last call acts first on a point: local (100, 140) goes to the origin, is turned, and lands
  // on (100, 128). That point is the pivot; the negative angle raises the right side.
  p.translate(100, 128);
  p.rotate(-4);
  p.translate(-100, -140);

  // Shadow.
  p.setPen(Qt::NoPen);
  // Same size as the board but 5 to the right and 6 down, and drawn before it, so that only the
  // offset edge shows.
  p.setBrush(QColor(0, 0, 0, 55));
  p.drawRoundedRect(QRectF(27, 40, 152, 200), 9, 9);
  // Board.
  QLinearGradient madera(0, 30, 0, 240);
  madera.setColorAt(0, QColor(196, 140, 82));
  madera.setColorAt(1, QColor(160, 104, 52));
  p.setBrush(madera);
  p.setPen(QPen(contorno, 2));
  p.drawRoundedRect(QRectF(22, 34, 152, 200), 9, 9);
  // Sheet.
  p.setBrush(QColor(252, 252, 248));
  p.setPen(QPen(QColor(120, 120, 120), 1));
  const QRectF hoja(32, 52, 132, 172);
  p.drawRect(hoja);

  // Grid: header row and a period column, then 6 x 9 cells.
  const double x0 = hoja.left() + 6, y0 = hoja.top() + 10;
  // Six day columns share what is left of the sheet after a margin of 6 on each side and the
  // period column: (132 - 12 - 12) / 6 = 18.
  const double columna0 = 12, ancho = (hoja.width() - 12 - columna0) / 6;
  // Here the 16 are 10 above the grid, which keeps it below the clip, and 6 under it: (172 - 16 -
  // 12) / 9 = 16 per period.
  const double cabecera = 12, alto = (hoja.height() - 16 - cabecera) / 9;
  const QColor colores[] = {QColor(231, 76, 60),  QColor(46, 160, 98),  QColor(52, 120, 200),
                            QColor(243, 156, 18), QColor(142, 68, 173), QColor(22, 160, 170)};
  // A fixed pattern: which subject, if any, fills each period.
  const char* patron[9] = {"012345", "0 2 41", "315 20", "3 1 25", "  04 3",
                           "24 0 5", "5 3 1 ", "1  52 ", " 4  0 "};
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 70, 120));
  p.drawRect(QRectF(x0 + columna0, y0, ancho * 6, cabecera));
  for (int f = 0; f < 9; ++f) {
    for (int c = 0; c < 6; ++c) {
      const char s = patron[f][c];
      if (s == ' ') continue;
      // The digit is an index into colores, so the pattern may hold only 0 to 5 and blanks, six
      // characters to a row.
      QColor color = colores[s - '0'];
      color.setAlpha(215);
      p.setBrush(color);
      // The inset of 1.2 on each side turns an 18 x 16 cell into a 15.6 x 13.6 patch and leaves
      // room for the grid lines.
      p.drawRect(QRectF(x0 + columna0 + c * ancho + 1.2, y0 + cabecera + f * alto + 1.2, ancho - 2.4,
                        alto - 2.4));
    }
  }
  // Period numbers as small marks in the first column.
  p.setBrush(QColor(150, 150, 150));
  for (int f = 0; f < 9; ++f)
    p.drawEllipse(QPointF(x0 + columna0 / 2, y0 + cabecera + (f + 0.5) * alto), 1.8, 1.8);
  // Day marks in the header.
  p.setBrush(QColor(255, 255, 255, 220));
  for (int c = 0; c < 6; ++c)
    p.drawRoundedRect(QRectF(x0 + columna0 + c * ancho + ancho / 2 - 5, y0 + cabecera / 2 - 1.5, 10, 3), 1.5, 1.5);
  // Grid lines.
  p.setPen(QPen(QColor(150, 160, 175), 0.8));
  p.setBrush(Qt::NoBrush);
  // Six columns need seven lines, the last at 38 + 12 + 108 = 158. They start at the top of the
  // header, while the horizontal ones start under it and cross the period column too.
  for (int c = 0; c <= 6; ++c)
    p.drawLine(QPointF(x0 + columna0 + c * ancho, y0), QPointF(x0 + columna0 + c * ancho, y0 + cabecera + 9 * alto));
  for (int f = 0; f <= 9; ++f)
    p.drawLine(QPointF(x0, y0 + cabecera + f * alto), QPointF(x0 + columna0 + 6 * ancho, y0 + cabecera + f * alto));

  // Clip.
  QLinearGradient metal(0, 24, 0, 58);
  metal.setColorAt(0, QColor(235, 238, 242));
  metal.setColorAt(1, QColor(150, 158, 170));
  p.setBrush(metal);
  p.setPen(QPen(contorno, 1.8));
  QPainterPath pinza;
  pinza.moveTo(70, 58);
  pinza.lineTo(126, 58);
  pinza.lineTo(122, 40);
  pinza.lineTo(110, 40);
  // The curve does not reach its control points: it peaks at y = 31, just above the board's top
  // edge at 34.
  pinza.cubicTo(110, 28, 86, 28, 86, 40);
  pinza.lineTo(74, 40);
  pinza.closeSubpath();
  p.drawPath(pinza);
  // The sky's topmost colour makes this disc look like a hole in the metal.
  p.setBrush(QColor(24, 58, 104));
  p.drawEllipse(QPointF(98, 38), 4, 4);
  p.restore();
}

void Escuela(QPainter& p) {
  // Ground.
  QPainterPath suelo;
  // The ground rises to about y = 343 in the middle, above the foot of the walls at 352, so no sky
  // shows under the building.
  suelo.moveTo(0, 352);
  suelo.cubicTo(60, 340, 140, 340, 199, 350);
  suelo.lineTo(199, 400);
  suelo.lineTo(0, 400);
  suelo.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(88, 160, 80));
  p.drawPath(suelo);

  p.setPen(QPen(contorno, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Wings.
  p.setBrush(QColor(226, 206, 170));
  p.drawRect(QRectF(14, 298, 52, 54));
  // The building is symmetrical about x = 99.5, half the width: the left wing spans 14 to 66, so
  // this one spans 199 - 66 = 133 to 185. Move both sides together.
  p.drawRect(QRectF(133, 298, 52, 54));
  p.setBrush(QColor(180, 70, 55));
  p.drawRect(QRectF(10, 290, 60, 9));
  p.drawRect(QRectF(129, 290, 60, 9));
  // Main block with its pediment.
  p.setBrush(QColor(240, 224, 190));
  // Overlaps each wing by 6 and so must be drawn after them.
  p.drawRect(QRectF(60, 282, 79, 70));
  QPainterPath frontispicio;
  frontispicio.moveTo(52, 284);
  frontispicio.lineTo(99.5, 252);
  frontispicio.lineTo(147, 284);
  frontispicio.closeSubpath();
  p.setBrush(QColor(180, 70, 55));
  p.drawPath(frontispicio);
  // Clock in the pediment.
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(99.5, 272), 8, 8);
  p.setPen(QPen(contorno, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(99.5, 272), QPointF(99.5, 267));
  p.drawLine(QPointF(99.5, 272), QPointF(103, 273.5));
  // Flag.
  p.setPen(QPen(contorno, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(99.5, 252), QPointF(99.5, 231));
  p.setPen(QPen(contorno, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(116, 172, 223));
  p.drawRect(QRectF(99.5, 231, 18, 4));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(99.5, 235, 18, 4));
  p.setBrush(QColor(116, 172, 223));
  p.drawRect(QRectF(99.5, 239, 18, 4));

  // The building's window panes.
  p.setPen(QPen(contorno, 1.4));
  p.setBrush(QColor(160, 205, 235));
  // Left edges of the wing windows, mirrored as the wings are: 22 to 36 on the left answers to 163
  // to 177 on the right.
  for (double x : {22.0, 44.0, 141.0, 163.0}) {
    p.drawRect(QRectF(x, 306, 14, 16));
    p.drawRect(QRectF(x, 328, 14, 16));
  }
  for (double x : {67.0, 119.0}) p.drawRect(QRectF(x, 292, 13, 18));
  // Door with steps.
  p.setBrush(QColor(120, 72, 40));
  QPainterPath puerta;
  puerta.moveTo(88, 352);
  puerta.lineTo(88, 318);
  // The arch tops out at y = 309, so the line between the door leaves starts at 310, inside it.
  puerta.cubicTo(88, 306, 111, 306, 111, 318);
  puerta.lineTo(111, 352);
  puerta.closeSubpath();
  p.drawPath(puerta);
  p.drawLine(QPointF(99.5, 310), QPointF(99.5, 352));
  p.setBrush(QColor(200, 200, 196));
  p.drawRect(QRectF(82, 352, 35, 5));
  p.drawRect(QRectF(78, 357, 43, 5));
}

// A stack of books and a pencil in the foreground.
void Libros(QPainter& p) {
  p.setPen(QPen(contorno, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  struct Libro {
    QRectF caja;
    QColor color;
  };
  // Listed from the bottom up; each book's top is the bottom of the next (376, then 364), so a
  // change of height moves those above.
  const Libro libros[] = {{QRectF(12, 376, 62, 13), QColor(46, 120, 190)},
                          {QRectF(18, 364, 54, 12), QColor(200, 60, 50)},
                          {QRectF(10, 353, 58, 11), QColor(240, 170, 40)}};
  for (const auto& l : libros) {
    p.setBrush(l.color);
    p.drawRoundedRect(l.caja, 2, 2);
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(QRectF(l.caja.right() - 8, l.caja.top() + 2.5, 6, l.caja.height() - 5));
  }
  // Pencil.
  p.save();
  // The pencil is laid out along the x axis, rubber from -38, body from -30, point from 16 to 28,
  // and then turned as a whole.
  p.translate(152, 376);
  p.rotate(-28);
  p.setBrush(QColor(245, 196, 40));
  p.drawRect(QRectF(-30, -4, 46, 8));
  p.setBrush(QColor(240, 150, 150));
  p.drawRect(QRectF(-38, -4, 8, 8));
  QPainterPath punta;
  punta.moveTo(16, -4);
  punta.lineTo(28, 0);
  punta.lineTo(16, 4);
  punta.closeSubpath();
  p.setBrush(QColor(235, 210, 170));
  p.drawPath(punta);
  p.setBrush(contorno);
  p.drawEllipse(QPointF(26, 0), 1.5, 1.5);
  p.restore();
}

}  // namespace

void Dibujaracercade(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  Cielo(p);
  Escuela(p);
  Planilla(p);
  Libros(p);
}

// One pixel per unit gives 199 x 400 pixels. The format has no transparency, which suits a drawing
// whose sky covers every pixel.
QImage Acercade() { return Pintar(QSizeF(199, 400), 1, QImage::Format_RGB32, Dibujaracercade); }

}  // namespace dibujos
