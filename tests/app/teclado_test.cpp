// The tree and the shift buttons as a user meets them who works by keyboard
// alone or with a screen reader: where the first key in the tree goes, where
// Tab finds the shift buttons, and that Delete acts on the node the tree
// shows highlighted, however it was chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "store/archivosdeturno.h"
#include "store/reconstruccion.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/support/carpetas.h"

namespace {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Respuesta;

// Two teachers in each shift.
class Teclado : public prueba::Conescuela {
 protected:
  void SetUp() override {
    Conescuela::SetUp();
    const char16_t* const nombres[3][2][2] = {{{u"Alfa", u"Ana"}, {u"Bravo", u"Blas"}},
                                              {{u"Delta", u"Dora"}, {u"Eco", u"Eva"}},
                                              {{u"Gama", u"Gil"}, {u"Hotel", u"Hugo"}}};
    for (int t = 0; t < 3; ++t)
      prueba::Escribirregistros(datos + tarvelo::Archivosdelturno(t + 1).profesores,
                                std::vector{prueba::Hacerprofesor(nombres[t][0][0], nombres[t][0][1], 1),
                                            prueba::Hacerprofesor(nombres[t][1][0], nombres[t][1][1], 2)});
    Abrir();
    conjunto = entorno.Raiz() + "/escuela.tvl";
  }
  std::int32_t Turno() { return prueba::Campos(*f).turno; }
  plataforma::Botonderadio* Boton(int turno) {
    return turno == 1 ? f->RadioButton1 : turno == 2 ? f->RadioButton2 : f->RadioButton3;
  }
  QWidget* Foco() { return QApplication::focusWidget(); }
  // A key as the user presses it: to the control that has the focus.
  void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    ASSERT_NE(Foco(), nullptr);
    QTest::keyClick(Foco(), tecla, modificadores);
  }
  QString Texto(QTreeWidgetItem* n) { return n ? n->text(0) : QString(); }
  // The set saved as on this shift and opened again: the tree has no node
  // chosen, and the shift stays.
  void Reabrirenturno(int turno) {
    QTest::mouseClick(Boton(turno), Qt::LeftButton);
    f->TreeView1->Vaciarcambio();
    ASSERT_EQ(Turno(), turno);
    dialogos.Elegirarchivo(conjunto);
    f->Guardarcomo1->trigger();
    dialogos.Elegirarchivo(conjunto);
    f->Abrir1->trigger();
    f->TreeView1->Vaciarcambio();
    ASSERT_EQ(prueba::Campos(*f).archivoconjunto, conjunto);
    ASSERT_EQ(Turno(), turno);
    ASSERT_EQ(f->TreeView1->Selected(), nullptr);
    dialogos.llamadas.clear();
  }
  // Whether a teacher is still stored in his shift's file.
  bool Guardado(int turno, std::u16string_view apellido) {
    const auto r = tarvelo::Leerregistros(datos);
    const auto& p = r[std::size_t(turno - 1)].profesores;
    return std::any_of(p.begin(), p.end(),
                       [&](const tarvelo::Profesor& x) { return tarvelo::Textodecampo(x.apellido) == apellido; });
  }
  bool Hay(const char* texto) {
    const std::vector<plataforma::Nodo*> nodos = f->TreeView1->Nodos();
    return std::any_of(nodos.begin(), nodos.end(),
                       [&](plataforma::Nodo* n) { return n->Text() == QString::fromUtf8(texto); });
  }
  // The row of the tree's accessible table that shows this node.
  int Fila(QAccessibleTableInterface* tabla, const char* texto) {
    for (int fila = 0; fila < tabla->rowCount(); ++fila)
      if (tabla->cellAt(fila, 0)->text(QAccessible::Name) == QString::fromUtf8(texto)) return fila;
    ADD_FAILURE() << texto;
    return -1;
  }

  std::string conjunto;
};

// --- The first key in the tree ---------------------------------------------

