// Every control of the main window can be found by name through the
// accessibility bus: screen readers and keyboard tools name it in Spanish.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTreeView>

#include "app/TFEdit.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "platform/listadesplegable.h"
#include "tests/app/datos.h"

namespace {

// The name the accessibility bus gives a control. A list's name on the bus is
// its current item (its label comes by relation), so for a list it is the
// name the program gives it.
QString Nombreaccesible(QWidget* w) {
  if (qobject_cast<QComboBox*>(w)) return w->accessibleName();
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i ? i->text(QAccessible::Name) : QString();
}

using Accesible = prueba::Conventana;

TEST_F(Accesible, CadaControlTieneNombre) {
  int controles = 0;
  for (QWidget* w : f->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QTreeView*>(w);
    // Qt's own parts (the menu bar's overflow button) are not the program's.
    if (!control || w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_")))
      continue;
    ++controles;
    EXPECT_FALSE(Nombreaccesible(w).trimmed().isEmpty()) << w->objectName().toStdString();
  }
  EXPECT_GT(controles, 54 + 15 + 7);
}

TEST_F(Accesible, NombresDeLosCamposLosBotonesDeIconoYLasCasillas) {
  const std::pair<QWidget*, const char*> casos[] = {
      {f->Edit6, "Apellido"},
      {f->Edit7, "Nombre"},
      {f->Edit1, "Asignatura"},
      {f->Edit2, "Año"},
      {f->Edit3, "División"},
      {f->Edit4, "Horas Semanales"},
      {f->Edit5, "Máx.diaria"},
      {f->ComboBox1, "Contigüidad"},
      {f->SpeedButton3, "Nuevo profesor"},
      {f->SpeedButton1, "Nueva asignatura"},
      {f->SpeedButton2, "Elimina el item seleccionado"},
      {f->CheckBox(1), "Lunes 1ª"},
      {f->CheckBox(13), "Martes 4ª"},
      {f->CheckBox(54), "Sábado 9ª"},
      {f->SpeedButton(6), "Miércoles"},
      {f->SpeedButton(18), "9ª"},
  };
  for (auto [control, nombre] : casos)
    EXPECT_EQ(Nombreaccesible(control), QString::fromUtf8(nombre)) << nombre;
}

// The shift buttons belong to a group named "Turno", which a screen reader
// says with each of them (on the bus a group is a panel; a plain frame would
// be a window, whose name a screen reader does not say with its buttons).
TEST_F(Accesible, LosBotonesDeTurnoFormanElGrupoTurno) {
  for (QWidget* boton : {static_cast<QWidget*>(f->RadioButton1), static_cast<QWidget*>(f->RadioButton2),
                         static_cast<QWidget*>(f->RadioButton3)}) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(boton);
    ASSERT_TRUE(i && i->parent());
    EXPECT_EQ(i->role(), QAccessible::RadioButton);
    EXPECT_EQ(i->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(i->parent()->text(QAccessible::Name), QStringLiteral("Turno"));
  }
  // It is the only frame read as a group: the window's panels, bevels and
  // labels (frames all) are not.
  QStringList grupos;
  int marcos = 0;
  for (QFrame* w : f->findChildren<QFrame*>()) {
    ++marcos;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (i && i->role() == QAccessible::Grouping) grupos << i->text(QAccessible::Name);
  }
  EXPECT_GT(marcos, 10);
  EXPECT_EQ(grupos, QStringList{QStringLiteral("Turno")});
}

}  // namespace
