/*
 * Exercises a Grilla of 7 columns by 10 rows, whose column 0 and row 0 are fixed: paint order,
 * cell geometry, selection, column resizing, text drawing and errors thrown by its hooks. The
 * fixture's hooks record cells as (column, row) pairs in dibujadas and elegidas, and some tests
 * replace a hook with their own. Painting goes into an image and input events are sent straight to
 * the widget, so only the Repaint test shows the window.
 */
#include "platform/grilla.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/dialogosguionados.h"
#include "platform/fuentes.h"

namespace plataforma {
namespace {

using Celda = std::pair<int, int>;

void Raton(QWidget& w, QEvent::Type tipo, QPoint punto) {
  // The fifth argument is the set of buttons still held: none once the left one is released.
  // sendEvent delivers before returning, so the tests can check the effect on the next line.
  QMouseEvent e(tipo, QPointF(punto), QPointF(w.mapToGlobal(punto)), Qt::LeftButton,
                tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

void Tecla(QWidget& w, int tecla) {
  QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

class Grillas : public ::testing::Test {
 protected:
  Grillas() : grilla(nullptr, 7, 10) {
    // Room for all 70 cells at once: 7 * 81 = 567 pixels across and 10 * 31 = 310 down, plus a
    // border pixel on each side. Tests that count 70 draws depend on it.
    grilla.resize(899, 313);
    grilla.SetDefaultColWidth(80);
    grilla.SetDefaultRowHeight(30);
    grilla.OnDrawCell = [this](Lienzo&, int c, int f, const QRect&) { dibujadas.push_back({c, f}); };
    grilla.OnSelectCell = [this](int c, int f, bool& permitir) {
      elegidas.push_back({c, f});
      permitir = permitir_;
    };
  }
  QImage Pintar() {
    QImage imagen(grilla.size(), QImage::Format_RGB32);
    grilla.render(&imagen);
    return imagen;
  }
  Grilla grilla;
  std::vector<Celda> dibujadas, elegidas;
  // The answer the fixture's OnSelectCell gives; false makes the grid keep its current cell.
  bool permitir_ = true;
};

TEST_F(Grillas, PintaEsquinaFilaFijaColumnaFijaYCuerpoPorFilas) {
  Pintar();
  std::vector<Celda> orden = {{0, 0}};
  for (int c = 1; c < 7; ++c) orden.push_back({c, 0});
  for (int f = 1; f < 10; ++f) orden.push_back({0, f});
  for (int f = 1; f < 10; ++f)
    for (int c = 1; c < 7; ++c) orden.push_back({c, f});
  EXPECT_EQ(dibujadas, orden);
}

// The line under the last row shows inside the border of a 313-pixel grid.
TEST_F(Grillas, LaLineaBajoLaUltimaFilaSeVe) {
  QImage imagen = Pintar();
  const QRect ultima = grilla.CellRect(3, 9);
  // Row 9 starts at 1 + 9 * 31 = 280 and ends at 309, so its line is at 310, while the contents
  // reach 311.
  ASSERT_LT(ultima.bottom() + 1, grilla.contentsRect().bottom() + 1);
  EXPECT_EQ(QColor(imagen.pixel(ultima.center().x(), ultima.bottom() + 1)), QColor(160, 160, 160));
}

TEST_F(Grillas, CeldasSeparadasPorLineasDeUnPixelDentroDelBorde) {
  grilla.SetColWidth(0, 44);
  EXPECT_EQ(grilla.CellRect(0, 0), QRect(1, 1, 44, 30));
  // One border pixel, 44 of column 0 and one of line put column 1 at 46. The rectangles leave the
  // lines out, so widths stay as set.
  EXPECT_EQ(grilla.CellRect(1, 0), QRect(1 + 45, 1, 80, 30));
  EXPECT_EQ(grilla.CellRect(2, 3), QRect(1 + 45 + 81, 1 + 3 * 31, 80, 30));
  // Column 7 is one past the last, and its rectangle is empty.
  EXPECT_EQ(grilla.CellRect(7, 0), QRect());
}

TEST_F(Grillas, ElAnchoPredeterminadoLoTomanTodasLasColumnas) {
  grilla.SetColWidth(0, 44);
  grilla.SetColWidth(3, 200);
  // Overwrites widths set earlier, the fixed column's included, so a column's own width has to be
  // set after the default.
  grilla.SetDefaultColWidth(140);
  for (int c = 0; c < 7; ++c) EXPECT_EQ(grilla.ColWidth(c), 140) << c;
  EXPECT_EQ(grilla.DefaultColWidth(), 140);
}

TEST_F(Grillas, SoloLasCeldasDelCuerpoPasanASerActuales) {
  EXPECT_EQ(std::pair(grilla.Col(), grilla.Row()), Celda(1, 1));
  QPoint centro = grilla.CellRect(3, 4).center();
  // The choice is made on the press: this press and release give one call, and the lone press
  // further down gives another.
  Raton(grilla, QEvent::MouseButtonPress, centro);
  Raton(grilla, QEvent::MouseButtonRelease, centro);
  EXPECT_EQ(elegidas, (std::vector<Celda>{{3, 4}}));
  EXPECT_EQ(std::pair(grilla.Col(), grilla.Row()), Celda(3, 4));
  // The same cell again asks again: its text may have changed meanwhile.
  Raton(grilla, QEvent::MouseButtonPress, centro);
  EXPECT_EQ(elegidas.size(), 2u);
  // Fixed cells never.
  Raton(grilla, QEvent::MouseButtonPress, grilla.CellRect(0, 5).center());
  Raton(grilla, QEvent::MouseButtonPress, grilla.CellRect(2, 0).center());
  EXPECT_EQ(elegidas.size(), 2u);
  // A refusal keeps the current cell.
  permitir_ = false;
  Raton(grilla, QEvent::MouseButtonPress, grilla.CellRect(6, 9).center());
  // The hook was asked about the new cell, as elegidas shows; only the move was refused.
  EXPECT_EQ(elegidas.back(), Celda(6, 9));
  EXPECT_EQ(std::pair(grilla.Col(), grilla.Row()), Celda(3, 4));
}

TEST_F(Grillas, LasFlechasRecorrenElCuerpo) {
  // From (1, 1) both Left and Up lead to fixed cells, so the hook is not even asked.
  Tecla(grilla, Qt::Key_Left);
  Tecla(grilla, Qt::Key_Up);
  EXPECT_TRUE(elegidas.empty());
  Tecla(grilla, Qt::Key_Right);
  Tecla(grilla, Qt::Key_Down);
  // End goes to the last column of the same row, (6, 2), and PageDown then stops at the last row,
  // (6, 9).
  Tecla(grilla, Qt::Key_End);
  Tecla(grilla, Qt::Key_PageDown);
  EXPECT_EQ(elegidas, (std::vector<Celda>{{2, 1}, {2, 2}, {6, 2}, {6, 9}}));
  EXPECT_EQ(std::pair(grilla.Col(), grilla.Row()), Celda(6, 9));
}

TEST_F(Grillas, UnaColumnaSeEnsanchaArrastrandoSuLineaEnLaFilaFija) {
  QRect c2 = grilla.CellRect(2, 0);
  // A cell's rectangle ends just before its line, so the line is at right() + 1. Dragging it 35
  // pixels takes the width from 80 to 115, and the press selects nothing.
  QPoint linea(c2.right() + 1, c2.center().y());
  Raton(grilla, QEvent::MouseButtonPress, linea);
  Raton(grilla, QEvent::MouseMove, linea + QPoint(35, 0));
  Raton(grilla, QEvent::MouseButtonRelease, linea + QPoint(35, 0));
  EXPECT_EQ(grilla.ColWidth(2), 115);
  EXPECT_EQ(grilla.ColWidth(1), 80);
  EXPECT_TRUE(elegidas.empty());
  // Below the fixed row the line is just a place in a cell.
  QPoint abajo(c2.right() + 1, grilla.CellRect(2, 3).center().y());
  Raton(grilla, QEvent::MouseButtonPress, abajo);
  Raton(grilla, QEvent::MouseMove, abajo + QPoint(35, 0));
  EXPECT_EQ(grilla.ColWidth(2), 115);
}

TEST_F(Grillas, RepaintPintaAntesDeVolver) {
  grilla.show();
  // Lets the paint caused by show() finish before the list is cleared, so that the 70 cells
  // counted belong to Repaint alone. No events are processed after it, which is what proves it
  // paints before returning.
  QApplication::processEvents();
  dibujadas.clear();
  grilla.Repaint();
  EXPECT_EQ(dibujadas.size(), 70u);
}

TEST_F(Grillas, ElLienzoLlevaElEstiloDeUnaCeldaALaSiguiente) {
  std::vector<bool> negritas;
  grilla.OnDrawCell = [&](Lienzo& l, int c, int f, const QRect&) {
    // Read before the style is changed, so a cell reports what the previous one left: (0, 0) still
    // sees plain, and (3, 3) still sees bold although it resets the style.
    negritas.push_back(l.FontStyle().negrita);
    if (c == 0 && f == 0) l.SetFontStyle({.negrita = true});
    if (c == 3 && f == 3) l.SetFontStyle({});
  };
  Pintar();
  ASSERT_EQ(negritas.size(), 70u);
  EXPECT_FALSE(negritas[0]);
  EXPECT_TRUE(negritas[1]);
  // Body cells start at index 16, after the corner, 6 cells of the fixed row and 9 of the fixed
  // column, with 6 to a row; (3, 3) is therefore 16 + 12 + 2 = 30.
  EXPECT_TRUE(negritas[16 + 2 * 6 + 2]);   // body (3, 3) itself
  EXPECT_FALSE(negritas[16 + 2 * 6 + 3]);  // the next one
}

// A draw-cell handler that throws ends the paint; its error is shown once,
// after the paint, as the standard error display, and nothing crosses the
// event loop.
TEST_F(Grillas, UnErrorAlDibujarSeMuestraTrasLaPintura) {
  Dialogosguionados dialogos;
  grilla.OnDrawCell = [this](Lienzo&, int c, int f, const QRect&) {
    dibujadas.push_back({c, f});
    if (c == 2 && f == 3) throw std::runtime_error("Fallo de dibujo");
  };
  Pintar();
  // A second failing paint before the event loop runs must not add a second box.
  Pintar();
  EXPECT_EQ(dibujadas.back(), Celda(2, 3));
  EXPECT_TRUE(dialogos.llamadas.empty());
  // Several rounds, so that a surplus box would also have time to appear and be counted.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.texto, u"Fallo de dibujo.");
  EXPECT_EQ(c.titulo, u"Tarvelo");
  EXPECT_EQ(c.icono, Icono::error);
  EXPECT_EQ(c.propietario, &grilla);
}

// A select-cell handler that throws is shown, owned by the grid's window,
// and the current cell stays.
TEST_F(Grillas, UnErrorAlElegirSeMuestraYLaCeldaNoCambia) {
  Dialogosguionados dialogos;
  grilla.OnSelectCell = [](int, int, bool& permitir) {
    // Allowed before the throw, so it is the exception alone that must keep the cell from
    // changing.
    permitir = true;
    throw std::runtime_error("Fallo al elegir");
  };
  Raton(grilla, QEvent::MouseButtonPress, grilla.CellRect(3, 4).center());
  Tecla(grilla, Qt::Key_Down);
  EXPECT_EQ(grilla.Col(), 1);
  EXPECT_EQ(grilla.Row(), 1);
  // One box for the press and one for the key, both there without processing events, unlike an
  // error while painting.
  ASSERT_EQ(dialogos.llamadas.size(), 2u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"Fallo al elegir.");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, &grilla);
}

// A grid's canvas and a control's font take one and the same style.
TEST_F(Grillas, ElLienzoYLasFuentesCompartenElEstilo) {
  const Estilodefuente estilo{.negrita = true, .subrayado = true, .tachado = true};
  QFont fuente = Fuente(QStringLiteral("Arial"), 13, estilo);
  EXPECT_TRUE(fuente.bold());
  EXPECT_FALSE(fuente.italic());
  EXPECT_TRUE(fuente.underline());
  EXPECT_TRUE(fuente.strikeOut());
  Estilodefuente leido;
  grilla.OnDrawCell = [&](Lienzo& l, int c, int f, const QRect&) {
    if (c == 0 && f == 0) l.SetFontStyle(estilo);
    // Reads the style in the cell drawn right after the corner, so it also has to survive the step
    // between cells.
    if (c == 1 && f == 0) leido = l.FontStyle();
  };
  Pintar();
  EXPECT_TRUE(leido.negrita && !leido.cursiva && leido.subrayado && leido.tachado);
}

// The text goes on a background of the brush colour from the given point,
// and runs on past its cell.
TEST_F(Grillas, ElTextoTieneFondoYNoSeCortaEnLaCelda) {
  QFont fuente("Arial");
  // A size in pixels does not vary with the screen's resolution, and keeps the text lower than the
  // 30-pixel row.
  fuente.setPixelSize(11);
  grilla.setFont(fuente);
  grilla.SetColWidth(1, 20);
  grilla.OnDrawCell = [&](Lienzo& l, int c, int f, const QRect& r) {
    // No other cell draws, so blue found in column 2 can only come from this text.
    if (c != 1 || f != 1) return;
    l.SetBrushColor(QColor(0, 0, 255));
    l.TextOut(r.left() + 2, r.top(), QStringLiteral("Texto bastante largo"));
  };
  QImage imagen = Pintar();
  QRect r = grilla.CellRect(1, 1);
  EXPECT_EQ(imagen.pixelColor(r.left() + 2, r.top()), QColor(0, 0, 255));
  EXPECT_EQ(imagen.pixelColor(r.left() + 1, r.top()), QColor(255, 255, 255));
  QRect siguiente = grilla.CellRect(2, 1);
  // Cell (2, 1) is drawn after (1, 1), so filling its background just before its own turn would
  // cover the text. Column 2 starts at 103 and the text at 84, so blue at 113 means at least 30
  // pixels of text.
  EXPECT_EQ(imagen.pixelColor(siguiente.left() + 10, siguiente.top()), QColor(0, 0, 255));
  // The background is only as high as the text, so the bottom of the cell stays white.
  EXPECT_EQ(imagen.pixelColor(siguiente.left() + 10, siguiente.bottom()), QColor(255, 255, 255));
}

}  // namespace
}  // namespace plataforma
