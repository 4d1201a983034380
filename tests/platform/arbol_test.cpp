#include "platform/arbol.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <QLineEdit>
#include <QMouseEvent>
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

// The order nodes took when each was added on its own, as the tree once
// placed them: scanning back from the last sibling past every one the new
// text sorts before. Kept here as the measure of the tree's order.
struct Nodoesperado {
  QString texto;
  std::vector<Nodoesperado> hijos;
};

// Where the node went.
std::size_t Colocarcomoantes(std::vector<Nodoesperado>& hermanos, const QString& texto) {
  std::size_t i = hermanos.size();
  while (i > 0 && Arbol::Antes(texto, hermanos[i - 1].texto)) --i;
  hermanos.insert(hermanos.begin() + std::ptrdiff_t(i), Nodoesperado{texto, {}});
  return i;
}

void Aplanar(const std::vector<Nodoesperado>& hermanos, int nivel, std::vector<Lineadearbol>& lineas) {
  for (const Nodoesperado& n : hermanos) {
    lineas.push_back({nivel, n.texto.toStdU16String(), nivel});
    Aplanar(n.hijos, nivel + 1, lineas);
  }
}

// Names as a school's come, and as a hostile set's may: Spanish letters with
// and without accents, "ñ", both cases, blanks, commas and digits, many of
// them repeated, so that equal texts and texts equal but for accents or case
// meet among thousands of siblings.
QString Nombreazar(std::mt19937& azar) {
  static const QString letras = QString::fromUtf8("aáAÁbBcCdeéEÉiíÍnNñÑoóOÓuúüÚÜzZ ,-'0123456789ªº");
  std::uniform_int_distribution<int> largo(0, 7);
  std::uniform_int_distribution<int> letra(0, int(letras.size()) - 1);
  QString t;
  for (int k = largo(azar); k > 0; --k) t += letras.at(letra(azar));
  return t;
}

