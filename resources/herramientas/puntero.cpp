// The notice picture: a teacher at a board, pointing at it with a stick.
// Black strokes on a transparent background; the shapes are filled white so
// that lines behind them are hidden, as in an ink drawing.
#include <QPainter>
#include <QPainterPath>

#include "dibujos.h"

namespace dibujos {
namespace {

const QColor tinta(20, 20, 20);

void Trazar(QPainter& p, const QPainterPath& camino, double ancho, bool rellenar = true) {
  p.setPen(QPen(tinta, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(rellenar ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
  p.drawPath(camino);
}

void Linea(QPainter& p, QPointF a, QPointF b, double ancho) {
  p.setPen(QPen(tinta, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(a, b);
}

// The board with a small timetable chalked on it.
void Pizarra(QPainter& p) {
  QPainterPath marco;
  marco.addRoundedRect(QRectF(4, 8, 72, 60), 2, 2);
  Trazar(p, marco, 2.2);
  QPainterPath interior;
  interior.addRect(QRectF(8, 12, 64, 52));
  Trazar(p, interior, 0.9, false);
  // Chalk tray.
  Linea(p, {10, 71}, {70, 71}, 1.6);

  // The grid: a header row and three rows of four days.
  const double x0 = 14, y0 = 18, ancho = 52, alto = 40;
  p.setPen(QPen(tinta, 0.9, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x0, y0, ancho, alto));
  for (int c = 1; c < 4; ++c) p.drawLine(QPointF(x0 + c * ancho / 4, y0), QPointF(x0 + c * ancho / 4, y0 + alto));
  p.drawLine(QPointF(x0, y0 + 8), QPointF(x0 + ancho, y0 + 8));
  for (int f = 1; f < 3; ++f) p.drawLine(QPointF(x0, y0 + 8 + f * 32.0 / 3), QPointF(x0 + ancho, y0 + 8 + f * 32.0 / 3));
  // Day initials as short chalk strokes in the header.
  for (int c = 0; c < 4; ++c) {
    const double cx = x0 + (c + 0.5) * ancho / 4;
    Linea(p, {cx - 3, y0 + 4}, {cx + 3, y0 + 4}, 1.2);
  }
  // Some filled periods, hatched.
  const int llenas[][2] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {0, 2}, {2, 1}};
  for (const auto& c : llenas) {
    const double x = x0 + c[0] * ancho / 4 + 2.5, y = y0 + 8 + c[1] * 32.0 / 3 + 2.5;
    const double w = ancho / 4 - 5, h = 32.0 / 3 - 5;
    p.setPen(QPen(tinta, 0.8, Qt::SolidLine, Qt::RoundCap));
    for (double d = 0; d < w + h; d += 2.2) {
      QPointF a(x + std::min(d, w), y + std::max(0.0, d - w));
      QPointF b(x + std::max(0.0, d - h), y + std::min(d, h));
      p.drawLine(a, b);
    }
  }
}

void Piernasyzapatos(QPainter& p) {
  QPainterPath trasera;  // far leg
  trasera.moveTo(113, 86);
  trasera.lineTo(125, 86);
  trasera.lineTo(123.5, 121);
  trasera.lineTo(115.5, 121);
  trasera.closeSubpath();
  Trazar(p, trasera, 1.6);
  QPainterPath zapatotrasero;
  zapatotrasero.moveTo(124, 120);
  zapatotrasero.cubicTo(124, 126, 120, 126.5, 113, 126.5);
  zapatotrasero.cubicTo(106, 126.5, 106, 122, 112, 120.5);
  zapatotrasero.closeSubpath();
  p.setPen(QPen(tinta, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(tinta);
  p.drawPath(zapatotrasero);

  QPainterPath delantera;  // near leg, a little forward
  delantera.moveTo(101, 86);
  delantera.lineTo(113, 86);
  delantera.lineTo(109, 121);
  delantera.lineTo(101, 121);
  delantera.closeSubpath();
  Trazar(p, delantera, 1.6);
  // Crease of the trousers.
  Linea(p, {106.5, 92}, {105, 116}, 0.7);
  QPainterPath zapato;
  zapato.moveTo(110, 120);
  zapato.cubicTo(110.5, 126, 106, 127, 98, 127);
  zapato.cubicTo(90, 127, 90.5, 122.5, 97, 121);
  zapato.lineTo(101, 120);
  zapato.closeSubpath();
  p.setBrush(tinta);
  p.setPen(QPen(tinta, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(zapato);
}

// The far arm hangs along the side and holds a book against the hip.
void Brazotraseroylibro(QPainter& p) {
  QPainterPath libro;
  libro.addRoundedRect(QRectF(121.5, 63, 12.5, 18), 1, 1);
  Trazar(p, libro, 1.6);
  Linea(p, {131.5, 63.5}, {131.5, 80.5}, 0.9);  // spine
  QPainterPath brazo;
  brazo.moveTo(121.5, 40);
  brazo.cubicTo(127.5, 41, 129.5, 46, 129.5, 52);
  brazo.lineTo(129.5, 68);
  brazo.lineTo(123, 68.5);
  brazo.lineTo(122.5, 52);
  brazo.closeSubpath();
  Trazar(p, brazo, 1.6);
  Linea(p, {123, 64}, {129.5, 63.5}, 1.0);  // cuff
  QPainterPath mano;
  mano.moveTo(123.2, 68.5);
  mano.cubicTo(122.5, 73, 124, 75.5, 126.5, 75.5);
  mano.cubicTo(129.5, 75.5, 130.5, 72, 129.5, 68);
  mano.closeSubpath();
  Trazar(p, mano, 1.4);
}

void Torso(QPainter& p) {
  QPainterPath saco;
  saco.moveTo(108, 36.5);
  saco.cubicTo(103, 38, 99.5, 39.5, 99, 45);
  saco.lineTo(98.5, 70);
  saco.lineTo(99.5, 89);
  saco.lineTo(127, 89);
  saco.lineTo(126.5, 70);
  saco.lineTo(126, 46);
  saco.cubicTo(125.5, 39.5, 121, 38, 117, 36.5);
  saco.closeSubpath();
  Trazar(p, saco, 1.8);
  // Shirt and tie in the V of the jacket.
  QPainterPath camisa;
  camisa.moveTo(108, 36.5);
  camisa.lineTo(112.5, 56);
  camisa.lineTo(117, 36.5);
  camisa.closeSubpath();
  Trazar(p, camisa, 1.3);
  QPainterPath corbata;
  corbata.moveTo(111.3, 38.5);
  corbata.lineTo(113.7, 38.5);
  corbata.lineTo(114.5, 50);
  corbata.lineTo(112.5, 54.5);
  corbata.lineTo(110.5, 50);
  corbata.closeSubpath();
  p.setPen(QPen(tinta, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(tinta);
  p.drawPath(corbata);
  // Lapels.
  Linea(p, {108, 36.5}, {106, 45}, 1.1);
  Linea(p, {106, 45}, {112.5, 56}, 1.1);
  Linea(p, {117, 36.5}, {119, 45}, 1.1);
  Linea(p, {119, 45}, {112.5, 56}, 1.1);
  // Buttons and a breast pocket.
  p.setPen(Qt::NoPen);
  p.setBrush(tinta);
  p.drawEllipse(QPointF(112.7, 63), 1.1, 1.1);
  p.drawEllipse(QPointF(112.7, 72), 1.1, 1.1);
  Linea(p, {117.5, 52}, {123, 52}, 1.0);
  // A pen in the pocket.
  Linea(p, {121, 52}, {121, 48.5}, 1.0);
}

void Cabeza(QPainter& p) {
  // Neck.
  QPainterPath cuello;
  cuello.addRect(QRectF(109.5, 29, 7, 8));
  Trazar(p, cuello, 1.5);

  QPainterPath cara;
  cara.moveTo(120.5, 15);
  cara.cubicTo(121.5, 22, 121, 29, 116, 32);
  cara.cubicTo(112, 34.5, 107, 33, 105.5, 29.5);
  cara.lineTo(104.5, 26.5);
  cara.lineTo(102.3, 24);   // nose
  cara.lineTo(104.5, 22);
  cara.cubicTo(104, 16, 106, 11, 112, 10);
  cara.cubicTo(116.5, 9.5, 120, 11.5, 120.5, 15);
  cara.closeSubpath();
  Trazar(p, cara, 1.8);

  // Hair over the top and back of the head.
  QPainterPath pelo;
  pelo.moveTo(104.8, 17.5);
  pelo.cubicTo(105, 11, 110, 7.5, 115, 8);
  pelo.cubicTo(120.5, 8.5, 123, 13, 122, 19);
  pelo.cubicTo(121.5, 23, 120, 25, 119, 26);
  pelo.lineTo(118, 19.5);
  pelo.cubicTo(114, 18, 110, 15.5, 108.5, 13.5);
  pelo.cubicTo(107.5, 15.5, 106.5, 16.5, 104.8, 17.5);
  pelo.closeSubpath();
  p.setPen(QPen(tinta, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(tinta);
  p.drawPath(pelo);

  // Ear.
  QPainterPath oreja;
  oreja.addEllipse(QPointF(117.3, 23), 2.1, 2.9);
  Trazar(p, oreja, 1.2);
  // Glasses: lens, bridge to the nose, arm to the ear.
  p.setPen(QPen(tinta, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(108.3, 20.8), 3.1, 2.6);
  p.drawLine(QPointF(111.4, 20.5), QPointF(115.8, 21.2));
  // Eye, brow and mouth.
  p.setPen(Qt::NoPen);
  p.setBrush(tinta);
  p.drawEllipse(QPointF(107.6, 20.9), 0.9, 0.9);
  Linea(p, {105.4, 16.9}, {109.9, 16.6}, 1.0);
  QPainterPath boca;
  boca.moveTo(105.6, 28.2);
  boca.quadTo(107.5, 29.3, 109.3, 28.3);
  Trazar(p, boca, 1.1, false);
}

// The near arm raised towards the board, the hand round the stick.
void Brazoypuntero(QPainter& p) {
  // The stick goes under the hand: draw it first.
  const QPointF punta(35.5, 28.5), mango(92, 43.5);
  p.setPen(QPen(tinta, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(mango, punta + (mango - punta) * 0.0);
  p.setPen(QPen(Qt::white, 1.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(mango - (mango - punta) * 0.04, punta + (mango - punta) * 0.35);
  // Tip of the stick.
  p.setPen(Qt::NoPen);
  p.setBrush(tinta);
  p.drawEllipse(punta, 1.6, 1.6);

  QPainterPath brazo;
  brazo.moveTo(101, 40.5);
  brazo.cubicTo(96, 40, 90, 37, 85.5, 33);
  brazo.lineTo(82.5, 38.5);
  brazo.cubicTo(88, 43, 95, 48, 101, 50);
  brazo.closeSubpath();
  Trazar(p, brazo, 1.7);
  // Cuff.
  Linea(p, {87.5, 34.5}, {85, 40}, 1.1);
  // Hand closed round the stick.
  QPainterPath mano;
  mano.moveTo(84.5, 33.5);
  mano.cubicTo(80.5, 31, 76, 32.5, 76, 36);
  mano.cubicTo(76, 39.5, 80, 41.5, 83, 39.5);
  mano.closeSubpath();
  Trazar(p, mano, 1.5);
  Linea(p, {79, 33.5}, {78, 37.5}, 0.8);  // thumb
}

}  // namespace

void Dibujarpuntero(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  Pizarra(p);
  Piernasyzapatos(p);
  Torso(p);
  Brazotraseroylibro(p);
  Cabeza(p);
  Brazoypuntero(p);
}

QImage Puntero() { return Pintar(QSizeF(150, 130), 1, QImage::Format_ARGB32, Dibujarpuntero); }

}  // namespace dibujos
