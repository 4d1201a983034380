// Text a narrow box wraps everywhere: a long path in a notice shows its end.
#include "platform/partible.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QTextOption>

#include <gtest/gtest.h>

#include "platform/fuentes.h"

namespace {

using plataforma::kEspaciosinancho;
using plataforma::Textopartible;

QString Sinespacios(QString t) { return t.remove(kEspaciosinancho); }

TEST(Partible, SoloLasCorridasLargasSeParten) {
  const QString corta(plataforma::kLargopartible, u'a');
  const QString larga(plataforma::kLargopartible + 1, u'b');
  const struct {
    QString texto;
    int espacios;  // zero-width spaces put in
  } casos[] = {
      {QStringLiteral("No se pudo guardar el conjunto"), 0},
      {corta, 0},
      {corta + u' ' + corta, 0},
      {larga, int(larga.size()) - 1},
      {QStringLiteral("Archivo:\n") + larga + QStringLiteral("\nAcceso denegado."), int(larga.size()) - 1},
      {QString(), 0},
  };
  for (const auto& c : casos) {
    const QString r = Textopartible(c.texto);
    EXPECT_EQ(r.count(kEspaciosinancho), c.espacios) << c.texto.toStdString();
    EXPECT_EQ(Sinespacios(r), c.texto) << c.texto.toStdString();
  }
}

TEST(Partible, NuncaSeParteUnCaracter) {
  // A character outside the basic plane is two code units; an accent given
  // as a mark belongs to the letter before it.
  const QString clave = QString::fromUtf8("\xF0\x9F\x93\x81");  // U+1F4C1
  const QString acento = QStringLiteral("e\u0301");
  const QString texto = QString(20, u'x') + clave + acento + QString(10, u'y');
  const QString r = Textopartible(texto);
  EXPECT_TRUE(r.contains(clave));
  EXPECT_TRUE(r.contains(acento));
  EXPECT_EQ(Sinespacios(r), texto);
}

// The notice's label: a path of one long name fits its width once made
// breakable, and does not without it.
TEST(Partible, UnaRutaLargaCabeEnElAncho) {
  QLabel etiqueta;
  etiqueta.setFont(plataforma::Fuente(QStringLiteral("Tahoma"), 12));
  etiqueta.setWordWrap(true);
  etiqueta.setTextFormat(Qt::PlainText);
  const int ancho = 248;
  const QString ruta = QStringLiteral("/home/secretaria/") + QString(120, u'h') + QStringLiteral(".tvl");
  const auto ideal = [&](const QString& texto) {
    QTextDocument lineas;
    lineas.setDocumentMargin(0);
    lineas.setDefaultFont(etiqueta.font());
    QTextOption ajuste;
    ajuste.setWrapMode(QTextOption::WordWrap);
    lineas.setDefaultTextOption(ajuste);
    lineas.setPlainText(texto);
    lineas.setTextWidth(ancho);
    return lineas.idealWidth();
  };
  ASSERT_GT(ideal(ruta), ancho);  // what the box showed before: cut at its edge
  EXPECT_LE(ideal(Textopartible(ruta)), ancho);
}

}  // namespace
