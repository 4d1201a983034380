#include "platform/arbol.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include "platform/listadeimagenes.h"

namespace plataforma {
namespace {

QStringList Textos(const Arbol& a) {
  QStringList t;
  for (Nodo* n : a.Nodos()) t << n->Text();
  return t;
}

TEST(Arbol, OrdenEspanol) {
  Arbol a;
  for (const char* t : {"Zapata", "Ñandú", "Oca", "Muñoz", "álvarez", "Nava", "Alonso",
                        "Mendez", "2º \"A\"", "10º \"A\""})
    a.AddChild(nullptr, QString::fromUtf8(t));
  const QStringList esperado = {QStringLiteral("10º \"A\""), QStringLiteral("2º \"A\""),
                                QStringLiteral("Alonso"),    QStringLiteral("álvarez"),
                                QStringLiteral("Mendez"),    QStringLiteral("Muñoz"),
                                QStringLiteral("Nava"),      QStringLiteral("Ñandú"),
                                QStringLiteral("Oca"),       QStringLiteral("Zapata")};
  EXPECT_EQ(Textos(a), esperado);
}

TEST(Arbol, IndiceAbsolutoYNiveles) {
  Arbol a;
  a.Cargarlineas({{0, u"1 - Turno mañana"},
                  {1, u"Peña, Íñigo"},
                  {2, u"Señales 3º \"B\""},
                  {2, u"Matemática 3º \"A\""},
                  {1, u"Núñez, Begoña"},
                  {0, u"2 - Turno tarde"}});
  ASSERT_EQ(a.Count(), 6);
  const QStringList esperado = {QStringLiteral("1 - Turno mañana"),
                                QStringLiteral("Núñez, Begoña"),
                                QStringLiteral("Peña, Íñigo"),
                                QStringLiteral("Matemática 3º \"A\""),
                                QStringLiteral("Señales 3º \"B\""),
                                QStringLiteral("2 - Turno tarde")};
  EXPECT_EQ(Textos(a), esperado);
  const int niveles[] = {0, 1, 1, 2, 2, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a.Item(i)->Level(), niveles[i]);
    EXPECT_EQ(a.Item(i)->AbsoluteIndex(), i);
  }
  EXPECT_EQ(a.Item(6), nullptr);
  EXPECT_EQ(a.Item(-1), nullptr);
  EXPECT_EQ(a.Item(3)->Parent(), a.Item(2));
  // A node added later goes to its sorted place.
  Nodo* nuevo = a.AddChild(a.Item(0), QStringLiteral("Ortiz, Ana"));
  EXPECT_EQ(nuevo->AbsoluteIndex(), 2);
}

TEST(Arbol, ImagenesDeLaLista) {
  Listadeimagenes lista;
  QPixmap rojo(16, 16);
  rojo.fill(Qt::red);
  lista.Add(rojo);
  Arbol a;
  a.SetImages(&lista);
  Nodo* n = a.AddChild(nullptr, QStringLiteral("A"));
  EXPECT_TRUE(n->icon(0).isNull());
  n->SetImageIndex(0);
  n->SetSelectedIndex(0);
  EXPECT_EQ(n->ImageIndex(), 0);
  EXPECT_EQ(n->SelectedIndex(), 0);
  EXPECT_FALSE(n->icon(0).isNull());
  n->SetImageIndex(11);  // outside the list: no picture
  n->SetSelectedIndex(11);
  EXPECT_EQ(n->ImageIndex(), 11);
  EXPECT_TRUE(n->icon(0).isNull());
}

TEST(Arbol, ElCambioLlegaUnaVezTrasVariasSeleccionesRapidas) {
  Arbol a;
  Nodo* n1 = a.AddChild(nullptr, QStringLiteral("A"));
  Nodo* n2 = a.AddChild(nullptr, QStringLiteral("B"));
  Nodo* n3 = a.AddChild(nullptr, QStringLiteral("C"));
  std::vector<Nodo*> cambios;
  a.OnChange = [&](Nodo* n) { cambios.push_back(n); };
  a.SetSelected(n1);
  a.SetSelected(n2);
  a.SetSelected(n3);
  EXPECT_TRUE(cambios.empty());
  EXPECT_TRUE(a.Cambiopendiente());
  a.Vaciarcambio();
  ASSERT_EQ(cambios.size(), 1u);
  EXPECT_EQ(cambios[0], n3);
  EXPECT_FALSE(a.Cambiopendiente());
  a.Vaciarcambio();
  EXPECT_EQ(cambios.size(), 1u);

  // Left to itself the event comes from the loop, once.
  a.SetSelected(n1);
  a.SetSelected(n2);
  QElapsedTimer reloj;
  reloj.start();
  while (cambios.size() < 2 && reloj.elapsed() < 5000) QTest::qWait(10);
  QTest::qWait(a.ChangeDelay * 2);
  ASSERT_EQ(cambios.size(), 2u);
  EXPECT_EQ(cambios[1], n2);
}

TEST(Arbol, CambiarElTextoReordenaSinCambiarLaSeleccion) {
  Arbol a;
  Nodo* b = a.AddChild(nullptr, QStringLiteral("B"));
  a.AddChild(nullptr, QStringLiteral("C"));
  a.SetSelected(b);
  a.Vaciarcambio();
  int cambios = 0;
  a.OnChange = [&](Nodo*) { ++cambios; };
  b->SetText(QStringLiteral("D"));
  EXPECT_EQ(Textos(a), QStringList({QStringLiteral("C"), QStringLiteral("D")}));
  EXPECT_EQ(a.Selected(), b);
  a.Vaciarcambio();
  EXPECT_EQ(cambios, 0);
}

// A tree without a current node that gets the focus (by Tab, by its window
// coming forward, by a click on an expander) chooses nothing: Qt would make
// its first node current, and that would reach the handler as the user's
// choice. A key that moves through the tree then chooses as always.
TEST(Arbol, RecibirElFocoNoEligeNingunNodo) {
  QWidget ventana;
  QLineEdit antes(&ventana);
  Arbol a(&ventana);
  a.move(0, 40);
  a.Cargarlineas({{0, u"1 - Turno mañana"}, {1, u"Gil, Eva"}, {0, u"2 - Turno tarde"}});
  a.expandAll();
  int cambios = 0;
  a.OnChange = [&](Nodo*) { ++cambios; };
  ventana.show();
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  for (Qt::FocusReason razon : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason,
                                Qt::MouseFocusReason}) {
    antes.setFocus();
    a.setFocus(razon);
    ASSERT_TRUE(a.hasFocus());
    EXPECT_EQ(a.currentItem(), nullptr) << razon;
    EXPECT_FALSE(a.Cambiopendiente()) << razon;
  }
  QTest::keyClick(&a, Qt::Key_Down);
  ASSERT_NE(a.Selected(), nullptr);
  a.Vaciarcambio();
  EXPECT_EQ(cambios, 1);
  // With a node current, the focus keeps it.
  antes.setFocus();
  Nodo* elegido = a.Selected();
  a.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(a.Selected(), elegido);
  EXPECT_FALSE(a.Cambiopendiente());
}

}  // namespace
}  // namespace plataforma
