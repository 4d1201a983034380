// The main menu and the binding of the handlers this window defines itself.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>

#include "app/TFEdit.h"
#include "resources/recursos.h"

namespace {

// The bar becomes the menu's parent and so deletes it; the form just keeps the returned pointer in
// a member. Menus show in the order of these calls, since addMenu appends.
QMenu* Menu(QMenuBar* barra, const char* nombre, const QString& texto) {
  auto* m = new QMenu(texto, barra);
  m->setObjectName(QString::fromLatin1(nombre));
  barra->addMenu(m);
  return m;
}

// The menu owns the action. With imagen left at -1 no icon is set, while 0 counts as a real image
// number. An omitted atajo is an empty key sequence, which leaves the action without a shortcut.
QAction* Item(QMenu* menu, const char* nombre, const QString& texto, int imagen = -1,
              const QKeySequence& atajo = {}) {
  auto* a = new QAction(texto, menu);
  a->setObjectName(QString::fromLatin1(nombre));
  if (imagen >= 0) a->setIcon(recursos::Icono(imagen));
  a->setShortcut(atajo);
  menu->addAction(a);
  return a;
}

// addSeparator both creates the action and appends it, so there is no addAction here as there is
// in Item.
QAction* Separador(QMenu* menu, const char* nombre) {
  QAction* a = menu->addSeparator();
  a->setObjectName(QString::fromLatin1(nombre));
  return a;
}

}  // namespace

// Fills the menu and action members that Enlazarmanejadores later hands to Enlazar, so it has to
// run first. Items appear in the order they are created; moving a line moves the entry on screen.
void TFEdit::Crearmenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(MainMenu1);
  using namespace recursos;

  Archivo1 = Menu(MainMenu1, "Archivo1", QStringLiteral("&Archivo"));
  N1 = Separador(Archivo1, "N1");
  Nuevo1 = Item(Archivo1, "Nuevo1", QStringLiteral("Nuevo"), Imagennuevo, QKeySequence(QStringLiteral("Ctrl+N")));
  Abrir1 = Item(Archivo1, "Abrir1", QStringLiteral("&Abrir..."), Imagenabrir, QKeySequence(QStringLiteral("Ctrl+A")));
  Guardar1 = Item(Archivo1, "Guardar1", QStringLiteral("Guardar"), Imagenguardar);
  Guardarcomo1 = Item(Archivo1, "Guardarcomo1", QStringLiteral("Guardar como..."), Imagenguardar);
  Imprimir1 = Item(Archivo1, "Imprimir1", QStringLiteral("Imprimir"), Imagenimprimir);
  // A disabled action is greyed and emits no triggered signal. Enlazarmanejadores binds nothing to
  // this one.
  Imprimir1->setEnabled(false);
  N3 = Separador(Archivo1, "N3");
  Salir1 = Item(Archivo1, "Salir1", QStringLiteral("Salir"), Imagencerrar, QKeySequence(QStringLiteral("Alt+F4")));

  // Despite its name, Cortar1 is the whole Edición menu, not a cut command.
  Cortar1 = Menu(MainMenu1, "Cortar1", QStringLiteral("&Edición"));
  Nuevoprofesor1 = Item(Cortar1, "Nuevoprofesor1", QStringLiteral("Nuevo profesor"), Imagenprofesor);
  Nuevaasignatura1 = Item(Cortar1, "Nuevaasignatura1", QStringLiteral("Nueva asignatura"), Imagenasignatura);
  N2 = Separador(Cortar1, "N2");
  Borrar1 = Item(Cortar1, "Borrar1", QStringLiteral("Eliminar"), Imageneliminar);

  // Ver2 is the Ver menu; Ver1, created next, is the Tarvelos menu. Swapping them would put the
  // items under the wrong title.
  Ver2 = Menu(MainMenu1, "Ver2", QStringLiteral("&Ver"));
  Resumendedatosingresados1 = Item(Ver2, "Resumendedatosingresados1", QStringLiteral("Resumen de datos"), Imagenresumen);

  Ver1 = Menu(MainMenu1, "Ver1", QStringLiteral("&Tarvelos"));
  Tarvelos1 = Item(Ver1, "Tarvelos1", QStringLiteral("Consultar"), Imagenconsultar);
  Generar1 = Item(Ver1, "Generar1", QStringLiteral("Generar"), Imagengenerar);

  Ayuda1 = Menu(MainMenu1, "Ayuda1", QStringLiteral("A&yuda"));
  Contenido1 = Item(Ayuda1, "Contenido1", QStringLiteral("Ayuda de Tarvelo"), Imagenayuda, QKeySequence(Qt::Key_F1));
  Acercade1 = Item(Ayuda1, "Acercade1", QStringLiteral("Acerca de Tarvelo"), Imagenacercade);

  // The menus are windows of their own: they take the form's font.
  for (QMenu* m : {Archivo1, Cortar1, Ver2, Ver1, Ayuda1}) m->setFont(font());
}

// Pairs each signal with a member function of the form. The menu actions come from Crearmenu and
// BitBtn5 from Crearpaginadetarvelos, so both must have run, and Splitter1 must exist too.
// Nuevoprofesor1, Nuevaasignatura1, Borrar1 and Generar1 are not bound here.
void TFEdit::Enlazarmanejadores() {
  Enlazar(Nuevo1, &QAction::triggered, &TFEdit::Nuevo1Click);
  Enlazar(Abrir1, &QAction::triggered, &TFEdit::Abrir1Click);
  Enlazar(Guardar1, &QAction::triggered, &TFEdit::Guardar1Click);
  Enlazar(Guardarcomo1, &QAction::triggered, &TFEdit::Guardarcomo1Click);
  Enlazar(Salir1, &QAction::triggered, &TFEdit::Salir1Click);
  Enlazar(Tarvelos1, &QAction::triggered, &TFEdit::Tarvelos1Click);
  Enlazar(Resumendedatosingresados1, &QAction::triggered, &TFEdit::Resumendedatosingresados1Click);
  // This button and the Tarvelos1 menu item both read "Consultar", but each has its own handler.
  Enlazar(BitBtn5, &QPushButton::clicked, &TFEdit::BitBtn5Click);
  Enlazar(Contenido1, &QAction::triggered, &TFEdit::Contenido1Click);
  Enlazar(Acercade1, &QAction::triggered, &TFEdit::Acercade1Click);
  Enlazar(Splitter1, &QSplitter::splitterMoved, &TFEdit::Splitter1Moved);
}
