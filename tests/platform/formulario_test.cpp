/*
 * Checks how a Formulario closes, modally or not, and how it finds components by name. In a modal
 * run Close only notes the result; the OnClose hook runs after the handler has returned and can
 * keep the window by answering ninguna. Outside a modal run Close consults the hook before it
 * returns. ShowModal blocks, so the tests queue their steps as zero timers before calling it.
 */
#include "platform/formulario.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/dialogosguionados.h"
#include "store/errores.h"

namespace plataforma {
namespace {

TEST(Formulario, CloseDentroDelBucleModalSoloAnotaElResultado) {
  Formulario f;
  int cierres = 0;
  f.OnClose = [&](Accion&) { ++cierres; };
  bool visible = false;
  int resultado = -1;
  // Starts at -1 because the expected value is 0: with 0 here, a timer that never ran would go
  // unnoticed.
  int cierresentonces = -1;
  QTimer::singleShot(0, &f, [&] {
    f.Close();
    // Still inside the handler: the window is there and the hook has not run.
    visible = f.isVisible();
    resultado = f.ModalResult();
    cierresentonces = cierres;
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_TRUE(visible);
  EXPECT_EQ(resultado, mrCancel);
  EXPECT_EQ(cierresentonces, 0);
  EXPECT_EQ(cierres, 1);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.Modal());
}

// Escape leaves a form only through the button set for it, with that
// button's result; a form without one stays open, whatever has the focus.
TEST(Formulario, EscapePulsaSoloElBotonDeEscape) {
  for (bool conboton : {true, false}) {
    SCOPED_TRACE(conboton);
    Formulario f;
    // The field and the button are children of f but live on the stack, so they must be declared
    // after it: they are then destroyed first and leave its child list before f deletes its
    // children.
    QLineEdit campo(&f);
    QPushButton aceptar(QStringLiteral("Aceptar"), &f);
    QObject::connect(&aceptar, &QPushButton::clicked, &f, [&] { f.SetModalResult(mrOk); });
    if (conboton) f.Ponerbotondeescape(&aceptar);
    bool abierta = true;
    QTimer::singleShot(0, &f, [&] {
      for (QWidget* foco : {static_cast<QWidget*>(&campo), static_cast<QWidget*>(&aceptar)}) {
        foco->setFocus();
        QTest::keyClick(foco, Qt::Key_Escape);
        QCoreApplication::processEvents();
      }
      abierta = f.isVisible() && f.ModalResult() == mrNone;
      // With no escape button nothing else would end ShowModal, so the timer does it with
      // mrIgnore, a result no button here gives. With one, the result is already mrOk and must not
      // be overwritten.
      if (abierta) f.SetModalResult(mrIgnore);
    });
    EXPECT_EQ(f.ShowModal(), conboton ? mrOk : mrIgnore);
    EXPECT_EQ(abierta, !conboton);
  }
}

TEST(Formulario, ElGanchoPuedeRetenerLaVentanaModal) {
  Formulario f;
  int cierres = 0;
  f.OnClose = [&](Accion& a) {
    // The first call refuses the close and queues a new result; the second leaves the action alone
    // and the window closes. Hence two calls, and mrOk instead of the mrCancel of the refused
    // Close.
    if (++cierres == 1) {
      a = Accion::ninguna;
      EXPECT_TRUE(f.isVisible());
      QTimer::singleShot(0, &f, [&] { f.SetModalResult(mrOk); });
    }
  };
  QTimer::singleShot(0, &f, [&] { f.Close(); });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(cierres, 2);
}

TEST(Formulario, UnErrorDelGanchoSeMuestraYLaVentanaSigue) {
  Dialogosguionados dialogos;
  Formulario f;
  int cierres = 0;
  f.OnClose = [&](Accion&) {
    if (++cierres == 1) {
      // Queued before the throw, since nothing after it runs; without this second Close the window
      // would stay open and ShowModal would not return.
      QTimer::singleShot(0, &f, [&] { f.Close(); });
      throw tarvelo::Error{u"No"};
    }
  };
  QTimer::singleShot(0, &f, [&] { f.Close(); });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(cierres, 2);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"No.");
}

TEST(Formulario, NoModalElGanchoDecide) {
  Formulario f;
  // The hook captures this by reference, so changing it between the two Close calls changes the
  // answer.
  Accion decision = Accion::ninguna;
  int cierres = 0;
  f.OnClose = [&](Accion& a) {
    ++cierres;
    a = decision;
  };
  f.show();
  f.Close();
  EXPECT_TRUE(f.isVisible());
  decision = Accion::ocultar;
  f.Close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(cierres, 2);
}

TEST(Formulario, UnaVentanaVisibleNoSeMuestraModal) {
  Formulario f;
  f.show();
  EXPECT_THROW(f.ShowModal(), tarvelo::Error);
}

TEST(Formulario, PropietarioTituloYComponentesPorNombre) {
  Ventanaprincipal principal;
  Formulario hijo(&principal);
  EXPECT_EQ(hijo.Owner(), &principal);
  EXPECT_TRUE(hijo.isWindow());
  Ventanaprincipal otra(&principal);
  EXPECT_TRUE(otra.isWindow());
  hijo.SetCaption(QStringLiteral("Tarvelo 1.0 - Turno mañana"));
  EXPECT_EQ(hijo.Caption(), QStringLiteral("Tarvelo 1.0 - Turno mañana"));

  auto* panel = new QWidget(&hijo);
  // Placed inside a panel, so the search has to go deeper than the form's direct children.
  auto* edicion = new QLineEdit(panel);
  edicion->setObjectName(QStringLiteral("CheckBox54"));
  EXPECT_EQ(hijo.FindComponent(QStringLiteral("CheckBox54")), edicion);
  EXPECT_EQ(hijo.FindComponent<QLineEdit>(QStringLiteral("CheckBox54")), edicion);
  // A component with the right name but another type counts as not found.
  EXPECT_EQ(hijo.FindComponent<Formulario>(QStringLiteral("CheckBox54")), nullptr);
  EXPECT_EQ(hijo.FindComponent(QStringLiteral("CheckBox55")), nullptr);
  // The panel has no name, so comparing names alone would return it here; an empty name must find
  // nothing.
  EXPECT_EQ(hijo.FindComponent(QString()), nullptr);
}

}  // namespace
}  // namespace plataforma
