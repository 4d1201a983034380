// Menu, tree and button pictures, and the application's icon. Each picture
// is drawn in a 16 x 16 space and scaled, so the same code gives the 16-pixel
// picture and its 32-pixel version for dense screens; 1-pixel lines sit on
// half-pixel coordinates to stay sharp at 16.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <stdexcept>

#include "dibujos.h"

namespace dibujos {
namespace {

const QColor oscuro(40, 48, 62);

// The width is in drawing units and scales with the picture: 1.0 becomes 8 pixels when the side is
// 128.
QPen Borde(QColor color = oscuro, double ancho = 1.0) {
  return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Runs straight down from y0 to y1 in drawing units; beyond these the end colours continue, so a
// shape may reach past them.
QLinearGradient Degradado(double y0, double y1, QColor arriba, QColor abajo) {
  QLinearGradient g(0, y0, 0, y1);
  g.setColorAt(0, arriba);
  g.setColorAt(1, abajo);
  return g;
}

// A thick stroke with a darker rim, for marks such as a cross or a tick.
void Trazogrueso(QPainter& p, const QPainterPath& camino, QColor color, QColor borde, double ancho) {
  // Without this, a brush left by an earlier shape would fill the area between the strokes.
  p.setBrush(Qt::NoBrush);
  // The rim goes first and is 1.2 wider, so 0.6 of it shows on each side once the coloured stroke
  // covers its middle.
  p.setPen(QPen(borde, ancho + 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(camino);
  p.setPen(QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(camino);
}

// A closed polygon of `puntas` corners round `centro`, the corners taking
// turns between radio `exterior` and `interior` (equal for a regular polygon),
// the first one `giro` of a step past the x axis.
QPainterPath Poligono(QPointF centro, int puntas, double exterior, double interior, double giro) {
  QPainterPath camino;
  for (int i = 0; i < puntas; ++i) {
    // One step is a full turn divided by the corners. With 8 corners and giro 0.5 the first corner
    // lies at 22.5 degrees, which gives an octagon a flat top. As y grows downwards, the corners
    // run clockwise.
    const double angulo = (i + giro) * 2 * 3.14159265358979 / puntas;
    // A star needs an even number of corners, or the first and last would both be outer ones.
    // Eight corners make a star of four points.
    const double r = (i % 2 == 0) ? exterior : interior;
    const QPointF punto(centro.x() + r * std::cos(angulo), centro.y() + r * std::sin(angulo));
    if (i == 0)
      camino.moveTo(punto);
    else
      camino.lineTo(punto);
  }
  camino.closeSubpath();
  return camino;
}

// A round badge with a white letter: help and About.
void Insignia(QPainter& p, QChar letra) {
  p.setPen(Borde(QColor(22, 66, 128)));
  p.setBrush(Degradado(1, 15, QColor(92, 160, 226), QColor(30, 96, 172)));
  p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
  QFont fuente("DejaVu Sans");
  fuente.setBold(true);
  fuente.setPixelSize(11);
  // The letter becomes a path so that it can be centred by its real outline and not by the font's
  // line metrics.
  QPainterPath texto;
  texto.addText(0, 0, fuente, QString(letra));
  const QRectF caja = texto.boundingRect();
  // The text was placed with its baseline at 0; this moves the middle of its box to (8, 8), the
  // centre of the badge.
  texto.translate(8 - caja.center().x(), 8 - caja.center().y());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(texto);
}

void Ayuda(QPainter& p) { Insignia(p, QLatin1Char('?')); }
void Acercade(QPainter& p) { Insignia(p, QLatin1Char('i')); }

void Libro(QPainter& p) {
  // Pages seen from the side, then the cover over them.
  p.setPen(Borde());
  p.setBrush(QColor(250, 248, 238));
  p.drawRoundedRect(QRectF(4.5, 2.5, 9, 12), 1, 1);
  p.setPen(Borde(QColor(180, 175, 160), 0.8));
  // The cover ends at x = 11.5, so these short lines fall on the strip of pages still visible
  // beside it.
  for (double y : {5.0, 8.0, 11.0}) p.drawLine(QPointF(12, y), QPointF(13, y));
  p.setPen(Borde());
  p.setBrush(Degradado(1, 14, QColor(72, 182, 110), QColor(30, 130, 70)));
  p.drawRoundedRect(QRectF(2.5, 1.5, 9, 12), 1, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 95, 50));
  p.drawRect(QRectF(3, 2, 1.5, 11));
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRect(QRectF(6, 4, 4, 2));
}

// Both strokes are in one path, so the whole rim is painted before the colour. Drawn one by one,
// the second stroke's rim would cut across the first.
void Eliminar(QPainter& p) {
  QPainterPath cruz;
  cruz.moveTo(4, 4);
  cruz.lineTo(12, 12);
  cruz.moveTo(12, 4);
  cruz.lineTo(4, 12);
  Trazogrueso(p, cruz, QColor(226, 52, 42), QColor(140, 20, 20), 2.4);
}

// Parts are painted from back to front: body, collar, tie, head and then hair, which has to come
// last to lie over the forehead.
void Persona(QPainter& p) {
  QPainterPath cuerpo;
  cuerpo.moveTo(2, 15.5);
  cuerpo.lineTo(2.3, 12.5);
  cuerpo.cubicTo(2.6, 10, 5, 9, 8, 9);
  cuerpo.cubicTo(11, 9, 13.4, 10, 13.7, 12.5);
  cuerpo.lineTo(14, 15.5);
  cuerpo.closeSubpath();
  p.setPen(Borde());
  p.setBrush(Degradado(9, 15, QColor(70, 120, 200), QColor(35, 72, 140)));
  p.drawPath(cuerpo);
  // Shirt collar and tie.
  QPainterPath camisa;
  camisa.moveTo(6.3, 9.3);
  camisa.lineTo(8, 12.5);
  camisa.lineTo(9.7, 9.3);
  camisa.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(camisa);
  p.setBrush(QColor(200, 40, 40));
  p.drawRect(QRectF(7.5, 10, 1, 3.5));
  // Head.
  p.setPen(Borde(QColor(120, 80, 50)));
  p.setBrush(Degradado(1, 8, QColor(255, 220, 180), QColor(232, 180, 130)));
  p.drawEllipse(QPointF(8, 5), 3.2, 3.5);
  // Hair.
  QPainterPath pelo;
  pelo.moveTo(4.8, 4.8);
  pelo.cubicTo(4.6, 2, 6.5, 1.3, 8, 1.3);
  pelo.cubicTo(9.5, 1.3, 11.4, 2, 11.2, 4.8);
  pelo.cubicTo(10, 3.4, 7.5, 3.8, 6.2, 3.2);
  pelo.cubicTo(5.8, 4, 5.3, 4.5, 4.8, 4.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 52, 32));
  p.drawPath(pelo);
}

// A sheet of paper with a folded corner.
void Hoja(QPainter& p, QRectF caja) {
  // Side of the corner that is cut off. The outline skips it with a diagonal, and the flap below
  // fills the inner half with the same measure.
  const double doblez = 3.5;
  QPainterPath hoja;
  hoja.moveTo(caja.left(), caja.top());
  hoja.lineTo(caja.right() - doblez, caja.top());
  hoja.lineTo(caja.right(), caja.top() + doblez);
  hoja.lineTo(caja.right(), caja.bottom());
  hoja.lineTo(caja.left(), caja.bottom());
  hoja.closeSubpath();
  p.setPen(Borde(QColor(90, 98, 112)));
  p.setBrush(Degradado(caja.top(), caja.bottom(), Qt::white, QColor(226, 230, 236)));
  p.drawPath(hoja);
  // The flap is left open: the brush fills it as if it were closed, while the pen draws only its
  // two inner edges. The diagonal was already drawn with the sheet.
  QPainterPath pliegue;
  pliegue.moveTo(caja.right() - doblez, caja.top());
  pliegue.lineTo(caja.right() - doblez, caja.top() + doblez);
  pliegue.lineTo(caja.right(), caja.top() + doblez);
  p.setBrush(QColor(200, 206, 216));
  p.drawPath(pliegue);
}

void Nuevo(QPainter& p) {
  Hoja(p, QRectF(3.5, 1.5, 10, 13));
  // A sparkle on the corner: something new.
  const QPainterPath brillo = Poligono({4.5, 4.5}, 8, 4.0, 1.4, 0);
  p.setPen(Borde(QColor(190, 120, 0), 0.8));
  p.setBrush(QColor(255, 204, 40));
  p.drawPath(brillo);
}

void Carpeta(QPainter& p) {
  QPainterPath fondo;
  fondo.moveTo(1.5, 13.5);
  fondo.lineTo(1.5, 3.5);
  fondo.lineTo(5.5, 3.5);
  fondo.lineTo(6.5, 4.5);
  fondo.lineTo(12.5, 4.5);
  fondo.lineTo(12.5, 6.5);
  p.setPen(Borde(QColor(150, 100, 20)));
  p.setBrush(QColor(222, 170, 60));
  // This path is open too, so no line is drawn from its last point back to the first. The front
  // panel, painted next, covers most of that slanting edge.
  p.drawPath(fondo);
  QPainterPath frente;
  frente.moveTo(1.5, 13.5);
  frente.lineTo(4, 7.5);
  frente.lineTo(15, 7.5);
  frente.lineTo(12.5, 13.5);
  frente.closeSubpath();
  p.setBrush(Degradado(7, 14, QColor(255, 214, 102), QColor(240, 176, 48)));
  p.drawPath(frente);
}

// The order gives the depth: the upper sheet goes behind the body, which hides its lower edge, and
// the printed sheet comes last, in front.
void Impresora(QPainter& p) {
  p.setPen(Borde(QColor(110, 116, 126)));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setPen(Borde());
  p.setBrush(Degradado(6, 13, QColor(200, 204, 212), QColor(130, 136, 148)));
  p.drawRoundedRect(QRectF(1.5, 5.5, 13, 7), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 200, 90));
  p.drawRect(QRectF(11.5, 7, 1.5, 1.5));
  p.setPen(Borde(QColor(110, 116, 126)));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 10.5, 7, 4));
  p.setPen(Borde(QColor(140, 150, 170), 0.8));
  p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
}

void Salida(QPainter& p) {
  // The door frame, the door ajar, and an arrow leaving.
  p.setPen(Borde());
  p.setBrush(QColor(236, 236, 236));
  p.drawRect(QRectF(2.5, 1.5, 8, 13));
  // The hinge side runs along the frame at x = 2.5 and the free side at 7.5 sits lower, which
  // makes the door look half open.
  QPainterPath puerta;
  puerta.moveTo(2.5, 1.5);
  puerta.lineTo(7.5, 3);
  puerta.lineTo(7.5, 15.5);
  puerta.lineTo(2.5, 14.5);
  puerta.closeSubpath();
  p.setBrush(Degradado(1, 15, QColor(190, 120, 70), QColor(130, 76, 40)));
  p.drawPath(puerta);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 220, 120));
  p.drawEllipse(QPointF(6.3, 9), 0.7, 0.7);
  QPainterPath flecha;
  // The arrow starts inside the frame, whose right edge is at 10.5, and ends outside it at 14.5.
  flecha.moveTo(9, 8);
  flecha.lineTo(14.5, 8);
  flecha.moveTo(12, 5.5);
  flecha.lineTo(14.5, 8);
  flecha.lineTo(12, 10.5);
  Trazogrueso(p, flecha, QColor(60, 170, 80), QColor(20, 100, 40), 1.6);
}

