#include "guia.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include "dibujos.h"

namespace guia {
namespace {

// The PDF's coordinates are pixels at 300 per inch; the layout places text in
// them, but counts the lengths of formats (margins, paddings, picture sizes)
// in screen pixels at 96 per inch and scales those itself.
constexpr int resolucion = 300;
constexpr double pantalla = 96;
double Puntos(double pt) { return pt * pantalla / 72.0; }
double Milimetros(double mm) { return mm * pantalla / 25.4; }
double Enpdf(double mm) { return mm * resolucion / 25.4; }
double Puntosenpdf(double pt) { return pt * resolucion / 72.0; }

const QColor azul(31, 78, 121);
const QColor gris(105, 105, 105);
const QString familia = QStringLiteral("Liberation Sans");
// Room above a block that starts a page, so that accents over its first
// capitals stay on that page.
const double cabecera = 6 * pantalla / 72.0;
constexpr double cuerpo = 10.5;  // body text, points

QFont Fuente(double puntos, bool negrita = false) {
  QFont f(familia);
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

QTextCharFormat Letra(double puntos, bool negrita, QColor color) {
  QTextCharFormat f;
  f.setFont(Fuente(puntos, negrita));
  f.setForeground(color);
  return f;
}

// Width, in millimetres, at which the guide shows each kind of picture.
double Anchodeimagen(const QString& nombre) {
  if (nombre.startsWith(QLatin1String("iconos/")) || nombre.startsWith(QLatin1String("botones/"))) return 5;
  if (nombre == QLatin1String("imagenes/puntero.png")) return 36;
  if (nombre == QLatin1String("imagenes/acercade.jpg")) return 52;
  if (nombre == QLatin1String("imagenes/ventana.png")) return 165;
  return 0;
}

QImage Escalado(QSize tamano, double escala, QImage::Format formato,
                const std::function<void(QPainter&)>& dibujo) {
  QImage imagen(tamano * escala, formato);
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  p.scale(escala, escala);
  dibujo(p);
  p.end();
  return imagen;
}

// Our drawings, at a resolution fit for print, by the names the source uses.
QImage Dibujo(const QString& nombre, const QString& version) {
  static const QRegularExpression icono(QStringLiteral("^iconos/(\\d+)(@2x)?\\.png$"));
  static const QRegularExpression boton(QStringLiteral("^botones/([a-z_]+)(@2x)?\\.png$"));
  if (const auto m = icono.match(nombre); m.hasMatch()) {
    const int indice = m.captured(1).toInt();
    if (indice < dibujos::Cantidaddeiconos()) return dibujos::Icono(indice, 128);
  }
  if (const auto m = boton.match(nombre); m.hasMatch() && dibujos::Nombresdebotones().contains(m.captured(1)))
    return dibujos::Boton(m.captured(1), 128);
  if (nombre == QLatin1String("imagenes/puntero.png"))
    return Escalado({150, 130}, 4, QImage::Format_ARGB32, dibujos::Dibujarpuntero);
  if (nombre == QLatin1String("imagenes/acercade.jpg"))
    return Escalado({199, 400}, 3, QImage::Format_RGB32, dibujos::Dibujaracercade);
  if (nombre == QLatin1String("imagenes/ventana.png")) return dibujos::Esquemadeventana(2.0, "Tarvelo " + version);
  return {};
}

}  // namespace

void Prepararpdf(QPdfWriter& pdf, const QString& version) {
  pdf.setResolution(resolucion);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 12),
                                QPageLayout::Millimeter));
  pdf.setTitle(QStringLiteral("Ayuda de Tarvelo"));
  pdf.setCreator(QStringLiteral("Tarvelo ") + version);
}

Guia::Guia(QPdfWriter& pdf, const QString& version) : version(version) {
  // Lay out for the PDF itself, so that fonts are measured as they print.
  documentLayout()->setPaintDevice(&pdf);
  const QRect area = pdf.pageLayout().paintRectPixels(resolucion);
  pie = Enpdf(10);
  ancho = area.width();
  alto = area.height() - pie;
  setPageSize(QSizeF(ancho, alto));
  setDocumentMargin(0);
  setDefaultFont(Fuente(cuerpo));
  setIndentWidth(Milimetros(6));
}

QVariant Guia::loadResource(int tipo, const QUrl& nombre) {
  if (tipo == QTextDocument::ImageResource) {
    const QImage imagen = Dibujo(nombre.toString(), version);
    if (!imagen.isNull()) return imagen;
    if (!faltantes.contains(nombre.toString())) faltantes << nombre.toString();
  }
  return QTextDocument::loadResource(tipo, nombre);
}

