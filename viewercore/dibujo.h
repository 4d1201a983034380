#pragma once
// How the viewer's grid draws each of its 7 x 10 cells and shares its width,
// as plain decisions: the form hands them to the grid's canvas. Column 0 holds
// the period labels, row 0 the day names; body cell (c, r) shows day c - 1,
// period r - 1.
#include <cstdint>
#include <string>
#include <string_view>

#include "viewercore/celdas.h"

namespace tarvelo {

constexpr int kColumnasdegrilla = kDias + 1;
constexpr int kFilasdegrilla = kHoras + 1;
constexpr int kAnchoprimeracolumna = 44;
constexpr int kAltodefila = 30;

// The corner, row 0 and column 0 (the system's tooltip colour); a body cell
// whose text is the selection; any other body cell.
enum class Fondodecelda { fijo, resaltado, blanco };
struct Color {
  std::uint8_t rojo, verde, azul;
};
constexpr Color kColorresaltado = {166, 202, 240};
constexpr Color kColorblanco = {255, 255, 255};

// The canvas font's style: left as the cell drawn before left it, bold, or regular.
enum class Estilodecelda { igual, negrita, normal };

struct Dibujodecelda {
  Fondodecelda fondo = Fondodecelda::blanco;
  Estilodecelda estilo = Estilodecelda::igual;
  std::u16string texto;  // written at (left + margen, top); empty: the fill alone
  int margen = 0;
};

// The cell's drawing: fill the whole cell with the background, set the style,
// write the text. A body cell is highlighted when its text is not empty and
// equals the selection exactly (case and blanks count).
Dibujodecelda Dibujarcelda(int columna, int fila, const Celdas& celdas, std::u16string_view seleccion);

// The text of a body cell, which becomes the selection when the user makes the
// cell current; empty for any other cell.
std::u16string Textodecelda(const Celdas& celdas, int columna, int fila);

// The width of each day column for a grid of that outer width, borders
// included: (width - 44) / 6 - 2, so that 899 gives 140 and 905 gives 141.
// Column 0 stays 44 wide.
int Anchodecolumnadedia(int anchodegrilla);

}  // namespace tarvelo
