#pragma once
// Fonts named as the forms' designs name them, resolved to the fonts Debian
// ships: "Arial" to Liberation Sans (same metrics); "Segoe UI", "Tahoma" and
// "MS Sans Serif" to Liberation Sans, then DejaVu Sans. Pixel sizes are kept.
#include <QFont>
#include <QString>

namespace plataforma {

// The style of a font, for a control's font and for a grid's canvas alike.
struct Estilodefuente {
  bool negrita = false;
  bool cursiva = false;
  bool subrayado = false;
  bool tachado = false;
};

QFont Fuente(const QString& familia, int pixeles, Estilodefuente estilo = {});
// The same family rule with a size in points, as printed text is measured
// (the device's resolution turns it into pixels).
QFont Fuenteenpuntos(const QString& familia, int puntos);

}  // namespace plataforma
