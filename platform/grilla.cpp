#include "platform/grilla.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/excepciones.h"

namespace plataforma {

namespace {
const QColor kColordelineas(160, 160, 160);
constexpr int kLinea = 1;       // width of the lines between cells
constexpr int kMargendeborde = 2;  // how near a column line the mouse takes it
}  // namespace

Grilla::Grilla(QWidget* padre, int columnas, int filas_)
    : QFrame(padre), anchos(std::size_t(std::max(columnas, 1)), 64), filas(std::max(filas_, 1)) {
  // A one-pixel border: ten rows of 30 with their lines fill 310 of a
  // 313-pixel grid, and a thicker border would hide the line under the last.
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  colorfijo = palette().color(QPalette::ToolTipBase);
}

void Grilla::SetDefaultColWidth(int ancho) {
  anchopredeterminado = std::max(ancho, 0);
  std::fill(anchos.begin(), anchos.end(), anchopredeterminado);
  update();
}

void Grilla::SetColWidth(int columna, int ancho) {
  if (columna < 0 || columna >= ColCount()) return;
  anchos[std::size_t(columna)] = std::max(ancho, 0);
  update();
}

int Grilla::ColWidth(int columna) const {
  return columna < 0 || columna >= ColCount() ? 0 : anchos[std::size_t(columna)];
}

void Grilla::SetDefaultRowHeight(int alto) {
  altodefila = std::max(alto, 0);
  update();
}

int Grilla::Izquierda(int columna) const {
  int x = contentsRect().left();
  for (int c = 0; c < columna && c < ColCount(); ++c) x += anchos[std::size_t(c)] + kLinea;
  return x;
}

QRect Grilla::CellRect(int columna, int fila) const {
  if (columna < 0 || columna >= ColCount() || fila < 0 || fila >= filas) return {};
  return QRect(Izquierda(columna), contentsRect().top() + fila * (altodefila + kLinea),
               anchos[std::size_t(columna)], altodefila);
}

void Grilla::Repaint() { repaint(); }

void Grilla::paintEvent(QPaintEvent* evento) {
  QFrame::paintEvent(evento);
  QPainter pintor(this);
  const QRect area = contentsRect();
  pintor.setClipRect(area);
  pintor.fillRect(area, palette().color(QPalette::Base));

  // The lines first: a text longer than its cell runs over them, as it runs
  // into the next cell until that cell is painted.
  const int derecha = Izquierda(ColCount()) - 1;
  const int abajo = area.top() + filas * (altodefila + kLinea) - 1;
  pintor.setPen(kColordelineas);
  for (int c = 0; c < ColCount(); ++c) {
    int x = Izquierda(c + 1) - 1;
    pintor.drawLine(x, area.top(), x, abajo);
  }
  for (int f = 0; f < filas; ++f) {
    int y = area.top() + (f + 1) * (altodefila + kLinea) - 1;
    pintor.drawLine(area.left(), y, derecha, y);
  }
  if (!OnDrawCell) return;

  // Every cell in the same order each time (the corner, the fixed row, the
  // fixed column, then the body row by row), so the canvas's state passes
  // from cell to cell alike in every paint; the painter keeps to the area
  // being repainted.
  Lienzo lienzo(pintor, font(), palette().color(QPalette::Text));
  auto dibujar = [&](int c, int f) { OnDrawCell(lienzo, c, f, CellRect(c, f)); };
  Dibujar(this, errorpendiente, [&] {
    dibujar(0, 0);
    for (int c = 1; c < ColCount(); ++c) dibujar(c, 0);
    for (int f = 1; f < filas; ++f) dibujar(0, f);
    for (int f = 1; f < filas; ++f)
      for (int c = 1; c < ColCount(); ++c) dibujar(c, f);
  });
}

bool Grilla::Celdaen(const QPoint& punto, int& columna, int& fila) const {
  const QRect area = contentsRect();
  if (punto.x() < area.left() || punto.y() < area.top()) return false;
  fila = (punto.y() - area.top()) / (altodefila + kLinea);
  if (fila >= filas) return false;
  for (int c = 0; c < ColCount(); ++c)
    if (punto.x() < Izquierda(c + 1)) {
      columna = c;
      return true;
    }
  return false;
}

int Grilla::Bordeen(const QPoint& punto) const {
  const int arriba = contentsRect().top();
  if (punto.y() < arriba || punto.y() >= arriba + altodefila + kLinea) return -1;
  for (int c = 0; c < ColCount(); ++c)
    if (std::abs(punto.x() - (Izquierda(c + 1) - 1)) <= kMargendeborde) return c;
  return -1;
}

void Grilla::Moverseleccion(int columna, int fila) {
  bool permitir = true;
  // A handler that fails keeps the current cell where it is.
  if (OnSelectCell && !Ejecutar(window(), [&] { OnSelectCell(columna, fila, permitir); })) return;
  if (!permitir) return;
  columnaactual = columna;
  filaactual = fila;
  update();
}

void Grilla::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton) return QFrame::mousePressEvent(evento);
  setFocus(Qt::MouseFocusReason);
  const QPoint punto = evento->position().toPoint();
  columnaredimensionada = Bordeen(punto);
  if (columnaredimensionada >= 0) return;
  int c, f;
  if (Celdaen(punto, c, f) && c >= 1 && f >= 1) Moverseleccion(c, f);
}

void Grilla::mouseMoveEvent(QMouseEvent* evento) {
  const QPoint punto = evento->position().toPoint();
  if (columnaredimensionada >= 0) {
    SetColWidth(columnaredimensionada, std::max(punto.x() - Izquierda(columnaredimensionada), 1));
    return;
  }
  setCursor(Bordeen(punto) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void Grilla::mouseReleaseEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::LeftButton) columnaredimensionada = -1;
  QFrame::mouseReleaseEvent(evento);
}

void Grilla::keyPressEvent(QKeyEvent* evento) {
  int c = columnaactual, f = filaactual;
  switch (evento->key()) {
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_Up: --f; break;
    case Qt::Key_Down: ++f; break;
    case Qt::Key_Home: c = 1; break;
    case Qt::Key_End: c = ColCount() - 1; break;
    case Qt::Key_PageUp: f = 1; break;
    case Qt::Key_PageDown: f = filas - 1; break;
    default: return QFrame::keyPressEvent(evento);
  }
  c = std::clamp(c, 1, std::max(ColCount() - 1, 1));
  f = std::clamp(f, 1, std::max(filas - 1, 1));
  if (c != columnaactual || f != filaactual) Moverseleccion(c, f);
}

}  // namespace plataforma