void Disquete(QPainter& p) {
  QPainterPath cuerpo;
  cuerpo.moveTo(1.5, 2.5);
  // Three corners are rounded, with the control point on the square corner; the top right one is
  // cut straight instead. Closing the path draws the left side.
  cuerpo.quadTo(1.5, 1.5, 2.5, 1.5);
  cuerpo.lineTo(12.5, 1.5);
  cuerpo.lineTo(14.5, 3.5);
  cuerpo.lineTo(14.5, 13.5);
  cuerpo.quadTo(14.5, 14.5, 13.5, 14.5);
  cuerpo.lineTo(2.5, 14.5);
  cuerpo.quadTo(1.5, 14.5, 1.5, 13.5);
  cuerpo.closeSubpath();
  p.setPen(Borde(QColor(20, 50, 100)));
  p.setBrush(Degradado(1, 15, QColor(70, 130, 210), QColor(30, 80, 160)));
  p.drawPath(cuerpo);
  p.setPen(Borde(QColor(100, 110, 125), 0.8));
  p.setBrush(QColor(215, 220, 228));
  p.drawRect(QRectF(4.5, 1.5, 7, 4.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 70, 86));
  p.drawRect(QRectF(8.5, 2.3, 1.6, 3));
  p.setPen(Borde(QColor(120, 130, 145), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 8.5, 9, 6));
  p.setPen(Borde(QColor(150, 170, 200), 0.7));
  p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
  p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

// A small timetable: header band and cells, some filled.
void Grilla(QPainter& p, QRectF caja, int columnas, int filas, bool llenar) {
  p.setPen(Borde(QColor(70, 80, 96)));
  p.setBrush(Qt::white);
  p.drawRect(caja);
  // The header takes the height of one row: a box 12 high with 3 rows gives 3 to the header and 3
  // to each row.
  const double cabecera = caja.height() / (filas + 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(50, 100, 180));
  // Half a unit is left on the sides and top because the frame's 1-unit line reaches that far into
  // the box.
  p.drawRect(QRectF(caja.left() + 0.5, caja.top() + 0.5, caja.width() - 1, cabecera));
  const double ancho = caja.width() / columnas;
  const double alto = (caja.height() - cabecera) / filas;
  if (llenar) {
    const QColor colores[] = {QColor(235, 90, 70), QColor(70, 180, 100), QColor(245, 175, 40),
                              QColor(150, 90, 190)};
    for (int f = 0; f < filas; ++f)
      for (int c = 0; c < columnas; ++c) {
        // Leaves some cells empty. With 3 x 3 these are column 2 in the first row, 0 in the second
        // and 1 in the third, one in each row and column.
        if ((f * 2 + c) % 3 == 2) continue;
        // Moving one column adds 3 and one row adds 1, modulo 4, so cells that share a side never
        // get the same colour.
        p.setBrush(colores[(f + c * 3) % 4]);
        p.drawRect(QRectF(caja.left() + c * ancho + 1, caja.top() + cabecera + f * alto + 1, ancho - 1,
                          alto - 1));
      }
  }
  // The rules come after the fills, which reach the right and bottom edges of their cells. The
  // loops start at 1 because the outer edges belong to the frame.
  p.setPen(Borde(QColor(150, 160, 176), 0.6));
  for (int c = 1; c < columnas; ++c)
    p.drawLine(QPointF(caja.left() + c * ancho, caja.top() + cabecera), QPointF(caja.left() + c * ancho, caja.bottom()));
  for (int f = 1; f < filas; ++f)
    p.drawLine(QPointF(caja.left(), caja.top() + cabecera + f * alto),
               QPointF(caja.right(), caja.top() + cabecera + f * alto));
  // The frame is drawn a second time because the fills of the last row and column cover the inner
  // half of its line.
  p.setPen(Borde(QColor(70, 80, 96)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(caja);
}

void Consultar(QPainter& p) {
  Grilla(p, QRectF(0.5, 0.5, 12, 11), 3, 3, true);
  // The handle goes before the glass so that its end disappears under the rim, which crosses the
  // diagonal at about 12.5.
  p.setPen(QPen(oscuro, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12.2, 12.2), QPointF(14.8, 14.8));
  p.setPen(Borde());
  // The alpha of 200 lets the timetable show through the glass.
  p.setBrush(QColor(190, 225, 250, 200));
  p.drawEllipse(QPointF(10, 10), 3.5, 3.5);
  p.setPen(QPen(Qt::white, 0.9, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this runs
  // from 100 to 170 degrees, a shine at the upper left.
  p.drawArc(QRectF(7.6, 7.6, 4.8, 4.8), 100 * 16, 70 * 16);
}

void Generar(QPainter& p) {
  Grilla(p, QRectF(0.5, 0.5, 12, 12), 3, 3, true);
  QPainterPath rayo;
  rayo.moveTo(12.5, 5.5);
  rayo.lineTo(8.5, 10.5);
  rayo.lineTo(11, 10.5);
  rayo.lineTo(9.5, 15.5);
  rayo.lineTo(14.5, 9.5);
  rayo.lineTo(12, 9.5);
  rayo.lineTo(14, 5.5);
  rayo.closeSubpath();
  p.setPen(Borde(QColor(170, 100, 0)));
  p.setBrush(Degradado(5, 16, QColor(255, 230, 80), QColor(250, 170, 20)));
  p.drawPath(rayo);
}

void Reloj(QPainter& p) {
  p.setPen(Borde(QColor(20, 60, 120)));
  p.setBrush(Degradado(1, 15, QColor(80, 140, 215), QColor(30, 90, 170)));
  p.drawEllipse(QPointF(8, 8), 7, 7);
  p.setPen(Borde(QColor(20, 60, 120), 0.6));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 8), 5.2, 5.2);
  p.setPen(QPen(QColor(110, 120, 135), 0.8, Qt::SolidLine, Qt::RoundCap));
  // Steps of 3 hours give four marks. Sine for x and minus cosine for y put 0 at the top and go
  // clockwise: i = 3 is 90 degrees, a mark from (12.2, 8) to (12.9, 8).
  for (int i = 0; i < 12; i += 3) {
    const double a = i * 3.14159265358979 / 6;
    p.drawLine(QPointF(8 + 4.2 * std::sin(a), 8 - 4.2 * std::cos(a)), QPointF(8 + 4.9 * std::sin(a), 8 - 4.9 * std::cos(a)));
  }
  p.setPen(QPen(oscuro, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 8), QPointF(8, 4.3));
  p.drawLine(QPointF(8, 8), QPointF(10.6, 9.3));
  p.setPen(Qt::NoPen);
  // The hub is painted last to cover the point where the hands meet.
  p.setBrush(QColor(210, 40, 40));
  p.drawEllipse(QPointF(8, 8), 0.9, 0.9);
}

void Resumen(QPainter& p) {
  Hoja(p, QRectF(2.5, 1.5, 11, 13));
  // Bars of hours per group.
  const double largos[] = {6, 4, 7, 3};
  const QColor colores[] = {QColor(50, 100, 180), QColor(70, 170, 100), QColor(240, 160, 40), QColor(210, 70, 60)};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colores[i]);
    // The first bar starts at y = 5, just where the sheet's fold ends, and the last ends at 13.7,
    // above the lower edge at 14.5. A longer list would need a smaller step than 2.4.
    p.drawRect(QRectF(4.5, 5 + i * 2.4, largos[i], 1.5));
  }
}

void Aplicar(QPainter& p) {
  QPainterPath tilde;
  tilde.moveTo(2.8, 8.5);
  tilde.lineTo(6.3, 12);
  tilde.lineTo(13.2, 4);
  Trazogrueso(p, tilde, QColor(60, 180, 70), QColor(20, 110, 30), 2.4);
}

void Detener(QPainter& p, bool activo) {
  // Equal radii give a regular octagon. Both states share this shape and differ only in colour, so
  // a button that changes state does not appear to move.
  const QPainterPath octogono = Poligono({8, 8}, 8, 7, 7, 0.5);
  if (activo) {
    p.setPen(Borde(QColor(130, 20, 20)));
    p.setBrush(Degradado(1, 15, QColor(240, 90, 80), QColor(190, 30, 30)));
  } else {
    p.setPen(Borde(QColor(130, 130, 130)));
    p.setBrush(Degradado(1, 15, QColor(215, 215, 215), QColor(175, 175, 175)));
  }
  p.drawPath(octogono);
  p.setPen(Qt::NoPen);
  p.setBrush(activo ? QColor(Qt::white) : QColor(245, 245, 245));
  p.drawRoundedRect(QRectF(5, 5, 6, 6), 0.8, 0.8);
}

// The position in this table is the icon's number, used by Icono and by the guide's picture names:
// iconos/8.png is the disk. Add new entries at the end, since inserting or reordering would change
// what existing numbers show.
const std::function<void(QPainter&)> iconos[] = {
    Ayuda,     // 0  help
    Libro,     // 1  subject
    Eliminar,  // 2  delete
    Persona,   // 3  teacher
    Nuevo,     // 4  new data set
    Carpeta,   // 5  open
    Impresora, // 6  print
    Salida,    // 7  close, quit
    Disquete,  // 8  save
    Consultar, // 9  view timetables
    Generar,   // 10 generate
    Reloj,     // 11 shift
    Resumen,   // 12 summary
    Acercade,  // 13 about
};

// Dividing by 16.0 keeps fractions: a side of 128 gives a scale of 8 and a side of 24 gives 1.5.
QImage Lienzo(int lado, const std::function<void(QPainter&)>& dibujo) {
  return Pintar(QSizeF(16, 16), lado / 16.0, QImage::Format_ARGB32, dibujo);
}

// The application's icon: a week planner with a clock, drawn in a 64 x 64
// space (Lienzo scales by 16, so this scales down by 4 first).
void Programa(QPainter& p) {
  p.scale(0.25, 0.25);
  const QRectF tarjeta(4, 7, 56, 53);
  QPainterPath forma;
  forma.addRoundedRect(tarjeta, 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(Degradado(7, 60, Qt::white, QColor(222, 230, 240)));
  p.drawPath(forma);
  // The clip makes the blue band follow the card's rounded corners. It must be lifted again,
  // because the rings rise above the card and the clock passes its right edge.
  p.save();
  p.setClipPath(forma);
  p.setBrush(Degradado(7, 22, QColor(70, 130, 210), QColor(32, 84, 160)));
  p.drawRect(QRectF(4, 7, 56, 15));
  p.restore();
  p.setPen(QPen(QColor(22, 52, 104), 2.5));
  p.setBrush(Qt::NoBrush);
  // Outlined after the band, which would otherwise cover the inner half of the line.
  p.drawPath(forma);
  // Binder rings.
  p.setPen(QPen(QColor(22, 52, 104), 2));
  p.setBrush(QColor(230, 234, 240));
  p.drawRoundedRect(QRectF(16, 2, 6, 12), 3, 3);
  p.drawRoundedRect(QRectF(42, 2, 6, 12), 3, 3);
  // The week: four days by three periods.
  const QColor colores[] = {QColor(235, 90, 70), QColor(60, 175, 95), QColor(245, 170, 30),
                            QColor(140, 85, 190), QColor(40, 150, 200)};
  // Each number picks a colour from the list above and must stay below 5; -1 marks a free period,
  // painted grey.
  const int patron[3][4] = {{0, 1, 2, 3}, {2, -1, 4, 0}, {1, 3, -1, -1}};
  p.setPen(Qt::NoPen);
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 4; ++c) {
      // A step of 11.5 for a width of 9.5 leaves gaps of 2. The last cell ends at (54, 56.5),
      // inside the card, which ends at (60, 60).
      const QRectF celda(10 + c * 11.5, 27 + f * 10.5, 9.5, 8.5);
      p.setBrush(patron[f][c] < 0 ? QColor(205, 214, 226) : colores[patron[f][c]]);
      p.drawRoundedRect(celda, 1.5, 1.5);
    }
  // Clock badge.
  p.setPen(QPen(QColor(22, 52, 104), 2.5));
  p.setBrush(Degradado(34, 62, QColor(80, 140, 215), QColor(30, 90, 170)));
  // Painted over the lower right cells. With its line the badge reaches 48 + 14 + 1.25 = 63.25,
  // just inside the 64 units, so it cannot grow from this centre without being cut off.
  p.drawEllipse(QPointF(48, 48), 14, 14);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(48, 48), 10.5, 10.5);
  p.setPen(QPen(oscuro, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(48, 48), QPointF(48, 40));
  p.drawLine(QPointF(48, 48), QPointF(54, 51));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 40, 40));
  p.drawEllipse(QPointF(48, 48), 1.8, 1.8);
}

}  // namespace

