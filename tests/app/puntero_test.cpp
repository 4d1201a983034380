// The notice dialog: its fixed design, line breaks, long texts, how it
// closes, and the program's dialog service showing notices with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/TFPuntero.h"

namespace {

TEST(Textodeaviso, SaltosDeLinea) {
  const std::pair<const char16_t*, const char16_t*> casos[] = {
      {u"uno\r\ndos", u"uno\ndos"},         {u"uno\ndos", u"uno\ndos"},
      {u"uno\r\n\r\ndos", u"uno\n\ndos"},   {u"uno\n\ndos", u"uno\n\ndos"},
      {u"uno\rdos", u"uno\ndos"},           {u"fin\r\n", u"fin\n"},
      {u"", u""},                           {u"sin saltos", u"sin saltos"}};
  for (auto [texto, esperado] : casos) EXPECT_EQ(Textodeaviso(texto), esperado);
}

class Puntero : public ::testing::Test {
 protected:
  QWidget dueno;
  TFPuntero aviso{&dueno};
  int Alto(const std::u16string& texto) {
    aviso.Ponermensaje(texto);
    return aviso.Label1->heightForWidth(aviso.Label1->width());
  }
};

TEST_F(Puntero, DisenoFijo) {
  EXPECT_EQ(aviso.minimumSize(), QSize(428, 169));
  EXPECT_EQ(aviso.maximumSize(), QSize(428, 169));
  EXPECT_EQ(aviso.Owner(), &dueno);
  EXPECT_EQ(aviso.Image1->geometry(), QRect(8, 0, 150, 130));
  EXPECT_EQ(aviso.Image1->pixmap().size(), QSize(150, 130));
  EXPECT_TRUE(aviso.Image1->pixmap().hasAlphaChannel());
  EXPECT_EQ(aviso.Label1->geometry(), QRect(164, 8, 248, 105));
  EXPECT_TRUE(aviso.Label1->wordWrap());
  EXPECT_EQ(aviso.Button1->text(), QStringLiteral("Aceptar"));
  EXPECT_EQ(aviso.Button1->geometry(), QRect(337, 132, 75, 25));
  EXPECT_FALSE(aviso.Button1->isDefault());
}

TEST_F(Puntero, CadaSaltoEmpiezaUnaLinea) {
  int una = Alto(u"uno dos");
  EXPECT_EQ(Alto(u"uno\r\ndos"), Alto(u"uno\ndos"));
  EXPECT_GT(Alto(u"uno\r\ndos"), una);
  // The label keeps the text set last: the two texts are set one after the
  // other, not as the arguments of one call, whose order is the compiler's.
  const int unsalto = Alto(u"uno\r\ndos");
  EXPECT_GT(Alto(u"uno\r\n\r\ndos"), unsalto);  // an empty line between
  EXPECT_EQ(aviso.Label1->text(), QStringLiteral("uno\n\ndos"));
}

TEST_F(Puntero, UnTextoLargoNoAgrandaNada) {
  std::u16string largo;
  for (int i = 0; i < 60; ++i) largo += u"palabra ";
  aviso.Ponermensaje(largo);
  aviso.show();
  QApplication::processEvents();
  EXPECT_GT(aviso.Label1->heightForWidth(248), 105);  // it does not fit...
  EXPECT_EQ(aviso.Label1->size(), QSize(248, 105));   // ...and nothing grows
  EXPECT_EQ(aviso.size(), QSize(428, 169));
}

TEST_F(Puntero, UnTextoConMarcasSeMuestraTalCual) {
  aviso.Ponermensaje(u"<b>5 < 6</b>");
  EXPECT_EQ(aviso.Label1->textFormat(), Qt::PlainText);
  EXPECT_EQ(aviso.Label1->text(), QStringLiteral("<b>5 < 6</b>"));
}

// "Aceptar" by a click, by Enter and by Escape (the notice has nothing else
// to answer), and the close box: each closes the notice. The keys go where a
// user's go, to the control that has the focus in the notice.
TEST_F(Puntero, AceptarEnterEscapeYElBotonDeCierre) {
  const struct {
    const char* que;
    std::function<void()> cerrar;
    int resultado;
  } casos[] = {
      {"clic", [this] { aviso.Button1->click(); }, plataforma::mrOk},
      {"Enter", [this] { QTest::keyClick(aviso.focusWidget(), Qt::Key_Return); }, plataforma::mrOk},
      {"Escape", [this] { QTest::keyClick(aviso.focusWidget(), Qt::Key_Escape); }, plataforma::mrOk},
      {"cierre", [this] { aviso.close(); }, plataforma::mrCancel},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    bool abierto = true;
    QTimer::singleShot(0, &aviso, [&] {
      EXPECT_EQ(aviso.focusWidget(), aviso.Button1);
      if (aviso.focusWidget()) c.cerrar();
      QApplication::processEvents();
      abierto = aviso.ModalResult() == plataforma::mrNone;
      if (abierto) aviso.SetModalResult(plataforma::mrIgnore);
    });
    EXPECT_EQ(aviso.ShowModal(), c.resultado);
    EXPECT_FALSE(abierto);
    EXPECT_FALSE(aviso.isVisible());
  }
}

TEST(Dialogosdeprograma, ElAvisoEsElDialogoDelPuntero) {
  QWidget dueno;
  Dialogosdeprograma dialogos;
  QString titulo, texto;
  QWidget* propietario = nullptr;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = dynamic_cast<TFPuntero*>(w); p && p->isVisible()) {
        titulo = p->Caption();
        texto = p->Label1->text();
        propietario = p->Owner();
        p->Button1->click();
      }
  });
  dialogos.Aviso(&dueno, u"Tarvelo imposible", u"No es posible.\n\nPuede intentar.");
  EXPECT_EQ(titulo, QStringLiteral("Tarvelo imposible"));
  EXPECT_EQ(texto, QStringLiteral("No es posible.\n\nPuede intentar."));
  EXPECT_EQ(propietario, &dueno);
}

}  // namespace
