/*
 * Reads printed PDF files back by running the poppler tools and parsing their text, and finds
 * ruled lines in page images. The tools are run through Salidade, which turns a failed run into a
 * test failure and an empty text, so the parsers above it go on and return empty or zero results
 * instead of stopping the test. Words and page size both come from the same bounding-box output,
 * while the line search works on pixels alone.
 */
#include "tests/support/poppler.h"

#include "tests/support/procesos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace prueba {

std::string Salidade(const std::vector<std::string>& argumentos, int segundos) {
  const Salidadeprograma r = Ejecutarprograma(argumentos, segundos);
  if (!r.arrancado) {
    // ADD_FAILURE marks the test failed without leaving it, so the caller still gets a value.
    ADD_FAILURE() << argumentos[0] << " does not start (poppler-utils installed?)";
    return {};
  }
  if (r.agotado) {
    ADD_FAILURE() << argumentos[0] << " took more than " << segundos << " s";
    return {};
  }
  if (r.codigo != 0) {
    ADD_FAILURE() << argumentos[0] << " failed (" << r.codigo << "): " << r.errores;
    return {};
  }
  return r.salida;
}

std::string Campodepdf(const std::string& pdf, const std::string& campo) {
  const std::string salida = Salidade({"pdfinfo", "-enc", "UTF-8", pdf});
  for (const QString& linea : QString::fromStdString(salida).split('\n')) {
    // Split at the first colon only, so a value with colons of its own stays whole; the name must
    // match in full.
    const qsizetype dospuntos = linea.indexOf(':');
    if (dospuntos > 0 && linea.left(dospuntos) == QString::fromStdString(campo))
      return linea.mid(dospuntos + 1).trimmed().toStdString();
  }
  return {};
}

// A missing field is the empty text, which atoi turns into 0 pages.
int Paginasdepdf(const std::string& pdf) { return std::atoi(Campodepdf(pdf, "Pages").c_str()); }

std::vector<std::string> Fuentesincrustadas(const std::string& pdf) {
  std::vector<std::string> fuentes;
  const QStringList lineas = QString::fromStdString(Salidade({"pdffonts", pdf})).split('\n');
  // name, type (one or two words), encoding, emb, sub, uni, object, ID: the
  // last six columns are single words.
  for (qsizetype i = 2; i < lineas.size(); ++i) {
    const QStringList columnas = lineas[i].split(' ', Qt::SkipEmptyParts);
    // Counted from the end because the type may be one word or two: with eight columns "emb" is at
    // index 3, with nine at index 4, both five from the end.
    if (columnas.size() >= 7 && columnas[columnas.size() - 5] == QStringLiteral("yes"))
      fuentes.push_back(columnas[0].toStdString());
  }
  return fuentes;
}

namespace {

// pdftotext writes a word as XML text.
QString Sinentidades(QString t) {
  t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  // The ampersand goes last: "&amp;lt;" must become "&lt;", and replacing it earlier would turn it
  // into "<".
  t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return t;
}

QString Bbox(const std::string& pdf) {
  return QString::fromStdString(Salidade({"pdftotext", "-bbox", pdf, "-"}));
}

}  // namespace

std::vector<Palabra> Palabrasdepdf(const std::string& pdf) {
  std::vector<Palabra> palabras;
  // Matches page starts as well as words. They come in document order, so counting the page tags
  // passed so far gives each word its page, from 1.
  static const QRegularExpression kEtiqueta(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  int pagina = 0;
  for (const QRegularExpressionMatch& m : kEtiqueta.globalMatch(Bbox(pdf))) {
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++pagina;
      continue;
    }
    Palabra p;
    p.pagina = pagina;
    p.izquierda = m.captured(1).toDouble();
    p.arriba = m.captured(2).toDouble();
    p.derecha = m.captured(3).toDouble();
    p.abajo = m.captured(4).toDouble();
    p.texto = Sinentidades(m.captured(5)).toStdU16String();
    palabras.push_back(std::move(p));
  }
  return palabras;
}

Tamanodepagina Paginadepdf(const std::string& pdf) {
  static const QRegularExpression kPagina(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
  const QRegularExpressionMatch m = kPagina.match(Bbox(pdf));
  // The first page's tag gives the size; with no match it is 0 by 0.
  if (!m.hasMatch()) return {};
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

bool Paginaapng(const std::string& pdf, int pagina, int puntosporpulgada, const std::string& png) {
  std::string base = png;
  // pdftoppm adds the extension itself, so "hoja.png" is passed as "hoja".
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
  // With -singlefile no page number is added to the name, which makes the name tested below
  // predictable.
  Salidade({"pdftoppm", "-png", "-r", std::to_string(puntosporpulgada), "-f", std::to_string(pagina), "-l",
            std::to_string(pagina), "-singlefile", pdf, base});
  return QFile::exists(QString::fromStdString(base + ".png"));
}

namespace {

// Walks the rows, or the columns when horizontales is false, and counts the pixels of grey below
// 160 in each. For a width of 1000 and a share of 0.5, a row needs 500 dark pixels. A rule three
// pixels thick on rows 40 to 42 is reported once, as 40, because a line is added only when its
// predecessor was none.
std::vector<int> Lineas(const QImage& imagen, double parte, bool horizontales) {
  const int largo = horizontales ? imagen.height() : imagen.width();
  const int ancho = horizontales ? imagen.width() : imagen.height();
  std::vector<int> lineas;
  bool anterior = false;
  for (int i = 0; i < largo; ++i) {
    int oscuros = 0;
    for (int j = 0; j < ancho; ++j)
      oscuros += qGray(horizontales ? imagen.pixel(j, i) : imagen.pixel(i, j)) < 160;
    const bool linea = oscuros >= parte * ancho;
    if (linea && !anterior) lineas.push_back(i);
    anterior = linea;
  }
  return lineas;
}

}  // namespace

std::vector<int> Lineashorizontales(const QImage& imagen, double parte) { return Lineas(imagen, parte, true); }

std::vector<int> Lineasverticales(const QImage& imagen, double parte) { return Lineas(imagen, parte, false); }

}  // namespace prueba
