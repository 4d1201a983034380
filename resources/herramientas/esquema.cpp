// A diagram of the main window for the help document: the regions the guide
// names (top bar, tree, pages, status bar), marked 1 to 4, with the
// "Asignaturas" page filled in as an example.
#include <QPainter>
#include <QPainterPath>

#include "dibujos.h"

namespace dibujos {
namespace {

// Draws a mock-up of the window with sample data, using no real widgets. Esquemadeventana works on
// a canvas of 940 x 650 window pixels and lets the painter's scale turn them into image pixels, so
// all positions here are independent of the scale. It paints the frame and bars first, then the
// tree, the tabs and the page, and the numbered marks last so that nothing hides them. Pestanas
// has to run before Paginaasignaturas, because it fills the page with white. The small helpers
// leave their pen, brush and font set on the shared painter, so code after them must set its own.
const QColor marco(120, 128, 140);
const QColor fondo(240, 240, 240);
const QColor texto(30, 30, 30);
const QColor azulmarino(0, 0, 128);

QFont Fuente(double pixeles, bool negrita = false, bool cursiva = false) {
  QFont f("Liberation Sans");
  // A size in pixels follows the painter's scale like the shapes do; a size in points would also
  // depend on the image's resolution. Qt takes whole pixels here, hence the rounding.
  f.setPixelSize(qRound(pixeles));
  f.setBold(negrita);
  f.setItalic(cursiva);
  return f;
}

// `lugar` is the left end of the baseline, not the top corner of the text, so callers add the
// offset that centres a caption in its row.
void Texto(QPainter& p, QPointF lugar, const QString& cadena, const QFont& fuente, QColor color = texto) {
  p.setFont(fuente);
  p.setPen(color);
  p.drawText(lugar, cadena);
}

void Campo(QPainter& p, QRectF caja, const QString& valor) {
  p.setPen(QPen(marco, 1));
  p.setBrush(Qt::white);
  p.drawRect(caja);
  // The text is not clipped to the box: a value too long for it would run over the right border.
  Texto(p, {caja.left() + 4, caja.bottom() - 5}, valor, Fuente(12));
}

void Pulsador(QPainter& p, QRectF caja, const QString& leyenda, int icono = -1, const QString& nombreboton = {}) {
  p.setPen(QPen(marco, 1));
  p.setBrush(QColor(225, 225, 225));
  p.drawRoundedRect(caja, 3, 3);
  QFont f = Fuente(12);
  const double anchotexto = QFontMetricsF(f).horizontalAdvance(leyenda);
  // An icon number of 0 or more wins over a button name; with neither, the caption is centred
  // alone.
  const bool conimagen = icono >= 0 || !nombreboton.isEmpty();
  // The 22 are 16 of picture and 6 of gap. A caption 44 wide in a button 90 wide makes 66 in all,
  // so the picture starts 12 from the left edge and the text at 34.
  const double total = anchotexto + (conimagen ? 22 : 0);
  double x = caja.center().x() - total / 2;
  if (conimagen) {
    // Asked for at twice the size it is shown at, so that it stays sharp when the diagram is
    // enlarged.
    const QImage imagen = icono >= 0 ? Icono(icono, 32) : Boton(nombreboton, 32);
    p.drawImage(QRectF(x, caja.center().y() - 8, 16, 16), imagen);
    x += 22;
  }
  Texto(p, {x, caja.center().y() + 4.5}, leyenda, f);
}

void Marca(QPainter& p, QPointF centro, int numero) {
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(QColor(210, 40, 40));
  p.drawEllipse(centro, 13, 13);
  QFont f = Fuente(16, true);
  p.setFont(f);
  p.setPen(Qt::white);
  // The box is the square around the circle, 2 x 13 on a side, so centring the number in it
  // centres it in the mark.
  p.drawText(QRectF(centro.x() - 13, centro.y() - 13, 26, 26), Qt::AlignCenter, QString::number(numero));
}

void Radio(QPainter& p, QPointF centro, bool activo, const QString& leyenda) {
  p.setPen(QPen(marco, 1));
  p.setBrush(Qt::white);
  p.drawEllipse(centro, 6.5, 6.5);
  if (activo) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    p.drawEllipse(centro, 3.5, 3.5);
  }
  Texto(p, {centro.x() + 11, centro.y() + 4.5}, leyenda, Fuente(12));
}

void Arbol(QPainter& p, QRectF caja) {
  p.setPen(QPen(marco, 1));
  p.setBrush(Qt::white);
  p.drawRect(caja);
  struct Nodo {
    int nivel;
    int icono;
    QString texto;
  };
  // In the order in which they appear, children right after their parent. `nivel` only sets the
  // indent, 19 per level, so a subject starts at 8 + 2 * 19 = 46.
  const Nodo nodos[] = {
      {0, 11, "1 - Turno mañana"},
      {1, 3, "Gómez, Luis"},
      {2, 1, "Historia 2º \"B\""},
      {2, 1, "Lengua 1º \"A\""},
      {1, 3, "Pérez, Ana"},
      {2, 1, "Física 3º \"A\""},
      {2, 1, "Matemática 3º \"A\""},
      {0, 11, "2 - Turno tarde"},
      {0, 11, "3 - Turno noche"},
  };
  double y = caja.top() + 8;
  for (const auto& n : nodos) {
    const double x = caja.left() + 8 + n.nivel * 19;
    // The selected row is found by its text, so a change to that label in the list must be made
    // here too. It is the subject the page shows; the band goes in before the icon and text so
    // that it lies behind them.
    if (n.texto == "Física 3º \"A\"") {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(204, 228, 247));
      p.drawRect(QRectF(x + 20, y - 1, 130, 20));
    }
    p.drawImage(QRectF(x, y + 1, 16, 16), Icono(n.icono, 32));
    Texto(p, {x + 22, y + 14}, n.texto, Fuente(12));
    y += 22;
  }
}

