#pragma once
// The drawing of one printed sheet: two title lines (the first with the date
// and time of printing beside it, unless it is a single blank) over a grid of
// framed cells, 7 columns by 10 rows, measured with the font Arial 8 pt on
// the canvas it is drawn on. It neither begins nor ends a page.
#include <string_view>

#include "platform/impresora.h"
#include "viewercore/tabladeceldas.h"

namespace tarvelo {

// A sheet's measures in device units:
//   margen  m  width of "XXX": left edge of the titles and the grid
//   linea   h  height of "H": spacing of the title lines
//   titulo  t  m + 2h: top of the first title line and of the date
//   fila    r  2.5 h, truncated: height of a row
//   celda   c  width of a day column, that of the widest text a cell is
//              made for ("Matemática 12° "C"ABCi")
//   sangria i  width of "i": a text's offset from its cell's corner
struct Medidasdeficha {
  int margen = 0;
  int linea = 0;
  int titulo = 0;
  int fila = 0;
  int celda = 0;
  int sangria = 0;
};

// The text a day column is as wide as.
inline constexpr std::u16string_view kAnchodecelda = u"Matem\u00E1tica 12\u00B0 \"C\"ABCi";

// Measures with the canvas's font as it is (the drawing sets Arial 8 pt first).
Medidasdeficha Medirficha(plataforma::Lienzodeimpresora& Canvas);

struct Rectangulo {
  int izquierda = 0;
  int arriba = 0;
  int derecha = 0;
  int abajo = 0;
  bool operator==(const Rectangulo&) const = default;
};

// The cell of a column (0 to 6) and row (0 to 9): the grid's top lies at
// four times the title top; column 0 is a third of a day column wide.
Rectangulo Celdadeficha(const Medidasdeficha& m, int columna, int fila);

// Where the date and time go: level with the first title, 5.5 day columns
// to the right of the grid's left edge plus an inset.
int Xdefecha(const Medidasdeficha& m);

// The width a sheet needs: to the grid's right edge, or to the end of the
// date (anchodefecha wide; 0: no date) where it runs past it, and then the
// left margin again on the right.
int Anchodeficha(const Medidasdeficha& m, int anchodefecha);

// Draws the whole sheet, columns left to right and each top to bottom, every
// cell its rectangle then its text, so a text too wide for its cell is
// covered by the next column; the canvas is first told the sheet's width
// (Anchodeficha), so that a printer with margins fits it whole. Leaves the
// canvas's font at Arial 8 pt.
void Imprimirficha(std::u16string_view titulo1, std::u16string_view titulo2, const Tabladeceldas& tabla,
                   plataforma::Lienzodeimpresora& Canvas);

}  // namespace tarvelo