// Tab from the shift's button into a tree with no node chosen makes the
// shift's node current, choosing nothing: nothing switches and no page
// changes. Every key then moves from that node as in any tree, and a key
// that lands on a node of another shift switches to it, the user's choice.
TEST_F(Teclado, LaPrimeraTeclaEnElArbolParteDelNodoDelTurno) {
  const struct {
    int turno;  // the shift the set is reopened on
    std::vector<Qt::Key> teclas;
    const char* elegido;  // "" none
    int turnodespues;
  } casos[] = {
      {2, {Qt::Key_End}, "3 - Turno noche", 3},
      {2, {Qt::Key_Down}, "3 - Turno noche", 3},
      {2, {Qt::Key_PageDown}, "3 - Turno noche", 3},
      {2, {Qt::Key_Right}, "", 2},
      {2, {Qt::Key_Right, Qt::Key_Down}, "Delta, Dora", 2},
      {2, {Qt::Key_Up}, "1 - Turno mañana", 1},
      {3, {Qt::Key_End}, "", 3},
      {3, {Qt::Key_Down}, "", 3},
      {3, {Qt::Key_Right}, "", 3},
      {3, {Qt::Key_Right, Qt::Key_Down}, "Gama, Gil", 3},
      {3, {Qt::Key_Right, Qt::Key_End}, "Hotel, Hugo", 3},
      {3, {Qt::Key_Up}, "2 - Turno tarde", 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "turno " << c.turno << ", caso " << &c - casos);
    ASSERT_NO_FATAL_FAILURE(Reabrirenturno(c.turno));
    const QString nodo = QString::fromStdU16String(tarvelo::Nodosdeturnos()[std::size_t(c.turno - 1)].texto);
    const int pagina = f->PageControl1->currentIndex();
    Boton(c.turno)->setFocus();
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(Foco(), f->TreeView1);
    EXPECT_EQ(Texto(f->TreeView1->currentItem()), nodo);
    EXPECT_EQ(f->TreeView1->Selected(), nullptr);
    EXPECT_FALSE(f->TreeView1->Cambiopendiente());
    EXPECT_EQ(Turno(), c.turno);
    for (Qt::Key tecla : c.teclas) Pulsar(tecla);
    f->TreeView1->Vaciarcambio();
    EXPECT_EQ(Texto(f->TreeView1->Selected()), QString::fromUtf8(c.elegido));
    EXPECT_EQ(Turno(), c.turnodespues);
    EXPECT_TRUE(Boton(c.turnodespues)->isChecked());
    if (!*c.elegido) {
      EXPECT_EQ(Texto(f->TreeView1->currentItem()), nodo);
      EXPECT_EQ(f->PageControl1->currentIndex(), pagina);
    }
    EXPECT_TRUE(dialogos.llamadas.empty());
  }
}

// --- Tab and the shift buttons ----------------------------------------------