TEST(Arbol, MuchosHermanosQuedanEnElOrdenDeSiempre) {
  std::mt19937 azar(59);
  std::vector<QString> textos;
  for (int i = 0; i < 300; ++i) textos.push_back(Nombreazar(azar));
  std::uniform_int_distribution<std::size_t> repetido(0, textos.size() - 1);
  std::uniform_int_distribution<int> moneda(0, 3);
  // Lines in file order: three top nodes, the first with thousands of
  // children, each child with a few of its own, texts often repeated.
  std::vector<Lineadearbol> lineas;
  std::vector<Nodoesperado> esperado;
  for (int turno = 0; turno < 3; ++turno) {
    const QString rotulo = turno == 1 ? QStringLiteral("Ñ") : QStringLiteral("%1 - Turno").arg(3 - turno);
    lineas.push_back({0, rotulo.toStdU16String(), 0});
    Nodoesperado* arriba = &esperado[Colocarcomoantes(esperado, rotulo)];
    const int hijos = turno == 0 ? 3000 : 40;
    for (int i = 0; i < hijos; ++i) {
      const QString texto = moneda(azar) == 0 ? Nombreazar(azar) : textos[repetido(azar)];
      lineas.push_back({1, texto.toStdU16String(), 1});
      const std::size_t lugar = Colocarcomoantes(arriba->hijos, texto);
      for (int k = moneda(azar); k > 0; --k) {
        const QString nieto = textos[repetido(azar)];
        lineas.push_back({2, nieto.toStdU16String(), 2});
        Colocarcomoantes(arriba->hijos[lugar].hijos, nieto);
      }
    }
  }
  std::vector<Lineadearbol> orden;
  Aplanar(esperado, 0, orden);

  Arbol a;
  a.Cargarlineas(lineas);
  EXPECT_EQ(a.Lineas(), orden);
  // Added one by one, every node finds the same place.
  Arbol b;
  std::vector<Nodo*> ultimo;
  for (const Lineadearbol& l : lineas) {
    ultimo.resize(std::size_t(l.nivel));
    Nodo* n = b.AddChild(l.nivel ? ultimo.back() : nullptr, QString::fromStdU16String(l.texto));
    n->SetImageIndex(l.imagen);
    n->SetSelectedIndex(l.imagen);
    ultimo.push_back(n);
  }
  EXPECT_EQ(b.Lineas(), orden);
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
  // A node only current (as the resting node is, with nothing chosen) stays
  // so: nothing is highlighted that the user did not choose.
  a.clearSelection();
  a.Vaciarcambio();
  cambios = 0;
  b->SetText(QStringLiteral("A"));
  EXPECT_EQ(Textos(a), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
  EXPECT_EQ(a.currentItem(), b);
  EXPECT_EQ(a.Selected(), nullptr);
  a.Vaciarcambio();
  EXPECT_EQ(cambios, 0);
}

// A tree without a current node that gets the focus (by Tab, by its window
// coming forward, by a click on an expander) chooses nothing: Qt makes its
// first node current, which must not reach the handler as the user's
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
    EXPECT_EQ(a.Selected(), nullptr) << razon;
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


// A window with an edit before the tree, so that Tab reaches the tree as a
// user's Tab does; the tree holds three shifts with their teachers, all
// collapsed.
class Enventana : public ::testing::Test {
 protected:
  void SetUp() override {
    a = new Arbol(&ventana);
    a->move(0, 40);
    a->resize(300, 300);
    a->Cargarlineas({{0, u"1 - Turno mañana"},
                     {1, u"Gil, Eva"},
                     {0, u"2 - Turno tarde"},
                     {1, u"Ruiz, Eva"},
                     {1, u"Vera, Luz"},
                     {0, u"3 - Turno noche"},
                     {1, u"Sosa, Ana"}});
    a->OnChange = [this](Nodo* n) { cambios.push_back(n); };
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  }
  Nodo* Nodo_(const char* texto) {
    for (Nodo* n : a->Nodos())
      if (n->Text() == QString::fromUtf8(texto)) return n;
    ADD_FAILURE() << texto;
    return nullptr;
  }
  QString Texto(QTreeWidgetItem* n) { return n ? n->text(0) : QString(); }
  // Back to a tree with nothing selected or current, nothing open, no event
  // pending or recorded, and the focus on the edit.
  void Reiniciar() {
    a->Restaurarseleccion(nullptr);
    a->collapseAll();
    cambios.clear();
    antes.setFocus();
  }
  QWidget ventana;
  QLineEdit antes{&ventana};
  Arbol* a = nullptr;
  std::vector<Nodo*> cambios;
};

// Tab into a tree with nothing chosen: the caller's node becomes current,
// not selected, so nothing is chosen yet; every key then moves from there as
// in any tree, and the node it lands on is the user's choice.
TEST_F(Enventana, LasTeclasPartenDelNodoDeReposo) {
  a->Nododereposo = [this] { return Nodo_("2 - Turno tarde"); };
  const struct {
    Qt::Key tecla;
    const char* elegido;  // nullptr: nothing chosen
    const char* corriente;
  } casos[] = {
      {Qt::Key_End, "3 - Turno noche", "3 - Turno noche"},
      {Qt::Key_Down, "3 - Turno noche", "3 - Turno noche"},
      {Qt::Key_Up, "1 - Turno mañana", "1 - Turno mañana"},
      {Qt::Key_PageDown, "3 - Turno noche", "3 - Turno noche"},
      {Qt::Key_Right, nullptr, "2 - Turno tarde"},  // opens the shift's node, chooses nothing
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.corriente);
    Reiniciar();
    QTest::keyClick(&antes, Qt::Key_Tab);
    ASSERT_TRUE(a->hasFocus());
    EXPECT_EQ(Texto(a->currentItem()), QStringLiteral("2 - Turno tarde"));
    EXPECT_EQ(a->Selected(), nullptr);
    EXPECT_FALSE(a->Cambiopendiente());
    QTest::keyClick(a, c.tecla);
    EXPECT_EQ(Texto(a->currentItem()), QString::fromUtf8(c.corriente));
    EXPECT_EQ(Texto(a->Selected()), c.elegido ? QString::fromUtf8(c.elegido) : QString());
    a->Vaciarcambio();
    if (c.elegido) {
      ASSERT_EQ(cambios.size(), 1u);
      EXPECT_EQ(cambios[0], a->Selected());
    } else {
      EXPECT_TRUE(cambios.empty());
    }
  }
  // Right opened the shift's node: Down goes to its first teacher.
  EXPECT_TRUE(Nodo_("2 - Turno tarde")->isExpanded());
  QTest::keyClick(a, Qt::Key_Down);
  EXPECT_EQ(Texto(a->Selected()), QStringLiteral("Ruiz, Eva"));

  // No node of the caller's: still nothing chosen.
  a->Nododereposo = [] { return nullptr; };
  Reiniciar();
  QTest::keyClick(&antes, Qt::Key_Tab);
  EXPECT_EQ(a->Selected(), nullptr);
  EXPECT_FALSE(a->Cambiopendiente());
  // A node chosen before keeps its place; the caller is not asked.
  a->SetSelected(Nodo_("Gil, Eva"));
  a->Vaciarcambio();
  a->Nododereposo = [this] { return Nodo_("3 - Turno noche"); };
  antes.setFocus();
  QTest::keyClick(&antes, Qt::Key_Tab);
  EXPECT_EQ(Texto(a->currentItem()), QStringLiteral("Gil, Eva"));
  EXPECT_EQ(Texto(a->Selected()), QStringLiteral("Gil, Eva"));
}

