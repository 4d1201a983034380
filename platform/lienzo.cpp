/*
 * Draws through a painter it does not own, keeping font and colours in itself and handing them
 * over with each drawing call, so a style change shows from the next text on.
 */
#include "platform/lienzo.h"

#include <QFontMetrics>
#include <QPainter>

namespace plataforma {

Lienzo::Lienzo(QPainter& pintor_, const QFont& fuente_, const QColor& colordetexto_)
    : pintor(pintor_), fuente(fuente_), colordetexto(colordetexto_) {}

void Lienzo::FillRect(const QRect& rectangulo) { pintor.fillRect(rectangulo, pincel); }

void Lienzo::SetFontStyle(const Estilodefuente& estilo) {
  fuente.setBold(estilo.negrita);
  fuente.setItalic(estilo.cursiva);
  fuente.setUnderline(estilo.subrayado);
  fuente.setStrikeOut(estilo.tachado);
}

Estilodefuente Lienzo::FontStyle() const {
  return {fuente.bold(), fuente.italic(), fuente.underline(), fuente.strikeOut()};
}

void Lienzo::TextOut(int x, int y, const QString& texto) {
  QFontMetrics medidas(fuente);
  pintor.fillRect(QRect(x, y, medidas.horizontalAdvance(texto), medidas.height()), pincel);
  pintor.setFont(fuente);
  pintor.setPen(colordetexto);
  // The baseline is y plus the ascent: with y 10 and ascent 12, it lies at 22.
  pintor.drawText(x, y + medidas.ascent(), texto);
}

}  // namespace plataforma
