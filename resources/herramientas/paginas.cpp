// Pagination of the user's guide: where pages break, the page numbers of
// the contents, and the painting of each page with its footer.
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>

#include "guia.h"
#include "medidas.h"

namespace guia {

int Guia::Pagina(const QTextBlock& bloque) {
  double y = documentLayout()->blockBoundingRect(bloque).top();
  if (bloque.layout() && bloque.layout()->lineCount() > 0) y += bloque.layout()->lineAt(0).y();
  return static_cast<int>(y / alto) + 1;
}

bool Guia::Cortado(const QTextBlock& b) {
  // An empty block shows nothing, whichever page it falls on.
  if (b.text().isEmpty() || !b.layout() || b.layout()->lineCount() == 0) return false;
  const QRectF caja = documentLayout()->blockBoundingRect(b);
  const QTextLine ultima = b.layout()->lineAt(b.layout()->lineCount() - 1);
  const double arriba = caja.top() + b.layout()->lineAt(0).y();
  const double abajo = caja.top() + ultima.y() + ultima.height();
  return static_cast<int>(arriba / alto) != static_cast<int>((abajo - 1) / alto);
}

void Guia::Pasardepagina(QTextBlock b) {
  // The heading right above goes over with it.
  if (b.blockFormat().headingLevel() == 0 && b.previous().isValid() && b.previous().blockFormat().headingLevel() > 0)
    b = b.previous();
  QTextBlockFormat formato = b.blockFormat();
  formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  formato.setTopMargin(cabecera);
  QTextCursor(b).setBlockFormat(formato);
}

bool Guia::Ajustarunsalto() {
  // A heading never ends a page: it goes over unless three lines of its text
  // fit under it. A paragraph, a list item or a table row is never cut in
  // two: the paragraph goes over whole, and a table that fits in one page
  // goes over with the line that introduces it. Besides reading better, this
  // keeps each line in one page of the PDF: the painter draws a cut block on
  // both pages, hidden by the clip on one but found by a search.
  const double renglones = 3 * Puntosenpdf(cuerpo) * 1.35;
  for (QTextBlock b = findBlockByNumber(primerbloquedecapitulos); b.isValid(); b = b.next()) {
    if (QTextTable* tabla = QTextCursor(b).currentTable()) {
      bool cortada = false;
      for (QTextBlock c = b; c.isValid() && c.position() < tabla->lastPosition(); c = c.next())
        cortada = cortada || Cortado(c);
      const bool cabe = documentLayout()->frameBoundingRect(tabla).height() < alto * 0.9;
      if (cortada && cabe && !(tabla->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
        const QTextBlock antes = findBlock(tabla->firstPosition() - 1);
        if (antes.isValid() && antes.text().endsWith(QLatin1Char(':')) && !QTextCursor(antes).currentTable()) {
          Pasardepagina(antes);
        } else {
          QTextTableFormat formato = tabla->format();
          formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
          tabla->setFormat(formato);
        }
        return true;
      }
      while (b.next().isValid() && QTextCursor(b.next()).currentTable() == tabla) b = b.next();
      continue;  // on past the table
    }
    const QTextBlockFormat formato = b.blockFormat();
    if (formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
    bool pasar = Cortado(b);
    if (!pasar && formato.headingLevel() > 0 && b.layout() && b.layout()->lineCount() > 0) {
      const QRectF caja = documentLayout()->blockBoundingRect(b);
      const double arriba = caja.top() + b.layout()->lineAt(0).y();
      pasar = static_cast<int>(arriba / alto) != static_cast<int>((caja.bottom() + renglones) / alto);
    }
    if (pasar) {
      Pasardepagina(b);
      return true;
    }
  }
  return false;
}

QList<int> Guia::Paginasdetitulos() {
  QList<int> paginas;
  for (QTextBlock b = findBlockByNumber(primerbloquedecapitulos); b.isValid(); b = b.next()) {
    const int nivel = b.blockFormat().headingLevel();
    if (nivel == 1 || nivel == 2) paginas.append(Pagina(b));
  }
  return paginas;
}

void Guia::Numerarindice(const QList<int>& paginas) {
  for (int i = 0; i < paginas.size() && i < indice->rows(); ++i) {
    QTextTableCell celda = indice->cellAt(i, 1);
    QTextCursor cursor = celda.firstCursorPosition();
    const QTextCharFormat letra = cursor.charFormat();
    cursor.setPosition(celda.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cursor.insertText(QString::number(paginas[i]), letra);
  }
}

bool Guia::Imprimir(QPdfWriter& pdf) {
  QPainter p;
  if (!p.begin(&pdf)) return false;
  const int paginas = pageCount();
  for (int i = 0; i < paginas; ++i) {
    if (i > 0 && !pdf.newPage()) return false;
    p.save();
    p.setClipRect(QRectF(0, 0, ancho, alto));
    p.translate(0, -i * alto);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = QRectF(0, i * alto, ancho, alto);
    documentLayout()->draw(&p, contexto);
    p.restore();
    if (i == 0) continue;  // the cover has no footer
    const double linea = alto + pie * 0.35;
    p.setPen(QPen(QColor(175, 185, 200), Puntosenpdf(0.5)));
    p.drawLine(QPointF(0, linea), QPointF(ancho, linea));
    p.setFont(Fuente(8));
    p.setPen(gris);
    const QRectF caja(0, linea + Puntosenpdf(3), ancho, pie * 0.65 - Puntosenpdf(3));
    p.drawText(caja, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Ayuda de Tarvelo ") + version);
    p.drawText(caja, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas));
  }
  return p.end();
}

}  // namespace guia
