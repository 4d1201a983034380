#pragma once
// The program's own pictures, drawn with QPainter so that the build makes
// them from source: nothing is taken from elsewhere.
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

namespace dibujos {

// A picture of `tamano` drawing units at `escala` pixels each, transparent
// where `dibujo` paints nothing, drawn with antialiasing.
QImage Pintar(QSizeF tamano, double escala, QImage::Format formato, const std::function<void(QPainter&)>& dibujo);

// The notice dialog's picture: 150 x 130, transparent background, a black
// line drawing of a teacher pointing at a board with a stick.
QImage Puntero();
// The same drawing on any painter, in a 150 x 130 space.
void Dibujarpuntero(QPainter& p);

// The About box's picture: 199 x 400, portrait, opaque.
QImage Acercade();
// The same drawing on any painter, in a 199 x 400 space.
void Dibujaracercade(QPainter& p);

// Number of pictures of the main window's image list (indices 0 to n - 1).
int Cantidaddeiconos();
// Picture `indice` of the image list, `lado` pixels square (16 and 32).
QImage Icono(int indice, int lado);

// Button pictures by name ("aplicar", "detener", "detener_inactivo").
QImage Boton(const QString& nombre, int lado);
// The names Boton accepts, in a fixed order.
QStringList Nombresdebotones();

// The application's icon, `lado` pixels square.
QImage Iconodeprograma(int lado);

// A diagram of the main window for the help document, `escala` pixels per
// window pixel; `titulo` is the window title it shows.
QImage Esquemadeventana(double escala, const QString& titulo);

}  // namespace dibujos