void Pestanas(QPainter& p, QRectF caja) {
  const QString nombres[] = {"Profesores", "Asignaturas", "Tarvelos"};
  for (int i = 0; i < 3; ++i) {
    // The chosen tab starts 3 higher and is 3 taller, so all three end at the same line, 26 below
    // the top, where the page begins.
    const QRectF pestana(caja.left() + 2 + i * 120, caja.top() + (i == 1 ? 0 : 3), 120, i == 1 ? 26 : 23);
    p.setPen(QPen(marco, 1));
    p.setBrush(i == 1 ? QColor(Qt::white) : QColor(228, 228, 228));
    p.drawRect(pestana);
    p.setFont(Fuente(12));
    p.setPen(texto);
    p.drawText(pestana, Qt::AlignCenter, nombres[i]);
  }
  p.setPen(QPen(marco, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(caja.left(), caja.top() + 26, caja.width(), caja.height() - 26));
  p.setPen(Qt::NoPen);
  // Wipes out the border between the chosen tab and the page, so that they look joined. The tab
  // spans 122 to 242; the strip stays 1 inside it at each end to spare its side lines. It relies
  // on the white brush set above and must follow the page's box.
  p.drawRect(QRectF(caja.left() + 123, caja.top() + 25, 118, 3));
}

// The day and period buttons of the availability grid are flat: only their
// caption shows until the pointer is over one.
void Botonplano(QPainter& p, QPointF centro, const QString& leyenda) {
  p.setFont(Fuente(12));
  p.setPen(texto);
  // At 52 wide the box is just narrower than a grid column of 54, so neighbouring day captions do
  // not share space.
  p.drawText(QRectF(centro.x() - 26, centro.y() - 10, 52, 20), Qt::AlignCenter, leyenda);
}

// Laid out as the window lays the page out: the subject's name and its
// contiguity on the first row, the group, weekly hours and daily maximum on
// the second, the button that enables the grid on its own row, then the grid
// with "Aplicar" and "Nueva" beside its foot.
void Paginaasignaturas(QPainter& p, QRectF caja) {
  // Everything on the page hangs from this corner; 40 clears the 26 of the tabs and leaves a
  // margin of 14.
  const double x = caja.left() + 16, y = caja.top() + 40;
  Texto(p, {x + 2, y + 12}, "Profesor: Pérez, Ana", Fuente(14, true, true), azulmarino);
  Texto(p, {x + 2, y + 37}, "Asignatura:", Fuente(12));
  Campo(p, QRectF(x + 71, y + 22, 260, 22), "Física");
  Texto(p, {x + 379, y + 37}, "Contigüidad", Fuente(12));
  Campo(p, QRectF(x + 451, y + 22, 120, 22), "Deseable");
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 90, 90));
  QPainterPath flecha;
  // The small triangle that makes the field before it look like a drop-down list.
  flecha.moveTo(x + 553, y + 31);
  flecha.lineTo(x + 563, y + 31);
  flecha.lineTo(x + 558, y + 37);
  flecha.closeSubpath();
  p.drawPath(flecha);

  Texto(p, {x + 2, y + 77}, "Grupo:", Fuente(12));
  Texto(p, {x + 71, y + 56}, "Año", Fuente(12));
  Campo(p, QRectF(x + 71, y + 62, 40, 22), "3");
  Texto(p, {x + 119, y + 56}, "División", Fuente(12));
  Campo(p, QRectF(x + 119, y + 62, 40, 22), "A");
  Texto(p, {x + 180, y + 77}, "Horas Semanales:", Fuente(12));
  Campo(p, QRectF(x + 287, y + 62, 40, 22), "4");
  Texto(p, {x + 339, y + 77}, "Máx.diaria", Fuente(12));
  Campo(p, QRectF(x + 403, y + 62, 40, 22), "2");
  Pulsador(p, QRectF(x + 2, y + 92, 152, 26), "Ingresar horas disponibles");

  // The availability grid with its day and period buttons.
  const double gx = x + 66, gy = y + 148, ancho = 54, alto = 23;
  const QString dias[] = {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb"};
  p.setPen(QPen(QColor(200, 200, 200), 1));
  p.drawLine(QPointF(x + 2, y + 127), QPointF(caja.right() - 18, y + 127));
  // gx and gy are centres, not corners: the caption of day d and the boxes under it are all
  // centred on gx + d * ancho.
  for (int d = 0; d < 6; ++d) Botonplano(p, {gx + d * ancho, gy}, dias[d]);
  for (int h = 0; h < 9; ++h) {
    const double cy = gy + 23 + h * alto;
    Botonplano(p, {x + 20, cy}, QString("%1ª").arg(h + 1));
    for (int d = 0; d < 6; ++d) {
      const QRectF casilla(gx + d * ancho - 7, cy - 7, 14, 14);
      // Wednesday's first four periods and Saturday's from the sixth on are shown greyed out, as
      // examples of slots that cannot be ticked.
      const bool bloqueada = (d == 2 && h < 4) || (d == 5 && h > 4);
      // A chequered pattern over the first five periods: Monday gets the 1st, 3rd and 5th,
      // Wednesday only the 5th because the others are blocked. It makes 13 ticks, enough for the 4
      // weekly hours shown above.
      const bool marcada = !bloqueada && h < 5 && (d + h) % 2 == 0;
      p.setPen(QPen(bloqueada ? QColor(190, 190, 190) : marco, 1));
      p.setBrush(bloqueada ? QColor(235, 235, 235) : QColor(Qt::white));
      p.drawRect(casilla);
      if (marcada) {
        QPainterPath tilde;
        tilde.moveTo(casilla.left() + 3, casilla.center().y());
        tilde.lineTo(casilla.center().x() - 1, casilla.bottom() - 3);
        tilde.lineTo(casilla.right() - 3, casilla.top() + 3);
        p.setPen(QPen(QColor(20, 20, 20), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tilde);
      }
    }
  }
  // The centre of the ninth row, so the two buttons stay level with the foot of the grid if the
  // row height changes.
  const double pie = gy + 23 + 8 * alto;
  Pulsador(p, QRectF(caja.right() - 114, pie - 49, 90, 27), "Aplicar", -1, "aplicar");
  Pulsador(p, QRectF(caja.right() - 114, pie - 14, 90, 27), "Nueva", 1);
}

}  // namespace