void Guia::Componer(const QString& markdown) {
  // The chapters' headings, for the table of contents.
  QList<Entrada> entradas;
  QTextBlockFormat formatodelprimero;
  {
    QTextDocument previo;
    previo.setMarkdown(markdown);
    formatodelprimero = previo.begin().blockFormat();
    for (QTextBlock b = previo.begin(); b.isValid(); b = b.next()) {
      const int nivel = b.blockFormat().headingLevel();
      if (nivel == 1 || nivel == 2) entradas.append({nivel, b.text()});
    }
  }

  QTextCursor cursor(this);
  Portada(cursor);
  Indice(cursor, entradas);
  cursor.insertBlock();
  primerbloquedecapitulos = cursor.block().blockNumber();
  cursor.insertMarkdown(markdown);
  // The first block of the chapters was inserted into the empty block
  // after the contents and took its format: give it back its own.
  QTextCursor(findBlockByNumber(primerbloquedecapitulos)).setBlockFormat(formatodelprimero);
  Darformato();

  // Each block moved over can move the ones after it: fix them in order,
  // then number the contents (which cannot move anything, but check).
  for (int ronda = 0; ronda < 3; ++ronda) {
    for (int vuelta = 0; vuelta < 500 && Ajustarunsalto(); ++vuelta) {
    }
    Numerarindice(Paginasdetitulos());
    if (!Ajustarunsalto()) break;
  }
}

void Guia::Portada(QTextCursor& cursor) {
  QTextBlockFormat centrado;
  centrado.setAlignment(Qt::AlignHCenter);
  centrado.setTopMargin(Milimetros(22));
  cursor.setBlockFormat(centrado);
  QTextImageFormat imagen;
  imagen.setName(QStringLiteral("imagenes/acercade.jpg"));
  cursor.insertImage(imagen);

  auto Linea = [&](const QString& texto, double margen, const QTextCharFormat& letra) {
    QTextBlockFormat bloque;
    bloque.setAlignment(Qt::AlignHCenter);
    bloque.setTopMargin(margen);
    cursor.insertBlock(bloque, letra);
    cursor.insertText(texto, letra);
  };
  Linea(QStringLiteral("Ayuda de Tarvelo"), Milimetros(14), Letra(30, true, azul));
  Linea(QStringLiteral("Guía del usuario"), Milimetros(4), Letra(16, false, gris));
  Linea(QStringLiteral("Horarios semanales de la escuela, turno por turno"), Milimetros(14), Letra(11, false, gris));
  Linea(QStringLiteral("Versión ") + version, Milimetros(3), Letra(11, false, gris));
}

void Guia::Indice(QTextCursor& cursor, const QList<Entrada>& entradas) {
  QTextBlockFormat titulo;
  titulo.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  titulo.setTopMargin(cabecera);
  titulo.setBottomMargin(Puntos(14));
  cursor.insertBlock(titulo, Letra(20, true, azul));
  cursor.insertText(QStringLiteral("Índice"), Letra(20, true, azul));

  QTextTableFormat tabla;
  tabla.setBorder(0);
  tabla.setCellSpacing(0);
  tabla.setCellPadding(Puntos(2));
  tabla.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  tabla.setColumnWidthConstraints(
      {QTextLength(QTextLength::VariableLength, 0), QTextLength(QTextLength::FixedLength, Milimetros(14))});
  indice = cursor.insertTable(entradas.size(), 2, tabla);
  for (int i = 0; i < entradas.size(); ++i) {
    const bool capitulo = entradas[i].nivel == 1;
    QTextBlockFormat bloque;
    bloque.setTopMargin(capitulo && i > 0 ? Puntos(7) : 0);
    bloque.setLeftMargin(capitulo ? 0 : Milimetros(8));
    const QTextCharFormat letra = Letra(capitulo ? 11 : cuerpo, capitulo, capitulo ? azul : QColor(Qt::black));
    QTextCursor celda = indice->cellAt(i, 0).firstCursorPosition();
    celda.setBlockFormat(bloque);
    celda.insertText(entradas[i].texto, letra);
    bloque.setLeftMargin(0);
    bloque.setAlignment(Qt::AlignRight);
    QTextCursor numero = indice->cellAt(i, 1).firstCursorPosition();
    numero.setBlockFormat(bloque);
    numero.insertText(QStringLiteral("0"), letra);
  }
  cursor.setPosition(indice->lastPosition() + 1);
}

