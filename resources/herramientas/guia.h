#pragma once
// The user's guide as a paged text document: cover, table of contents and
// the chapters from the Markdown source, laid out for A4 and printed to PDF
// with page numbers.
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>
#include <QTextTable>

namespace guia {

// A4 portrait, margins, resolution and the document's title.
void Prepararpdf(QPdfWriter& pdf, const QString& version);

class Guia : public QTextDocument {
 public:
  Guia(QPdfWriter& pdf, const QString& version);

  // Builds the whole document from the chapters' Markdown and paginates it.
  void Componer(const QString& markdown);
  // Pictures the source names that are not drawings of ours.
  const QStringList& Faltantes() const { return faltantes; }
  // Paints every page; false when the PDF cannot be written.
  bool Imprimir(QPdfWriter& pdf);

 protected:
  QVariant loadResource(int tipo, const QUrl& nombre) override;

 private:
  struct Entrada {
    int nivel;
    QString texto;
  };

  void Portada(QTextCursor& cursor);
  void Indice(QTextCursor& cursor, const QList<Entrada>& entradas);
  void Darformato();
  bool Cortado(const QTextBlock& bloque);
  void Pasardepagina(QTextBlock bloque);
  bool Ajustarunsalto();
  QList<int> Paginasdetitulos();
  void Numerarindice(const QList<int>& paginas);
  int Pagina(const QTextBlock& bloque);

  QString version;
  QStringList faltantes;
  double ancho = 0;  // text area of one page, in PDF pixels
  double alto = 0;
  double pie = 0;    // room for the page footer below the text
  QTextTable* indice = nullptr;
  int primerbloquedecapitulos = 0;
};

}  // namespace guia