// Once chosen, a node stays chosen until the user chooses another, as in a
// tree that always has its choice: Ctrl+Space, Ctrl+click on it, a click or a
// drag that ends on the empty space below the nodes, and an assistive tool's
// unselect leave it highlighted and current, and no change event comes (the
// window's pages show it still). A Ctrl+click on another node chooses that
// one; only the program takes the choice away.
TEST_F(Enventana, ElElegidoSigueElegido) {
  const auto vacio = [&] { return QPoint(20, a->viewport()->height() - 5); };
  const auto centro = [&](const char* texto) { return a->visualItemRect(Nodo_(texto)).center(); };
  QAccessibleTableInterface* tabla = QAccessible::queryAccessibleInterface(a)->tableInterface();
  ASSERT_NE(tabla, nullptr);
  const int fila = 3;  // "Ruiz, Eva" among the rows on show
  const struct {
    const char* que;
    std::function<void()> quitar;
  } maneras[] = {
      {"Ctrl+Espacio", [&] { QTest::keyClick(a, Qt::Key_Space, Qt::ControlModifier); }},
      {"Ctrl+clic", [&] { QTest::mouseClick(a->viewport(), Qt::LeftButton, Qt::ControlModifier, centro("Ruiz, Eva")); }},
      {"clic en el vacío", [&] { QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, vacio()); }},
      {"clic derecho en el vacío", [&] { QTest::mouseClick(a->viewport(), Qt::RightButton, {}, vacio()); }},
      {"Ctrl+clic en el vacío", [&] { QTest::mouseClick(a->viewport(), Qt::LeftButton, Qt::ControlModifier, vacio()); }},
      {"doble clic en el vacío", [&] { QTest::mouseDClick(a->viewport(), Qt::LeftButton, {}, vacio()); }},
      {"arrastre al vacío",
       [&] {
         QTest::mousePress(a->viewport(), Qt::LeftButton, {}, centro("Ruiz, Eva"));
         QMouseEvent mover(QEvent::MouseMove, QPointF(vacio()), a->viewport()->mapToGlobal(QPointF(vacio())),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(a->viewport(), &mover);
         QTest::mouseRelease(a->viewport(), Qt::LeftButton, {}, vacio());
       }},
      {"fila accesible deseleccionada", [&] { tabla->unselectRow(fila); }},
      {"columna accesible deseleccionada", [&] { tabla->unselectColumn(0); }},
      {"alternar la celda elegida",
       [&] { tabla->cellAt(fila, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); }},
  };
  for (const auto& m : maneras) {
    SCOPED_TRACE(m.que);
    Reiniciar();
    a->expandAll();
    a->setFocus();
    a->SetSelected(Nodo_("Ruiz, Eva"));
    a->Vaciarcambio();
    cambios.clear();
    ASSERT_EQ(tabla->cellAt(fila, 0)->text(QAccessible::Name), QStringLiteral("Ruiz, Eva"));
    m.quitar();
    EXPECT_EQ(Texto(a->Selected()), QStringLiteral("Ruiz, Eva"));
    EXPECT_EQ(Texto(a->currentItem()), QStringLiteral("Ruiz, Eva"));
    EXPECT_FALSE(a->Cambiopendiente());
    a->Vaciarcambio();
    EXPECT_TRUE(cambios.empty());
  }
  // Ctrl+click on another node is a choice like any other.
  QTest::mouseClick(a->viewport(), Qt::LeftButton, Qt::ControlModifier, centro("Vera, Luz"));
  EXPECT_EQ(Texto(a->Selected()), QStringLiteral("Vera, Luz"));
  a->Vaciarcambio();
  EXPECT_EQ(cambios, std::vector<Nodo*>{Nodo_("Vera, Luz")});
  // A tree with nothing chosen yet: a click on the empty space chooses nothing.
  Reiniciar();
  QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, vacio());
  EXPECT_EQ(a->Selected(), nullptr);
  // The program still takes the choice away.
  a->SetSelected(Nodo_("Gil, Eva"));
  a->Vaciarcambio();
  cambios.clear();
  a->SetSelected(nullptr);
  EXPECT_EQ(a->Selected(), nullptr);
  a->Vaciarcambio();
  EXPECT_EQ(cambios, std::vector<Nodo*>{nullptr});
}