// After every switch, whoever made it, Shift+Tab from the tree and Tab from
// the control before the buttons reach the button that is on, and the arrow
// keys switch from there. The focus was last on the button that was on
// before, which Qt would keep as the group's only Tab stop.
TEST_F(Teclado, TabLlegaAlBotonEncendido) {
  const auto accion = [&](int turno, const QString& nombre) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(Boton(turno));
    ASSERT_TRUE(i && i->actionInterface());
    i->actionInterface()->doAction(nombre);
  };
  const auto clic = [&](const char* texto) {
    f->TreeView1->expandAll();
    QTest::mouseClick(f->TreeView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      f->TreeView1->visualItemRect(Nodo(texto)).center());
  };
  const struct {
    const char* que;
    int desde;
    std::function<void()> cambiar;
    int turno;  // the shift it switches to
  } maneras[] = {
      {"un clic en el árbol", 3, [&] { clic("1 - Turno mañana"); }, 1},
      {"la selección del árbol", 1, [&] { Elegir("Gama, Gil"); }, 3},
      {"la acción de alternar", 1, [&] { accion(2, QAccessibleActionInterface::toggleAction()); }, 2},
      {"la acción de pulsar", 3, [&] { accion(1, QAccessibleActionInterface::pressAction()); }, 1},
      {"el programa", 1, [&] { f->Seleccionarturno(2); }, 3},
      {"el ratón", 2, [&] { QTest::mouseClick(Boton(1), Qt::LeftButton); }, 1},
      {"una flecha",
       1,
       [&] {
         Boton(1)->setFocus();
         Pulsar(Qt::Key_Right);
       },
       2},
  };
  for (const auto& m : maneras) {
    SCOPED_TRACE(m.que);
    QTest::mouseClick(Boton(m.desde), Qt::LeftButton);
    f->TreeView1->Vaciarcambio();
    ASSERT_EQ(Turno(), m.desde);
    Boton(m.desde)->setFocus();
    f->TreeView1->setFocus();
    m.cambiar();
    // A press through the accessibility bus animates the click first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Turno() == m.turno; }));
    ASSERT_EQ(Turno(), m.turno);
    f->TreeView1->Vaciarcambio();
    ASSERT_TRUE(Boton(m.turno)->isChecked());

    f->TreeView1->setFocus();
    Pulsar(Qt::Key_Backtab);
    EXPECT_EQ(Foco(), Boton(m.turno));
    Pulsar(Qt::Key_Backtab);
    EXPECT_EQ(Foco(), f->SpeedButton2);
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(Foco(), Boton(m.turno));
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(Foco(), f->TreeView1);
    // The arrow keys switch from the button reached.
    Pulsar(Qt::Key_Backtab);
    ASSERT_EQ(Foco(), Boton(m.turno));
    const int siguiente = m.turno == 3 ? 2 : m.turno + 1;
    Pulsar(m.turno == 3 ? Qt::Key_Left : Qt::Key_Right);
    EXPECT_EQ(Turno(), siguiente);
    EXPECT_TRUE(Boton(siguiente)->isChecked());
    EXPECT_EQ(Foco(), Boton(siguiente));
    f->TreeView1->Vaciarcambio();
  }
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// --- Delete acts on what the tree shows selected ----------------------------

// A set just opened has no node chosen, and Tab into the tree only makes
// the shift's node current: the delete command finds nothing chosen, says so,
// and deletes nothing, from the key, the menu and the speed button alike.
TEST_F(Teclado, SinElegidoNadaSeBorra) {
  const struct {
    const char* que;
    bool tab;  // Tab from the shift's button brings the keys to the tree first
  } maneras[] = {{"reabierto", false}, {"reabierto y Tab al árbol", true}};
  const struct {
    const char* que;
    std::function<void()> borrar;
  } comandos[] = {
      {"Supr", [&] { Pulsar(Qt::Key_Delete); }},
      {"Eliminar", [&] { f->Borrar1->trigger(); }},
      {"el botón", [&] { QTest::mouseClick(f->SpeedButton2, Qt::LeftButton); }},
  };
  for (const auto& m : maneras)
    for (const auto& c : comandos) {
      SCOPED_TRACE(testing::Message() << m.que << ", " << c.que);
      ASSERT_NO_FATAL_FAILURE(Reabrirenturno(1));
      const auto reabierto = prueba::Instantanea(datos);
      if (m.tab) {
        Boton(1)->setFocus();
        Pulsar(Qt::Key_Tab);
        ASSERT_EQ(Foco(), f->TreeView1);
        EXPECT_EQ(Texto(f->TreeView1->currentItem()), QStringLiteral("1 - Turno mañana"));
      } else {
        f->TreeView1->setFocus();
      }
      ASSERT_EQ(f->TreeView1->Selected(), nullptr);
      dialogos.Responder(Respuesta::si);  // were anything asked
      c.borrar();
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      prueba::Escuadro(dialogos.llamadas[0], nullptr, u"Seleccione el ítem que desea borrar", u"Borrar",
                       Botones::aceptar, Icono::informacion);
      dialogos.respuestas.clear();
      EXPECT_EQ(prueba::Instantanea(datos), reabierto);
    }
  EXPECT_TRUE(Hay("Alfa, Ana"));
  EXPECT_TRUE(Hay("Bravo, Blas"));
}

