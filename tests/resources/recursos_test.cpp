// The program's own pictures, icons and help document, as the build makes
// them: formats, sizes, transparency, every image-list index, and a help
// document whose table of contents points at the right pages.
#include "resources/recursos.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>


namespace {

// The application object is the one of the tests' main
// (tests/support/principalqt.cpp).
class Recursos : public ::testing::Test {};

// What one read of a resource yields: the format the reader detected and the decoded picture,
// which is null if decoding failed.
struct Lectura {
  QByteArray formato;
  QImage imagen;
};

Lectura Leer(const QString& ruta) {
  QImageReader lector(ruta);
  Lectura l;
  // The format has to be asked for before read(): once the image has been read, the reader can
  // return an empty format.
  l.formato = lector.format();
  l.imagen = lector.read();
  return l;
}

// Tells greys from colours with a tolerance of 11 per pair of channels. All three pairs are
// needed: (100, 108, 116) passes red-green and green-blue with 8 each, but red-blue differs by 16,
// so it is a colour.
bool Colorneutro(QRgb c) {
  return qAbs(qRed(c) - qGreen(c)) < 12 && qAbs(qGreen(c) - qBlue(c)) < 12 && qAbs(qRed(c) - qBlue(c)) < 12;
}

// Counts only pixels with alpha exactly 0; partly transparent ones are left out. Each comparison
// adds 0 or 1 to the total.
int Transparentes(const QImage& imagen) {
  int n = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) n += qAlpha(imagen.pixel(x, y)) == 0;
  return n;
}

TEST_F(Recursos, ElAvisoEsUnDibujoEnBlancoYNegroDe150por130ConTransparencia) {
  const Lectura l = Leer(recursos::Rutapuntero);
  ASSERT_FALSE(l.imagen.isNull());
  EXPECT_EQ(l.formato, "png");
  EXPECT_EQ(l.imagen.size(), QSize(150, 130));
  EXPECT_TRUE(l.imagen.hasAlphaChannel());
  const QImage imagen = l.imagen.convertToFormat(QImage::Format_ARGB32);
  for (QPoint esquina : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 129), QPoint(149, 129)})
    EXPECT_EQ(qAlpha(imagen.pixel(esquina)), 0) << esquina.x() << "," << esquina.y();
  int tinta = 0, color = 0;
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 150; ++x) {
      const QRgb c = imagen.pixel(x, y);
      // Pixels less than about half opaque, such as soft edges, count neither as ink nor as
      // colour.
      if (qAlpha(c) < 128) continue;
      if (!Colorneutro(c)) ++color;
      if (qGray(c) < 60) ++tinta;
    }
  EXPECT_EQ(color, 0) << "a line drawing in black and white";
  EXPECT_GT(tinta, 1500) << "the drawing has its lines";
  // A third of the area is 6500 pixels, so at least 6501 must be fully transparent.
  EXPECT_GT(Transparentes(imagen), 150 * 130 / 3) << "the background shows through";
}

TEST_F(Recursos, ElDibujoDeAcercaDeEsUnJpegVerticalDe199por400) {
  const Lectura l = Leer(recursos::Rutaacercade);
  ASSERT_FALSE(l.imagen.isNull());
  EXPECT_EQ(l.formato, "jpeg");
  EXPECT_EQ(l.imagen.size(), QSize(199, 400));
  EXPECT_FALSE(l.imagen.hasAlphaChannel());
}