// A row selected through the tree's accessible table (as an assistive tool
// selects it) is chosen as a click chooses: highlighted, reported by the
// change event, and where the keys go on from.
TEST_F(Enventana, UnaSeleccionAccesibleEsUnaEleccion) {
  a->expandAll();
  a->SetSelected(Nodo_("Gil, Eva"));
  a->Vaciarcambio();
  cambios.clear();
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(a);
  ASSERT_TRUE(i && i->tableInterface());
  // Rows as the table counts them: the rows on show, from the top.
  const int fila = 6;
  ASSERT_EQ(i->tableInterface()->cellAt(fila, 0)->text(QAccessible::Name), QStringLiteral("Sosa, Ana"));
  ASSERT_TRUE(i->tableInterface()->selectRow(fila));
  EXPECT_EQ(Texto(a->Selected()), QStringLiteral("Sosa, Ana"));
  EXPECT_EQ(Texto(a->currentItem()), QStringLiteral("Sosa, Ana"));
  a->Vaciarcambio();
  ASSERT_FALSE(cambios.empty());
  EXPECT_EQ(Texto(cambios.back()), QStringLiteral("Sosa, Ana"));
  a->setFocus();
  QTest::keyClick(a, Qt::Key_Up);
  EXPECT_EQ(Texto(a->Selected()), QStringLiteral("3 - Turno noche"));
  // A cell's toggle selects that cell's node, a child's too (whose place
  // among its siblings is not its row on screen).
  for (int f : {4, 1, 6, 2}) {
    QAccessibleInterface* celda = i->tableInterface()->cellAt(f, 0);
    ASSERT_TRUE(celda && celda->actionInterface());
    cambios.clear();
    celda->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Texto(a->Selected()), celda->text(QAccessible::Name));
    EXPECT_EQ(Texto(a->currentItem()), celda->text(QAccessible::Name));
    a->Vaciarcambio();
    ASSERT_FALSE(cambios.empty());
    EXPECT_EQ(Texto(cambios.back()), celda->text(QAccessible::Name));
  }
}

// A branch closed over the chosen node: the choice goes to the node closed,
// as in any desktop tree, so that nothing hidden stays chosen for a command
// to act on; the change reaches the window as the user's. The chosen node
// may lie deeper than a child: a subject under its teacher under its shift.
TEST_F(Enventana, CerrarLaRamaDelElegidoEligeLaRama) {
  a->Cargarlineas({{0, u"1 - Turno mañana"},
                   {1, u"Gil, Eva"},
                   {2, u"Biología 1º \"A\""},
                   {0, u"2 - Turno tarde"},
                   {1, u"Ruiz, Eva"},
                   {1, u"Vera, Luz"},
                   {2, u"Arte 2º \"B\""}});
  const struct {
    const char* elegido;
    const char* rama;     // the branch closed by a click on its expander
    const char* despues;  // the choice afterwards
  } casos[] = {
      {"Vera, Luz", "2 - Turno tarde", "2 - Turno tarde"},
      {"Arte 2º \"B\"", "2 - Turno tarde", "2 - Turno tarde"},
      {"Biología 1º \"A\"", "1 - Turno mañana", "1 - Turno mañana"},
      {"Biología 1º \"A\"", "Gil, Eva", "Gil, Eva"},
      // A branch the chosen node is not in leaves the choice alone.
      {"Arte 2º \"B\"", "1 - Turno mañana", "Arte 2º \"B\""},
      {"Ruiz, Eva", "Vera, Luz", "Ruiz, Eva"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.elegido << " / " << c.rama);
    a->expandAll();
    a->SetSelected(Nodo_(c.elegido));
    a->Vaciarcambio();
    cambios.clear();
    Nodo* rama = Nodo_(c.rama);
    const QRect fila = a->visualItemRect(rama);
    QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, QPoint(fila.left() - a->indentation() / 2, fila.center().y()));
    ASSERT_FALSE(rama->isExpanded());
    EXPECT_EQ(Texto(a->Selected()), QString::fromUtf8(c.despues));
    a->Vaciarcambio();
    if (std::string(c.despues) == c.elegido) {
      EXPECT_TRUE(cambios.empty());
    } else {
      ASSERT_EQ(cambios.size(), 1u);
      EXPECT_EQ(Texto(cambios[0]), QString::fromUtf8(c.despues));
    }
  }
  // Closed by the program alike.
  a->expandAll();
  a->SetSelected(Nodo_("Arte 2º \"B\""));
  a->collapseItem(Nodo_("2 - Turno tarde"));
  EXPECT_EQ(Texto(a->Selected()), QStringLiteral("2 - Turno tarde"));
}

}  // namespace
}  // namespace plataforma
