#pragma once
// Measures, colours and type of the user's guide, shared by its layout and
// its pagination.
#include <QColor>
#include <QFont>
#include <QString>

namespace guia {

// The PDF's coordinates are pixels at 300 per inch; the layout places text in
// them, but counts the lengths of formats (margins, paddings, picture sizes)
// in screen pixels at 96 per inch and scales those itself.
inline constexpr int resolucion = 300;
inline constexpr double pantalla = 96;
inline double Puntos(double pt) { return pt * pantalla / 72.0; }
inline double Milimetros(double mm) { return mm * pantalla / 25.4; }
inline double Enpdf(double mm) { return mm * resolucion / 25.4; }
inline double Puntosenpdf(double pt) { return pt * resolucion / 72.0; }

inline const QColor azul(31, 78, 121);
inline const QColor gris(105, 105, 105);
inline const QString familia = QStringLiteral("Liberation Sans");
// Room above a block that starts a page, so that accents over its first
// capitals stay on that page.
inline const double cabecera = 6 * pantalla / 72.0;
inline constexpr double cuerpo = 10.5;  // body text, points

inline QFont Fuente(double puntos, bool negrita = false) {
  QFont f(familia);
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

}  // namespace guia