TEST_F(Recursos, CadaIndiceDeLaListaDeImagenesTieneSuIcono) {
  // The tree's shift, teacher and subject pictures and the viewer's menu
  // pictures (help 0, print 6, close 7) must all be in the list.
  EXPECT_GE(recursos::Cantidaddeimagenes(), 12);
  EXPECT_EQ(recursos::Imagenturno, 11);
  EXPECT_EQ(recursos::Imagenprofesor, 3);
  EXPECT_EQ(recursos::Imagenasignatura, 1);
  EXPECT_EQ(recursos::Imagenayuda, 0);
  EXPECT_EQ(recursos::Imagenimprimir, 6);
  EXPECT_EQ(recursos::Imagencerrar, 7);
  EXPECT_LT(static_cast<int>(recursos::Imagenacercade), recursos::Cantidaddeimagenes());

  // Holds the raw pixels of each picture; two indices with identical pixels would collapse into
  // one entry and leave the set smaller than the list.
  QSet<QByteArray> distintos;
  for (int i = 0; i < recursos::Cantidaddeimagenes(); ++i) {
    SCOPED_TRACE(i);
    const QString ruta = recursos::Rutaimagen(i);
    EXPECT_EQ(ruta, QString(":/iconos/%1.png").arg(i));
    const Lectura l = Leer(ruta);
    // A fatal check, as the pixel checks below need a decoded picture; it ends the whole test, so
    // later indices are not examined.
    ASSERT_FALSE(l.imagen.isNull());
    EXPECT_EQ(l.formato, "png");
    EXPECT_EQ(l.imagen.size(), QSize(16, 16));
    EXPECT_TRUE(l.imagen.hasAlphaChannel());
    const int transparentes = Transparentes(l.imagen.convertToFormat(QImage::Format_ARGB32));
    EXPECT_GT(transparentes, 0);
    // The bound is 192 of 256 pixels, so at least 65 must show something.
    EXPECT_LT(transparentes, 16 * 16 * 3 / 4) << "not an empty picture";
    const Lectura doble = Leer(QString(":/iconos/%1@2x.png").arg(i));
    EXPECT_EQ(doble.imagen.size(), QSize(32, 32));
    const QIcon icono = recursos::Icono(i);
    ASSERT_FALSE(icono.isNull());
    EXPECT_EQ(icono.pixmap(16, 16).size(), QSize(16, 16));
    // This constructor copies the bytes, so the converted temporary may go at the end of the
    // statement. In ARGB32 a row of 16 pixels takes 64 bytes with no padding, which makes the
    // picture 1024 contiguous bytes.
    distintos.insert(QByteArray(reinterpret_cast<const char*>(l.imagen.convertToFormat(QImage::Format_ARGB32).constBits()),
                                16 * 16 * 4));
  }
  EXPECT_EQ(distintos.size(), recursos::Cantidaddeimagenes()) << "every index has a picture of its own";
}

TEST_F(Recursos, UnIndiceFueraDeLaListaNoDaIcono) {
  // The count itself is the first invalid index, since valid ones run from 0 to the count minus 1.
  for (int i : {-1, recursos::Cantidaddeimagenes(), 1000}) {
    EXPECT_TRUE(recursos::Rutaimagen(i).isEmpty()) << i;
    EXPECT_TRUE(recursos::Icono(i).isNull()) << i;
  }
}

