#pragma once
// An owner-drawn grid: a fixed number of columns and rows, the first column and
// the first row fixed, every cell painted by the owner's draw-cell handler on
// the grid's canvas. Cells are separated by 1-pixel lines, columns can be
// widened with the mouse on the fixed row, there are no scroll bars, and only
// cells outside the fixed row and column become current (by a click or the
// arrow keys), each time after the owner's select-cell handler has allowed it.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

#include <functional>
#include <vector>

#include "platform/fuentes.h"
#include "platform/lienzo.h"

class QPainter;

namespace plataforma {

class Grilla : public QFrame {
  Q_OBJECT

 public:
  Grilla(QWidget* padre, int columnas, int filas);

  // Called for every cell painted: the canvas, the column, the row and the
  // cell's rectangle in the grid's coordinates. An error it throws ends that
  // paint and is shown as the standard error display after it.
  std::function<void(Lienzo&, int, int, const QRect&)> OnDrawCell;
  // Called before a cell becomes current, inside the exception boundary;
  // setting the flag to false, or throwing, keeps the current cell where it is.
  std::function<void(int, int, bool&)> OnSelectCell;

  int ColCount() const { return int(anchos.size()); }
  int RowCount() const { return filas; }
  // Gives every column this width, dropping widths set one by one.
  void SetDefaultColWidth(int ancho);
  int DefaultColWidth() const { return anchopredeterminado; }
  void SetColWidth(int columna, int ancho);
  int ColWidth(int columna) const;
  void SetDefaultRowHeight(int alto);
  int DefaultRowHeight() const { return altodefila; }
  // The colour meant for the fixed cells (the system's tooltip background).
  QColor FixedColor() const { return colorfijo; }
  void SetFixedColor(const QColor& color) { colorfijo = color; }
  int Col() const { return columnaactual; }
  int Row() const { return filaactual; }
  // A cell's rectangle, grid lines excluded, in the grid's coordinates.
  QRect CellRect(int columna, int fila) const;
  // Paints the whole grid before it returns.
  void Repaint();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  int Izquierda(int columna) const;
  // The cell under a point, or false when there is none.
  bool Celdaen(const QPoint& punto, int& columna, int& fila) const;
  // The column whose right-hand line lies under a point of the fixed row, or -1.
  int Bordeen(const QPoint& punto) const;
  void Moverseleccion(int columna, int fila);

  std::vector<int> anchos;
  int filas;
  int anchopredeterminado = 64;
  int altodefila = 24;
  QColor colorfijo;
  int columnaactual = 1;
  int filaactual = 1;
  int columnaredimensionada = -1;
  bool errorpendiente = false;  // a draw-cell error waits to be shown
};

}  // namespace plataforma
