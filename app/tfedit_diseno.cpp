// The main window's design: the top bar with the tool buttons and the shift
// radio buttons, the tree and the pages divided by the splitter, the status
// bar, the set files' dialogs.
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/diseno.h"
#include "app/imagenes.h"
#include "platform/arbol.h"
#include "platform/barradeestado.h"
#include "platform/botones.h"
#include "platform/fuentes.h"
#include "platform/grupo.h"
#include "platform/listadeimagenes.h"
#include "platform/paginas.h"
#include "resources/recursos.h"
#include "sets/mensajes.h"
#include "store/indice.h"

namespace {

// The button is a child of padre, which deletes it, so callers keep a plain pointer. The 24-pixel
// icon in a fixed 36-pixel square leaves 6 pixels on each side.
plataforma::Botonrapido* Botondebarra(QWidget* padre, const char* nombre, int imagen,
                                      const QString& hint) {
  auto* b = new plataforma::Botonrapido(padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setIcon(recursos::Icono(imagen));
  b->setIconSize(QSize(24, 24));
  b->setFixedSize(36, 36);
  Ponerhint(b, hint);
  b->setAccessibleName(hint);  // an icon alone says nothing to a screen reader
  return b;
}

// Tag carries the shift number, 1 to 3 as in turno, so that code handed only the button can tell
// which shift it stands for.
plataforma::Botonderadio* Botondeturno(QWidget* padre, const char* nombre, const QString& texto,
                                       int turno) {
  auto* b = new plataforma::Botonderadio(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->Tag = turno;
  return b;
}

}  // namespace

// Order matters here: the image list comes before the tree that uses it, the controls before the
// layouts that place them, and the handlers last, since binding them reads the pointers set above.
void TFEdit::Crearcontroles() {
  setFont(plataforma::Fuente(QStringLiteral("Segoe UI"), 12));
  // Only the Window colour of a copied palette changes; child widgets with no palette of their own
  // inherit it.
  QPalette blanco = palette();
  blanco.setColor(QPalette::Window, Qt::white);
  setPalette(blanco);
  setWindowIcon(recursos::Iconodeprograma());

  ImageList1 = new plataforma::Listadeimagenes(this);
  ImageList1->setObjectName(QStringLiteral("ImageList1"));
  Cargarimagenesdelarbol(*ImageList1);

  Crearmenu();

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* columna = new QVBoxLayout(central);
  columna->setContentsMargins(0, 0, 0, 0);
  columna->setSpacing(0);
  Crearbarrasuperior(central);
  columna->addWidget(GroupBox1);

  Splitter1 = new QSplitter(Qt::Horizontal, central);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(6);
  // Dragging the handle stops at each pane's minimum width of 150 instead of hiding the pane.
  Splitter1->setChildrenCollapsible(false);

  Panel1 = new QFrame(Splitter1);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setMinimumWidth(150);
  auto* arbol = new QVBoxLayout(Panel1);
  arbol->setContentsMargins(1, 1, 1, 1);
  TreeView1 = new plataforma::Arbol(Panel1);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->SetImages(ImageList1);
  TreeView1->setFrameStyle(QFrame::NoFrame);
  TreeView1->setAccessibleName(QStringLiteral("Turnos, profesores y asignaturas"));
  // Turnodenodo takes a top node's position plus one as its shift, and Nododelturno looks for the
  // shift's digit at the start of its text, so both the order and the labels of these nodes count.
  tarvelo::Ponerlineasenarbol(*TreeView1, tarvelo::Nodosdeturnos());
  arbol->addWidget(TreeView1);

  PageControl1 = new plataforma::Paginas(Splitter1, 120);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setMinimumWidth(150);
  // Without tracking, the tab bar would get mouse moves only while a button is held down.
  PageControl1->tabBar()->setMouseTracking(true);
  // Generar1Click opens the "Tarvelos" page by its index, 2, so a page added or moved here must
  // keep it third.
  Crearpaginadeprofesores();
  Crearpaginadeasignaturas();
  Crearpaginadetarvelos();

  // Both panes are already children of the splitter; adding them again fixes their order, tree at
  // 0 and pages at 1, which the stretch factors and sizes below rely on.
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(PageControl1);
  // The tree keeps its width when the window grows; the pages take the rest.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  // 246 and 676 plus the 6-pixel handle make 928, the window's starting width.
  Splitter1->setSizes({246, 676});
  columna->addWidget(Splitter1, 1);

  // The owner is set after the assignment, which replaces the whole dialog description.
  OpenDialog1 = tarvelo::Dialogoabrir();
  OpenDialog1.propietario = this;
  SaveDialog1 = tarvelo::Dialogoguardar();
  SaveDialog1.propietario = this;

  StatusBar1 = new plataforma::Barradeestado(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(19);
  setStatusBar(StatusBar1);

  // 928 by 592 pixels of client area below the menu.
  const int menu = MainMenu1->sizeHint().height();
  // Of the 592 pixels, the top bar takes 59 and the status bar 19, leaving 514 for the splitter.
  setMinimumSize(928, 592 + menu);
  resize(928, 592 + menu);
  // Centred on the desktop.
  if (QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
  // Bound this late, the handlers do not run for the shift button checked or the tree filled
  // during construction.
  Enlazarmanejadores();
  Enlazargeneracion();
  Enlazarentrada();
  Enlazaralmacen();
}

void TFEdit::Crearbarrasuperior(QWidget* padre) {
  GroupBox1 = new QGroupBox(padre);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setFixedHeight(59);
  Ponerhint(GroupBox1, QStringLiteral("Selecciona el turno"));
  auto* fila = new QHBoxLayout(GroupBox1);
  fila->setContentsMargins(2, 2, 2, 2);
  fila->setSpacing(0);

  Panel2 = new QFrame(GroupBox1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  // With the row's left margin of 2 this makes 246, the tree pane's starting width.
  Panel2->setFixedWidth(244);
  auto* herramientas = new QHBoxLayout(Panel2);
  herramientas->setContentsMargins(8, 0, 0, 0);
  herramientas->setSpacing(4);
  SpeedButton3 = Botondebarra(Panel2, "SpeedButton3", recursos::Imagenprofesor,
                              QStringLiteral("Nuevo profesor"));
  SpeedButton1 = Botondebarra(Panel2, "SpeedButton1", recursos::Imagenasignatura,
                              QStringLiteral("Nueva asignatura"));
  SpeedButton2 = Botondebarra(Panel2, "SpeedButton2", recursos::Imageneliminar,
                              QStringLiteral("Elimina el item seleccionado"));
  for (QWidget* b : {SpeedButton3, SpeedButton1, SpeedButton2}) herramientas->addWidget(b);
  // The stretch takes the spare width, so the buttons stay together at the left.
  herramientas->addStretch();
  fila->addWidget(Panel2);

  // The three buttons choose the shift: a screen reader says so with each.
  Panel4 = new plataforma::Grupo(QStringLiteral("Turno"), GroupBox1);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  auto* turnos = new QHBoxLayout(Panel4);
  turnos->setContentsMargins(16, 0, 0, 0);
  turnos->setSpacing(40);
  // Radio buttons exclude one another among siblings, so all three need Panel4 as their parent.
  RadioButton1 = Botondeturno(Panel4, "RadioButton1", QStringLiteral("Mañana"), 1);
  RadioButton2 = Botondeturno(Panel4, "RadioButton2", QStringLiteral("Tarde"), 2);
  RadioButton3 = Botondeturno(Panel4, "RadioButton3", QStringLiteral("Noche"), 3);
  RadioButton1->setChecked(true);
  for (QWidget* b : {RadioButton1, RadioButton2, RadioButton3}) turnos->addWidget(b);
  turnos->addStretch();
  fila->addWidget(Panel4, 1);
}