TEST_F(Recursos, BotonesYIconoDelPrograma) {
  for (const char* nombre : {"aplicar", "detener", "detener_inactivo"}) {
    SCOPED_TRACE(nombre);
    const Lectura l = Leer(QString(":/botones/%1.png").arg(nombre));
    EXPECT_EQ(l.formato, "png");
    EXPECT_EQ(l.imagen.size(), QSize(16, 16));
    EXPECT_TRUE(l.imagen.hasAlphaChannel());
    EXPECT_EQ(Leer(QString(":/botones/%1@2x.png").arg(nombre)).imagen.size(), QSize(32, 32));
  }
  // "Detener" has its own greyed picture for the disabled button.
  const QIcon detener = recursos::Iconodetener();
  // Both states are converted to one format so that the comparison below rests on the pixels and
  // not on how they are stored.
  const QImage activo = detener.pixmap(16, 16, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage inactivo = detener.pixmap(16, 16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_NE(activo, inactivo);
  // The same pixel is sampled in both states: coloured when enabled, grey when disabled. A redrawn
  // button must keep a coloured area at (8, 3).
  EXPECT_FALSE(Colorneutro(activo.pixel(8, 3)));
  EXPECT_TRUE(Colorneutro(inactivo.pixel(8, 3)));
  EXPECT_FALSE(recursos::Iconoaplicar().isNull());

  const QIcon programa = recursos::Iconodeprograma();
  for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
    EXPECT_EQ(Leer(QString(":/programa/tarvelo-%1.png").arg(lado)).imagen.size(), QSize(lado, lado)) << lado;
    // The file existing is not enough: the icon itself must also offer that size.
    EXPECT_TRUE(programa.availableSizes().contains(QSize(lado, lado))) << lado;
  }
}

// --- The help document ---------------------------------------------------

QString Ejecutar(const QString& programa, const QStringList& argumentos) {
  // Runs a tool and returns its standard output as UTF-8. A tool that cannot start, takes over 60
  // seconds, crashes or exits with a nonzero code records a failure and gives an empty string.
  // That failure does not stop the calling test, which goes on with the empty text.
  QProcess proceso;
  proceso.start(programa, argumentos);
  if (!proceso.waitForFinished(60000) || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
    ADD_FAILURE() << qPrintable(programa) << " falló: " << proceso.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(proceso.readAllStandardOutput());
}

// Giving the same number as first and last page limits the extraction to that page; the final "-"
// sends the text to standard output.
QString Textodepagina(int pagina) {
  const QString n = QString::number(pagina);
  return Ejecutar("pdftotext", {"-f", n, "-l", n, "-enc", "UTF-8", TARVELO_AYUDA_PDF, "-"});
}

TEST(Ayuda, ElDocumentoEstaJuntoAlProgramaEnA4) {
  const QFileInfo archivo(QString::fromUtf8(TARVELO_AYUDA_PDF));
  ASSERT_TRUE(archivo.exists());
  // The built document must carry the very file name the resources declare for it.
  EXPECT_EQ(archivo.fileName(), QString::fromUtf8(recursos::Archivodeayuda));
  const QString info = Ejecutar("pdfinfo", {TARVELO_AYUDA_PDF});
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Ayuda de Tarvelo"))) << info.toStdString();
  EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
  const auto paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(paginas.hasMatch());
  EXPECT_GE(paginas.captured(1).toInt(), 10);
}

TEST(Ayuda, ElIndiceLlevaACadaCapitulo) {
  const QString indice = Textodepagina(2);
  ASSERT_TRUE(indice.contains(QString::fromUtf8("Índice")));
  // Entries read "4.3 La grilla de horas disponibles" then, further on, the
  // page numbers in the same order.
  QStringList titulos;
  // Titles and page numbers are collected separately and paired by position, so the n-th number
  // belongs to the n-th title.
  QList<int> numeros;
  for (const QString& linea : indice.split('\n')) {
    const QString l = linea.trimmed();
    // The digits after the dot are optional, so chapters ("4. ...") and sections ("4.3 ...") both
    // match. Lines holding only digits are taken as page numbers; anything else is skipped.
    if (QRegularExpression("^\\d+\\.(\\d+)? \\S").match(l).hasMatch())
      titulos << l;
    else if (QRegularExpression("^\\d+$").match(l).hasMatch())
      numeros << l.toInt();
  }
  ASSERT_GE(titulos.size(), 12);
  // Fatal because the loop below indexes both lists with the same i.
  ASSERT_EQ(titulos.size(), numeros.size());
  int anterior = 0;
  for (int i = 0; i < titulos.size(); ++i) {
    SCOPED_TRACE(titulos[i].toStdString());
    // Equal numbers are allowed, since several sections may start on one page.
    EXPECT_GE(numeros[i], anterior);
    anterior = numeros[i];
    // The number listed is used directly as the position in the file, so page numbering must count
    // from the document's first page. The whole entry, number included, must appear there on one
    // line.
    EXPECT_TRUE(Textodepagina(numeros[i]).contains(titulos[i]));
  }
}

TEST(Ayuda, ExplicaLoQueLaSecretariaNecesita) {
  // Collapsing line breaks and runs of blanks into single spaces lets a phrase split across two
  // lines still be found.
  const QString texto = Ejecutar("pdftotext", {"-enc", "UTF-8", TARVELO_AYUDA_PDF, "-"}).simplified();
  for (const char* tema : {"Nuevo profesor", "Nueva asignatura", "Ingresar horas disponibles", "Indiferente",
                           "Deseable", "Imperativa", "Máx.diaria", "Generar", "Tarvelo imposible", "Consultar",
                           "Imprimir", "Ficha en blanco", "Guardar tarvelo de...", "Resumen de datos",
                           "Guardar como...", "Abrir...", "Nuevo", "~/.local/share/Quindeval/Tarvelo/",
                           // where the guide itself lies once installed
                           "share/tarvelo"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(tema))) << tema;
}

}  // namespace