QImage Esquemadeventana(double escala, const QString& titulo) {
  const QSizeF tamano(940, 650);
  // A scale of 2 gives 1880 x 1300 pixels.
  QImage imagen((tamano * escala).toSize(), QImage::Format_ARGB32);
  // A new image holds undefined pixels; the fill also leaves the corners outside the rounded frame
  // transparent.
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.scale(escala, escala);

  // Window frame and title bar.
  QPainterPath ventana;
  ventana.addRoundedRect(QRectF(0.5, 0.5, 939, 649), 6, 6);
  p.setPen(QPen(QColor(80, 86, 96), 1));
  p.setBrush(fondo);
  p.drawPath(ventana);
  p.save();
  // Without the clip the square corners of the title bar would stick out of the rounded frame; the
  // restore lifts it for the rest.
  p.setClipPath(ventana);
  QLinearGradient barra(0, 0, 0, 30);
  barra.setColorAt(0, QColor(70, 84, 104));
  barra.setColorAt(1, QColor(48, 58, 74));
  p.fillRect(QRectF(0, 0, 940, 30), barra);
  p.restore();
  p.drawImage(QRectF(8, 7, 16, 16), Iconodeprograma(32));
  p.setFont(Fuente(13, true));
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 940, 30), Qt::AlignCenter, titulo);
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(QColor(220, 225, 232), 1.6));
    const double cx = 880 + i * 20;
    if (i == 0) p.drawLine(QPointF(cx - 5, 19), QPointF(cx + 5, 19));
    if (i == 1) p.drawRect(QRectF(cx - 5, 10, 10, 10));
    if (i == 2) {
      p.drawLine(QPointF(cx - 5, 10), QPointF(cx + 5, 20));
      p.drawLine(QPointF(cx + 5, 10), QPointF(cx - 5, 20));
    }
  }
  // Menu bar.
  p.fillRect(QRectF(1, 30, 938, 22), QColor(250, 250, 250));
  double mx = 10;
  for (const char* menu : {"Archivo", "Edición", "Ver", "Tarvelos", "Ayuda"}) {
    Texto(p, {mx, 46}, QString::fromUtf8(menu), Fuente(12));
    // Each entry starts 22 after the measured end of the one before, so the spacing follows the
    // font in use.
    mx += QFontMetricsF(Fuente(12)).horizontalAdvance(QString::fromUtf8(menu)) + 22;
  }
  // Top bar: tool buttons and shifts.
  p.setPen(QPen(QColor(200, 200, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(4, 56, 932, 52));
  // The tool buttons are flat; the shift buttons start above the pages.
  for (int i = 0; i < 3; ++i) {
    const int icono = (i == 0) ? 3 : (i == 1) ? 1 : 2;
    p.drawImage(QRectF(20 + i * 40, 72, 20, 20), Icono(icono, 48));
  }
  Radio(p, {272, 82}, true, "Mañana");
  Radio(p, {381, 82}, false, "Tarde");
  Radio(p, {476, 82}, false, "Noche");

  // Tree, splitter, pages, status bar.
  Arbol(p, QRectF(4, 112, 242, 514));
  p.fillRect(QRectF(247, 112, 5, 514), QColor(225, 225, 225));
  // Both calls get the same rectangle, so the tabs and the page's contents move together.
  const QRectF paginas(254, 112, 682, 514);
  Pestanas(p, paginas);
  Paginaasignaturas(p, paginas);
  p.fillRect(QRectF(1, 629, 938, 20), QColor(232, 232, 232));
  Texto(p, {8, 643}, "Habilita la grilla", Fuente(11), QColor(60, 60, 60));

  Marca(p, {712, 82}, 1);
  Marca(p, {200, 330}, 2);
  Marca(p, {880, 300}, 3);
  Marca(p, {200, 639}, 4);
  // Ends the painting before the image is handed back, since the painter would otherwise still be
  // active on it at the return.
  p.end();
  return imagen;
}

}  // namespace dibujos