// Common way to make a picture here. Tamano is in the units dibujo draws in and escala is pixels
// per unit, so one drawing serves any resolution: 150 x 130 at 4 gives 600 x 520 pixels.
QImage Pintar(QSizeF tamano, double escala, QImage::Format formato, const std::function<void(QPainter&)>& dibujo) {
  QImage imagen((tamano * escala).toSize(), formato);
  // A new QImage holds undefined pixels, so it has to be filled. A format without alpha cannot
  // keep the transparency, and there the drawing must cover the whole area.
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(escala, escala);
  dibujo(p);
  // The painter has to finish with the image before it is handed back.
  p.end();
  return imagen;
}

int Cantidaddeiconos() { return static_cast<int>(std::size(iconos)); }

QImage Icono(int indice, int lado) {
  // A bad index is an error in the caller and throws; the guide compares with Cantidaddeiconos
  // first, because its numbers come from text.
  if (indice < 0 || indice >= Cantidaddeiconos()) throw std::out_of_range("icono");
  return Lienzo(lado, iconos[indice]);
}

// Keep this list in step with Boton: the guide checks a name here before asking for it, and a name
// listed but not handled there would throw. The guide also accepts only lower-case letters and
// underscores.
QStringList Nombresdebotones() { return {"aplicar", "detener", "detener_inactivo"}; }

QImage Boton(const QString& nombre, int lado) {
  if (nombre == "aplicar") return Lienzo(lado, Aplicar);
  // The lambda fixes the state, since Lienzo passes only the painter and Detener needs both.
  if (nombre == "detener") return Lienzo(lado, [](QPainter& p) { Detener(p, true); });
  if (nombre == "detener_inactivo") return Lienzo(lado, [](QPainter& p) { Detener(p, false); });
  throw std::out_of_range("boton");
}

// The program's icon is not in the numbered table, so Icono cannot return it and it does not count
// in Cantidaddeiconos.
QImage Iconodeprograma(int lado) { return Lienzo(lado, Programa); }

}  // namespace dibujos
