#include "platform/botones.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <functional>

#include "platform/grupo.h"

namespace plataforma {
namespace {

// The group of three radio buttons has one Tab stop, the button that is on,
// however it was turned on; Tab from the control before the group reaches
// it, and Shift+Tab from the one after.
TEST(Botonderadio, LaParadaDeTabEsElBotonEncendido) {
  QWidget ventana;
  QLineEdit antes(&ventana);
  Grupo grupo(QStringLiteral("Turno"), &ventana);
  Botonderadio b1(QStringLiteral("Mañana"), &grupo), b2(QStringLiteral("Tarde"), &grupo),
      b3(QStringLiteral("Noche"), &grupo);
  QLineEdit despues(&ventana);
  b1.setChecked(true);
  ventana.show();
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  Botonderadio* botones[] = {&b1, &b2, &b3};
  const struct {
    const char* que;
    int encendido;  // 0 to 2
    std::function<void()> encender;
  } maneras[] = {
      {"código con las señales bloqueadas", 2,
       [&] {
         const QSignalBlocker bloqueo(b3);
         b3.setChecked(true);
       }},
      {"código", 1, [&] { b2.setChecked(true); }},
      {"un clic", 0, [&] { QTest::mouseClick(&b1, Qt::LeftButton); }},
      {"click()", 2, [&] { b3.click(); }},
      {"una flecha", 1,
       [&] {
         b3.setFocus();
         QTest::keyClick(&b3, Qt::Key_Left);
       }},
  };
  for (const auto& m : maneras) {
    SCOPED_TRACE(m.que);
    // The focus last on the button that was on: Qt keeps the stop there.
    for (Botonderadio* b : botones)
      if (b->isChecked()) b->setFocus();
    despues.setFocus();
    m.encender();
    ASSERT_TRUE(botones[m.encendido]->isChecked());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(bool(botones[i]->focusPolicy() & Qt::TabFocus), i == m.encendido) << i;
    antes.setFocus();
    QTest::keyClick(&antes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), botones[m.encendido]);
    despues.setFocus();
    QTest::keyClick(&despues, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), botones[m.encendido]);
  }
  // A button that is off getting the focus leaves the stop where it is.
  ASSERT_TRUE(b2.isChecked());
  b1.setFocus();
  antes.setFocus();
  QTest::keyClick(&antes, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &b2);
}

// The group reads as a group to a screen reader, named "Turno", and is the
// parent its buttons report; every other frame keeps the role Qt gives it
// (the group's class is known by its own name, which needs its meta-object:
// without one it would be any QFrame's).
TEST(Grupo, SoloElGrupoSeLeeComoGrupo) {
  QWidget ventana;
  Grupo grupo(QStringLiteral("Turno"), &ventana);
  Botonderadio boton(QStringLiteral("Mañana"), &grupo);
  QFrame marco(&ventana);
  marco.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  QLabel etiqueta(QStringLiteral("Profesor"), &ventana);
  ventana.show();
  EXPECT_STREQ(grupo.metaObject()->className(), "plataforma::Grupo");
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&grupo);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->role(), QAccessible::Grouping);
  EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Turno"));
  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(&boton);
  ASSERT_TRUE(b && b->parent());
  EXPECT_EQ(b->parent()->role(), QAccessible::Grouping);
  for (QWidget* otro : {static_cast<QWidget*>(&marco), static_cast<QWidget*>(&etiqueta)}) {
    QAccessibleInterface* o = QAccessible::queryAccessibleInterface(otro);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->role(), QAccessible::Grouping) << otro->metaObject()->className();
  }
}

}  // namespace
}  // namespace plataforma