// A teacher of another shift selected through the tree's accessible table
// (as an assistive tool selects a row) or its cell's toggle, while a teacher
// of Mañana is current: the window follows, as after a click, and Delete
// deletes the teacher highlighted, also before the change event has run.
TEST_F(Teclado, LaSeleccionAccesibleEsLaQueSeBorra) {
  f->TreeView1->expandAll();
  QAccessibleTableInterface* tabla = QAccessible::queryAccessibleInterface(f->TreeView1)->tableInterface();
  ASSERT_NE(tabla, nullptr);
  const struct {
    const char* que;
    const char* nodo;
    int turno;
    bool toggle;  // the cell's action instead of the table's row selection
    bool esperar;  // the change event run before Delete
  } casos[] = {
      {"la fila", "Gama, Gil", 3, false, true},
      {"la fila, sin esperar", "Hotel, Hugo", 3, false, false},
      {"la celda", "Delta, Dora", 2, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_TRUE(Hay("Alfa, Ana"));
    Elegir("Alfa, Ana");
    ASSERT_EQ(Turno(), 1);
    const int fila = Fila(tabla, c.nodo);
    if (c.toggle)
      tabla->cellAt(fila, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    else
      ASSERT_TRUE(tabla->selectRow(fila));
    EXPECT_EQ(Texto(f->TreeView1->Selected()), QString::fromUtf8(c.nodo));
    if (c.esperar) {
      f->TreeView1->Vaciarcambio();
      EXPECT_EQ(Turno(), c.turno);
      EXPECT_TRUE(Boton(c.turno)->isChecked());
      EXPECT_EQ(f->Edit6->Text() + QStringLiteral(", ") + f->Edit7->Text(), QString::fromUtf8(c.nodo));
      EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
    }
    dialogos.llamadas.clear();
    dialogos.Responder(Respuesta::si);
    f->TreeView1->setFocus();
    Pulsar(Qt::Key_Delete);
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Borrar");
    const std::u16string apellido = QString::fromUtf8(c.nodo).section(QStringLiteral(","), 0, 0).toStdU16String();
    EXPECT_FALSE(Guardado(c.turno, apellido));
    EXPECT_TRUE(Guardado(1, u"Alfa"));
    EXPECT_EQ(Turno(), c.turno);
    EXPECT_FALSE(Hay(c.nodo));
    EXPECT_TRUE(Hay("Alfa, Ana"));
  }
}

// --- The pages show what the tree shows chosen ------------------------------

// Pérez > Lengua chosen, then every way a user has of taking a highlight
// off: by the keyboard, the mouse and the actions a screen reader offers.
// The subject stays chosen and the pages show it; Delete asks about it
// (Escape leaves the question, nothing goes), and an edit on its page is
// applied to it, never refused as a subject without its teacher.
class Eleccion : public prueba::Escuela {
 protected:
  QString Texto(QTreeWidgetItem* n) { return n ? n->text(0) : QString(); }
  void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
  }
  QPoint Centro(const char* texto) { return f->TreeView1->visualItemRect(Nodo(texto)).center(); }
  QPoint Vacio() { return QPoint(20, f->TreeView1->viewport()->height() - 5); }
  int Fila(QAccessibleTableInterface* tabla, const char* texto) {
    for (int fila = 0; fila < tabla->rowCount(); ++fila)
      if (tabla->cellAt(fila, 0)->text(QAccessible::Name) == QString::fromUtf8(texto)) return fila;
    ADD_FAILURE() << texto;
    return -1;
  }
};

TEST_F(Eleccion, LasPaginasMuestranSiempreElNodoElegido) {
  const char* const kLengua = "Lengua 3º \"A\"";
  plataforma::Arbol* arbol = f->TreeView1;
  arbol->expandAll();
  ASSERT_FALSE(arbol->indexAt(Vacio()).isValid());
  QAccessibleTableInterface* tabla = QAccessible::queryAccessibleInterface(arbol)->tableInterface();
  ASSERT_NE(tabla, nullptr);
  const struct {
    const char* que;
    std::function<void()> quitar;
  } maneras[] = {
      {"Ctrl+Espacio", [&] { QTest::keyClick(arbol, Qt::Key_Space, Qt::ControlModifier); }},
      {"Ctrl+clic", [&] { QTest::mouseClick(arbol->viewport(), Qt::LeftButton, Qt::ControlModifier, Centro(kLengua)); }},
      {"clic en el vacío", [&] { QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, Vacio()); }},
      {"arrastre al vacío",
       [&] {
         QTest::mousePress(arbol->viewport(), Qt::LeftButton, {}, Centro(kLengua));
         QMouseEvent mover(QEvent::MouseMove, QPointF(Vacio()), arbol->viewport()->mapToGlobal(QPointF(Vacio())),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(arbol->viewport(), &mover);
         QTest::mouseRelease(arbol->viewport(), Qt::LeftButton, {}, Vacio());
       }},
      {"fila accesible deseleccionada", [&] { tabla->unselectRow(Fila(tabla, kLengua)); }},
      {"columna accesible deseleccionada", [&] { tabla->unselectColumn(0); }},
      {"alternar la celda elegida",
       [&] {
         tabla->cellAt(Fila(tabla, kLengua), 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
       }},
  };
  for (const auto& m : maneras) {
    SCOPED_TRACE(m.que);
    Elegir(kLengua);
    arbol->setFocus();
    m.quitar();
    arbol->Vaciarcambio();
    EXPECT_EQ(Texto(arbol->Selected()), QString::fromUtf8(kLengua));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    EXPECT_EQ(f->Edit6->Text() + QStringLiteral(", ") + f->Edit7->Text(), QStringLiteral("Pérez, Ana"));
    EXPECT_EQ(f->Edit1->Text(), QStringLiteral("Lengua"));
    dialogos.llamadas.clear();
    dialogos.Pulsarescape();
    Pulsar(Qt::Key_Delete);
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Borrar asignatura");
    EXPECT_EQ(dialogos.llamadas[0].respuesta, Respuesta::ninguna);
    EXPECT_EQ(prueba::Fotografiar(datos), guardada);
  }
  // The user's way in the report: Ctrl+Space, the weekly hours changed,
  // "Aplicar" and "Sí": the subject he sees is the one changed.
  Elegir(kLengua);
  arbol->setFocus();
  Pulsar(Qt::Key_Space, Qt::ControlModifier);
  arbol->Vaciarcambio();
  f->Edit4->SetText(QStringLiteral("1"));
  dialogos.llamadas.clear();
  dialogos.Responder(Respuesta::si);
  QTest::mouseClick(f->BtnAplicar, Qt::LeftButton);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Asignaturas");  // the changed subject's question
  EXPECT_EQ(Asignaturas()[1].horassemanales, 1);
  EXPECT_EQ(tarvelo::Textodecampo(Asignaturas()[1].nombre), u"Lengua");
  EXPECT_EQ(Texto(arbol->Selected()), QString::fromUtf8(kLengua));
}

// Pérez > Lengua chosen and its shift's branch closed by a click on its
// expander: the shift is chosen and the pages show no teacher and no
// subject; Delete asks about the shift (Escape: nothing goes).
TEST_F(Eleccion, CerrarElTurnoDeUnaAsignaturaEligeElTurno) {
  plataforma::Arbol* arbol = f->TreeView1;
  arbol->expandAll();
  Elegir("Lengua 3º \"A\"");
  ASSERT_EQ(f->Edit1->Text(), QStringLiteral("Lengua"));
  plataforma::Nodo* manana = Nodo("1 - Turno mañana");
  const QRect fila = arbol->visualItemRect(manana);
  QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, QPoint(fila.left() - arbol->indentation() / 2, fila.center().y()));
  ASSERT_FALSE(manana->isExpanded());
  arbol->Vaciarcambio();
  EXPECT_EQ(arbol->Selected(), manana);
  for (plataforma::Edicion* e : {f->Edit6, f->Edit7, f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5})
    EXPECT_TRUE(e->Text().isEmpty()) << e->objectName().toStdString();
  dialogos.llamadas.clear();
  dialogos.Pulsarescape();
  arbol->setFocus();
  Pulsar(Qt::Key_Delete);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Eliminar los profesores del Turno");
  EXPECT_EQ(prueba::Fotografiar(datos), guardada);
}

}  // namespace