void Guia::Darformato() {
  const double tamanos[] = {0, 18, 13.5, 11.5};
  for (QTextBlock b = findBlockByNumber(primerbloquedecapitulos); b.isValid(); b = b.next()) {
    QTextCursor cursor(b);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextBlockFormat bloque = b.blockFormat();
    const int nivel = bloque.headingLevel();
    if (nivel > 0) {
      const int n = std::min(nivel, 3);
      cursor.setCharFormat(Letra(tamanos[n], true, n < 3 ? azul : QColor(Qt::black)));
      bloque.setTopMargin(n == 1 ? Puntos(22) : Puntos(12));
      bloque.setBottomMargin(n == 1 ? Puntos(10) : Puntos(5));
      bloque.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
      // Chapters begin on a new page.
      if (n == 1) {
        bloque.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        bloque.setTopMargin(cabecera);
      }
    } else if (bloque.hasProperty(QTextFormat::BlockCodeFence) || b.charFormat().fontFixedPitch()) {
      QTextCharFormat letra;
      letra.setFontFamilies({QStringLiteral("Liberation Mono")});
      letra.setFontPointSize(9.5);
      cursor.mergeCharFormat(letra);
      bloque.setBackground(QColor(238, 242, 247));
      bloque.setLeftMargin(Milimetros(4));
      bloque.setTopMargin(Puntos(3));
      bloque.setBottomMargin(Puntos(8));
    } else if (cursor.currentTable()) {
      bloque.setTopMargin(0);
      bloque.setBottomMargin(0);
      bloque.setLineHeight(108, QTextBlockFormat::ProportionalHeight);
    } else {
      bloque.setTopMargin(0);
      // Items of a list stand close together; the last one keeps the
      // paragraph's space below it.
      const bool ultimodelista = b.textList() && b.next().textList() != b.textList();
      bloque.setBottomMargin(b.textList() && !ultimodelista ? Puntos(3) : Puntos(6.5));
      bloque.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
    }
    cursor.setBlockFormat(bloque);
  }

  // Pictures: shown at a fixed width whatever their pixels.
  for (QTextBlock b = begin(); b.isValid(); b = b.next()) {
    for (auto f = b.begin(); !f.atEnd(); ++f) {
      const QTextFragment trozo = f.fragment();
      if (!trozo.charFormat().isImageFormat()) continue;
      QTextImageFormat imagen = trozo.charFormat().toImageFormat();
      const double mm = Anchodeimagen(imagen.name());
      const QImage dibujo = Dibujo(imagen.name(), version);
      if (mm <= 0 || dibujo.isNull()) {
        if (!faltantes.contains(imagen.name())) faltantes << imagen.name();
        continue;
      }
      const double anchura = Milimetros(mm);
      imagen.setWidth(anchura);
      imagen.setHeight(anchura * dibujo.height() / dibujo.width());
      imagen.setVerticalAlignment(QTextCharFormat::AlignMiddle);
      QTextCursor cursor(this);
      cursor.setPosition(trozo.position());
      cursor.setPosition(trozo.position() + trozo.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(imagen);
    }
  }
  // A block holding only a picture stands centred.
  for (QTextBlock b = findBlockByNumber(primerbloquedecapitulos); b.isValid(); b = b.next()) {
    QTextCursor cursor(b);
    if (b.text() == QString(QChar::ObjectReplacementCharacter) && !cursor.currentTable()) {
      QTextBlockFormat bloque = b.blockFormat();
      bloque.setAlignment(Qt::AlignHCenter);
      bloque.setTopMargin(Puntos(4));
      bloque.setBottomMargin(Puntos(10));
      bloque.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
      cursor.setBlockFormat(bloque);
    }
  }

  // Tables: thin rules and a shaded header row.
  std::function<void(QTextFrame*)> recorrer = [&](QTextFrame* marco) {
    for (QTextFrame* hijo : marco->childFrames()) {
      if (auto* tabla = qobject_cast<QTextTable*>(hijo); tabla && tabla != indice) {
        QTextTableFormat formato = tabla->format();
        formato.setBorder(1);
        formato.setBorderBrush(QColor(165, 178, 196));
        formato.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        formato.setBorderCollapse(true);
        formato.setCellSpacing(0);
        formato.setCellPadding(Puntos(4));
        formato.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        formato.setTopMargin(Puntos(4));
        formato.setBottomMargin(Puntos(10));
        formato.clearColumnWidthConstraints();
        tabla->setFormat(formato);
        // Rows with a picture centre their text on it. Other rows keep their
        // text at the top: a centred cell of a row that breaks across two
        // pages would be drawn over the break.
        bool conimagenes = false;
        for (int i = tabla->firstPosition(); i < tabla->lastPosition() && !conimagenes; ++i)
          conimagenes = characterAt(i) == QChar::ObjectReplacementCharacter;
        for (int fila = 0; fila < tabla->rows(); ++fila) {
          for (int columna = 0; columna < tabla->columns(); ++columna) {
            QTextTableCell celda = tabla->cellAt(fila, columna);
            QTextTableCellFormat formatocelda = celda.format().toTableCellFormat();
            if (conimagenes) formatocelda.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            if (fila == 0) formatocelda.setBackground(QColor(221, 231, 243));
            celda.setFormat(formatocelda);
            if (fila == 0) {
              QTextCursor cursor = celda.firstCursorPosition();
              cursor.setPosition(celda.lastCursorPosition().position(), QTextCursor::KeepAnchor);
              QTextCharFormat negrita;
              negrita.setFontWeight(QFont::Bold);
              cursor.mergeCharFormat(negrita);
            }
          }
        }
      }
      recorrer(hijo);
    }
  };
  recorrer(rootFrame());
}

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
