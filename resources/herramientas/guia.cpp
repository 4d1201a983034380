/*
 * Builds the user's guide as a QTextDocument that is laid out for a PDF writer. Prepararpdf has to
 * run before the constructor, which takes the page size from the writer's layout. Componer then
 * writes cover, contents and chapters through one cursor, formats the chapters, and repeats page
 * fixing and numbering until the layout settles. Pictures travel by name: the layout asks
 * loadResource, which has Dibujo draw them, and names without a drawing or a set width collect in
 * faltantes. The contents table and the number of the first chapter block are kept as members,
 * since the formatting passes use them to tell the chapters from what stands before them.
 */
#include "guia.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include "dibujos.h"
#include "medidas.h"

namespace guia {
namespace {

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
  // Zero means that no width is set; Darformato then lists the picture as missing and leaves its
  // format alone.
  return 0;
}

// Our drawings, at a resolution fit for print, by the names the source uses.
QImage Dibujo(const QString& nombre, const QString& version) {
  static const QRegularExpression icono(QStringLiteral("^iconos/(\\d+)(@2x)?\\.png$"));
  static const QRegularExpression boton(QStringLiteral("^botones/([a-z_]+)(@2x)?\\.png$"));
  if (const auto m = icono.match(nombre); m.hasMatch()) {
    const int indice = m.captured(1).toInt();
    // Icono throws for an index past the end, so the range is checked first and such a name falls
    // through to the null image.
    if (indice < dibujos::Cantidaddeiconos()) return dibujos::Icono(indice, 128);
  }
  // Boton throws for a name it does not know, so the name is looked up in its list first.
  if (const auto m = boton.match(nombre); m.hasMatch() && dibujos::Nombresdebotones().contains(m.captured(1)))
    return dibujos::Boton(m.captured(1), 128);
  // 150 units at scale 4 give 600 pixels, which over the 36 mm of Anchodeimagen is about 420
  // pixels per inch.
  if (nombre == QLatin1String("imagenes/puntero.png"))
    return dibujos::Pintar({150, 130}, 4, QImage::Format_ARGB32, dibujos::Dibujarpuntero);
  if (nombre == QLatin1String("imagenes/acercade.jpg"))
    return dibujos::Pintar({199, 400}, 3, QImage::Format_RGB32, dibujos::Dibujaracercade);
  if (nombre == QLatin1String("imagenes/ventana.png")) return dibujos::Esquemadeventana(2.0, "Tarvelo " + version);
  return {};
}

}  // namespace

void Prepararpdf(QPdfWriter& pdf, const QString& version) {
  // The constructor of Guia converts the page area with this same constant; the two must agree or
  // the text would not fit the page.
  pdf.setResolution(resolucion);
  // Margins go left, top, right, bottom. They leave 170 x 267 mm to paint on, so the widest
  // picture, 165 mm, still fits.
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 12),
                                QPageLayout::Millimeter));
  pdf.setTitle(QStringLiteral("Ayuda de Tarvelo"));
  pdf.setCreator(QStringLiteral("Tarvelo ") + version);
}

Guia::Guia(QPdfWriter& pdf, const QString& version) : version(version) {
  // Lay out for the PDF itself, so that fonts are measured as they print.
  documentLayout()->setPaintDevice(&pdf);
  const QRect area = pdf.pageLayout().paintRectPixels(resolucion);
  // The footer's strip comes off the page height, so the text is paginated on a shorter page and
  // never runs into it.
  pie = Enpdf(10);
  ancho = area.width();
  alto = area.height() - pie;
  setPageSize(QSizeF(ancho, alto));
  // The margins already belong to the PDF's page layout; a document margin would be added to them.
  setDocumentMargin(0);
  setDefaultFont(Fuente(cuerpo));
  setIndentWidth(Milimetros(6));
  setUndoRedoEnabled(false);
}

QVariant Guia::loadResource(int tipo, const QUrl& nombre) {
  if (tipo == QTextDocument::ImageResource) {
    const QImage imagen = Dibujo(nombre.toString(), version);
    if (!imagen.isNull()) {
      // Drawn once: the layout asks for a picture every time it measures or
      // paints it.
      addResource(tipo, nombre, imagen);
      return imagen;
    }
    // The layout can ask for the same missing picture many times, so each name is noted once. The
    // base class still gets its chance to find it.
    if (!faltantes.contains(nombre.toString())) faltantes << nombre.toString();
  }
  return QTextDocument::loadResource(tipo, nombre);
}

void Guia::Componer(const QString& markdown) {
  // The chapters' headings, for the table of contents.
  QList<Entrada> entradas;
  QTextBlockFormat formatodelprimero;
  {
    // The contents stand before the chapters and need one table row per heading, so the Markdown
    // is parsed once on its own to collect them.
    QTextDocument previo;
    previo.setMarkdown(markdown);
    formatodelprimero = previo.begin().blockFormat();
    for (QTextBlock b = previo.begin(); b.isValid(); b = b.next()) {
      const int nivel = b.blockFormat().headingLevel();
      // Level 0 is ordinary text. Headings of level 3 and deeper stay out of the contents.
      if (nivel == 1 || nivel == 2) entradas.append({nivel, b.text()});
    }
  }

  // Portada and Indice each leave this cursor where the next part has to begin, so the order of
  // these calls is the order of the document.
  QTextCursor cursor(this);
  Portada(cursor);
  Indice(cursor, entradas);
  cursor.insertBlock();
  // This counts blocks from the start of the document, so adding or removing a block on the cover
  // or in the contents after this point would make it wrong.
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
    // Numbers are written only once the inner loop has stopped. If the check after it returns
    // true, another round follows and the contents are numbered again. The limits of 500 and 3
    // make sure the loops end even if the fixes never settle.
    Numerarindice(Paginasdetitulos());
    if (!Ajustarunsalto()) break;
  }
}

