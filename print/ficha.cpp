/*
 * Lays out and draws a sheet from text sizes measured on its own canvas, so the layout follows the
 * device's resolution. Medirficha takes the measures, the three functions after it turn them into
 * positions without touching the canvas, and Imprimirficha draws with the results.
 */
#include "print/ficha.h"

#include <algorithm>
#include <string>

#include "store/fechahora.h"

namespace tarvelo {

Medidasdeficha Medirficha(plataforma::Lienzodeimpresora& Canvas) {
  Medidasdeficha m;
  m.margen = Canvas.TextWidth(u"XXX");
  m.linea = Canvas.TextHeight(u"H");
  m.fila = int(2.5f * float(m.linea));
  m.celda = Canvas.TextWidth(kAnchodecelda);
  m.sangria = Canvas.TextWidth(u"i");
  m.titulo = m.margen + 2 * m.linea;
  return m;
}

Rectangulo Celdadeficha(const Medidasdeficha& m, int columna, int fila) {
  const int primera = m.celda / 3;
  Rectangulo r;
  r.arriba = 4 * m.titulo + fila * m.fila;
  r.abajo = r.arriba + m.fila;
  // With margen 30 and celda 100, column 0 spans 30 to 63, column 1 63 to 163 and column 6 ends at
  // 663; neighbours share an edge.
  r.izquierda = columna == 0 ? m.margen : m.margen + primera + (columna - 1) * m.celda;
  r.derecha = m.margen + primera + columna * m.celda;
  return r;
}

int Xdefecha(const Medidasdeficha& m) { return int(float(m.margen + m.sangria) + 5.5f * float(m.celda)); }

int Anchodeficha(const Medidasdeficha& m, int anchodefecha) {
  const int rejilla = Celdadeficha(m, kColumnasdeficha - 1, 0).derecha;
  // Continuing with sangria 5, the date starts at 585; 100 wide it ends at 685, past the grid, so
  // the sheet needs 715. Without a date it needs 693.
  return (anchodefecha > 0 ? std::max(rejilla, Xdefecha(m) + anchodefecha) : rejilla) + m.margen;
}

void Imprimirficha(std::u16string_view titulo1, std::u16string_view titulo2, const Tabladeceldas& tabla,
                   plataforma::Lienzodeimpresora& Canvas) {
  Canvas.SetFont(u"Arial", 8);
  // Taken once, in the cells' font: measuring after the switch to 12 pt would enlarge the grid.
  const Medidasdeficha m = Medirficha(Canvas);
  // A blank first title is the blank sheet's: no date either.
  const std::u16string fecha = titulo1 != u" " ? Fechahora() : std::u16string();
  // A printer whose margins leave less than the sheet's width shrinks the
  // whole sheet to fit, the date's end included, rather than cut it.
  Canvas.Encajarancho(Anchodeficha(m, fecha.empty() ? 0 : Canvas.TextWidth(fecha)));

  Canvas.SetFont(u"Arial", 12);
  Canvas.TextOut(m.margen, m.titulo, titulo1);
  Canvas.TextOut(m.margen, m.titulo + 2 * m.linea, titulo2);
  Canvas.SetFont(u"Arial", 8);
  if (!fecha.empty()) Canvas.TextOut(Xdefecha(m), m.titulo, fecha);

  for (int columna = 0; columna < kColumnasdeficha; ++columna)
    for (int fila = 0; fila < kFilasdeficha; ++fila) {
      const Rectangulo r = Celdadeficha(m, columna, fila);
      Canvas.Rectangle(r.izquierda, r.arriba, r.derecha, r.abajo);
      Canvas.TextOut(r.izquierda + m.sangria, r.arriba + m.sangria,
                     tabla[std::size_t(columna)][std::size_t(fila)]);
    }
}

}  // namespace tarvelo
