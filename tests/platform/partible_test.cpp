// Text a narrow box wraps everywhere: a long path in a notice shows its end.
#include "platform/partible.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTextDocument>
#include <QTextOption>

#include <gtest/gtest.h>

#include "platform/dialogosqt.h"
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

const QString kRutalarga = QStringLiteral("/home/secretaria/conjuntos/") + QString(60, u'h') + QStringLiteral(".tvl");
const QString kAvisolargo = QStringLiteral("No se pudo guardar el conjunto\n") + kRutalarga +
                            QStringLiteral("\nNo hay espacio suficiente en el disco.");

// What assistive technology reads of a label, and what a copy of its
// selection puts on the clipboard: the path as it is, never one broken
// after every character.
void Leidoycopiado(QLabel& etiqueta) {
  QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(&etiqueta);
  ASSERT_NE(accesible, nullptr);
  EXPECT_EQ(accesible->text(QAccessible::Name).toStdString(), kAvisolargo.toStdString());
  EXPECT_FALSE(accesible->text(QAccessible::Value).contains(kEspaciosinancho));
  // The path alone selected, as a mouse would, and copied.
  const qsizetype desde = etiqueta.text().indexOf(u'/');
  const qsizetype hasta = etiqueta.text().indexOf(u'\n', desde);
  etiqueta.setSelection(int(desde), int(hasta - desde));
  ASSERT_TRUE(etiqueta.hasSelectedText());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&etiqueta, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kRutalarga);
}

// A label of its own (the program's notice): the screen still wraps the path.
TEST(Partible, UnaEtiquetaPartibleSeLeeYSeCopiaSinLosEspacios) {
  QLabel etiqueta;
  etiqueta.setTextFormat(Qt::PlainText);
  etiqueta.setWordWrap(true);
  etiqueta.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  plataforma::Mostrarpartible(etiqueta, kAvisolargo);
  EXPECT_EQ(etiqueta.text(), Textopartible(kAvisolargo));
  EXPECT_TRUE(etiqueta.text().contains(kEspaciosinancho));
  Leidoycopiado(etiqueta);
  // Shown again: still one cleaner, and the new text read.
  plataforma::Mostrarpartible(etiqueta, kAvisolargo);
  EXPECT_EQ(etiqueta.findChildren<QObject*>(QStringLiteral("Limpiadordecopias")).size(), 1);
  // A copy of anything else keeps its zero-width spaces.
  etiqueta.setSelection(0, 0);
  QGuiApplication::clipboard()->setText(QStringLiteral("a") + kEspaciosinancho + QStringLiteral("b"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a") + kEspaciosinancho + QStringLiteral("b"));
}

// The message boxes of the dialog service: the same of the box's text.
TEST(Partible, LaCajaDeQtSeLeeYSeCopiaSinLosEspacios) {
  plataforma::Dialogosqt qt;
  bool vista = false;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(etiqueta, nullptr);
    vista = true;
    EXPECT_TRUE(etiqueta->text().contains(kEspaciosinancho));
    etiqueta->setTextInteractionFlags(etiqueta->textInteractionFlags() | Qt::TextSelectableByMouse |
                                      Qt::TextSelectableByKeyboard);
    Leidoycopiado(*etiqueta);
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(caja);
    ASSERT_NE(accesible, nullptr);
    // The box reads its text whole, as an alert, under its caption.
    EXPECT_EQ(accesible->text(QAccessible::Value), kAvisolargo);
    EXPECT_EQ(accesible->text(QAccessible::Name), QStringLiteral("Tarvelo"));
    EXPECT_EQ(accesible->role(), QAccessible::AlertMessage);
    EXPECT_FALSE(accesible->text(QAccessible::Description).contains(kEspaciosinancho));
    caja->buttons().first()->click();
  });
  qt.Mostrarmensaje(kAvisolargo.toStdU16String());
  EXPECT_TRUE(vista);
}

}  // namespace