void Guia::Portada(QTextCursor& cursor) {
  QTextBlockFormat centrado;
  centrado.setAlignment(Qt::AlignHCenter);
  centrado.setTopMargin(Milimetros(22));
  // The new document already has one empty block; formatting it, rather than inserting another,
  // keeps a blank paragraph off the top of the cover.
  cursor.setBlockFormat(centrado);
  QTextImageFormat imagen;
  // No size is given here: Darformato walks the pictures from the start of the document and sizes
  // this one too.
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
  // The table fills the 170 mm of text width: page numbers get a fixed 14 mm and the titles take
  // the rest.
  tabla.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  tabla.setColumnWidthConstraints(
      {QTextLength(QTextLength::VariableLength, 0), QTextLength(QTextLength::FixedLength, Milimetros(14))});
  indice = cursor.insertTable(entradas.size(), 2, tabla);
  for (int i = 0; i < entradas.size(); ++i) {
    const bool capitulo = entradas[i].nivel == 1;
    QTextBlockFormat bloque;
    // Chapters are set apart by space above, except the first, which already has the title's
    // margin over it.
    bloque.setTopMargin(capitulo && i > 0 ? Puntos(7) : 0);
    bloque.setLeftMargin(capitulo ? 0 : Milimetros(8));
    const QTextCharFormat letra = Letra(capitulo ? 11 : cuerpo, capitulo, capitulo ? azul : QColor(Qt::black));
    QTextCursor celda = indice->cellAt(i, 0).firstCursorPosition();
    celda.setBlockFormat(bloque);
    celda.insertText(entradas[i].texto, letra);
    // The same block format serves the number, so both cells keep an equal top margin and their
    // text lines up.
    bloque.setLeftMargin(0);
    bloque.setAlignment(Qt::AlignRight);
    QTextCursor numero = indice->cellAt(i, 1).firstCursorPosition();
    numero.setBlockFormat(bloque);
    // Pages are known only after the chapters are laid out, when Componer calls Numerarindice; the
    // text already carries the entry's font and colour.
    numero.insertText(QStringLiteral("0"), letra);
  }
  // insertTable leaves the cursor in the first cell. Without this step out of the table, the
  // chapters would be inserted inside it.
  cursor.setPosition(indice->lastPosition() + 1);
}

// Makes four passes: block formats, picture sizes, centring of lone pictures, tables. It reads
// heading levels from the block formats, so the Markdown must be in place and the first block's
// own format restored. The centring pass comes after the first one because it overrides margins
// and line height set there.
void Guia::Darformato() {
  // One edit block: the layout is redone once, at the end, not after each
  // change of format.
  QTextCursor bloquedeedicion(this);
  bloquedeedicion.beginEditBlock();
  // Sizes by heading level. Entry 0 is never read, and deeper levels share the third: level 5 is
  // set in 11.5 points, black.
  const double tamanos[] = {0, 18, 13.5, 11.5};
  for (QTextBlock b = findBlockByNumber(primerbloquedecapitulos); b.isValid(); b = b.next()) {
    QTextCursor cursor(b);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // Starting from the block's present format keeps properties not touched below, such as the
    // heading level, when it is written back.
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
      // Merging changes only family and size, so other character properties stay; headings above
      // have their whole format replaced instead.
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
      // An item followed by a nested list counts as the last one too, since the nested items
      // belong to another list.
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
      // This goes through loadResource unless the drawing is already stored, so the pixel size is
      // known before any painting.
      const QImage dibujo = resource(QTextDocument::ImageResource, QUrl(imagen.name())).value<QImage>();
      if (mm <= 0 || dibujo.isNull()) {
        if (!faltantes.contains(imagen.name())) faltantes << imagen.name();
        continue;
      }
      const double anchura = Milimetros(mm);
      imagen.setWidth(anchura);
      // Keeps the proportions: the 600 x 520 pointer, 36 mm wide, comes out 31.2 mm high. Anchura
      // is a double, so the division is not cut to whole numbers.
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
    // Qt stores an inline picture as this one character, so a block whose text equals it holds
    // nothing else.
    if (b.text() == QString(QChar::ObjectReplacementCharacter) && !cursor.currentTable()) {
      QTextBlockFormat bloque = b.blockFormat();
      bloque.setAlignment(Qt::AlignHCenter);
      bloque.setTopMargin(Puntos(4));
      bloque.setBottomMargin(Puntos(10));
      // Undoes the 118 percent of ordinary paragraphs, which would add space in proportion to the
      // picture's line.
      bloque.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
      cursor.setBlockFormat(bloque);
    }
  }

  // Tables: thin rules and a shaded header row.
  std::function<void(QTextFrame*)> recorrer = [&](QTextFrame* marco) {
    for (QTextFrame* hijo : marco->childFrames()) {
      // The contents table is left out because it has its own look, without rules.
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
        // The scan covers the whole table, so one picture in any cell centres the text of all its
        // rows.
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
              // The selection spans the whole cell, and the merge adds bold without losing other
              // formatting such as italics.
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
  // Componer measures page breaks right after this method, so the edit has to be closed here for
  // the layout to be up to date.
  bloquedeedicion.endEditBlock();
}

}  // namespace guia
