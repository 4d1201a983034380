#include "platform/edicion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/excepciones.h"
#include "platform/pitido.h"

namespace plataforma {

Edicion::Edicion(QWidget* padre) : QLineEdit(padre) {
  setAcceptDrops(false);  // dropped text would pass by the filter
  connect(this, &QLineEdit::textChanged, this, [this] { Cambio(); });
}

void Edicion::SetText(const QString& texto) {
  porprograma = true;
  modificado = false;
  setText(Mayusculas ? texto.toUpper() : texto);
  porprograma = false;
}

void Edicion::Cambio() {
  modificado = !porprograma;
  if (agrupando) {
    cambiopendiente = true;
    return;
  }
  if (OnChange) Ejecutar(window(), [&] { OnChange(); });
}

bool Edicion::Filtrar(char16_t& tecla) {
  if (OnKeyPress && !Ejecutar(window(), [&] { OnKeyPress(tecla); })) return false;
  if (tecla == 0) return false;
  if (Solodigitos && tecla != u'\b' && (tecla < u'0' || tecla > u'9')) {
    Pitar();
    return false;
  }
  if (Mayusculas) tecla = QChar(tecla).toUpper().unicode();
  return true;
}

void Edicion::Insertar(const QString& texto) {
  if (isReadOnly()) return;
  ++agrupando;
  for (QChar c : texto) {
    char16_t tecla = c.unicode();
    if (tecla < 0x20 || tecla == 0x7F) continue;  // line ends and controls of pasted text
    if (!Filtrar(tecla)) continue;
    if (tecla == u'\b') backspace();
    else insert(QString(QChar(tecla)));
  }
  --agrupando;
  if (!agrupando && cambiopendiente) {
    cambiopendiente = false;
    if (OnChange) Ejecutar(window(), [&] { OnChange(); });
  }
}

void Edicion::Pegar() { Insertar(QGuiApplication::clipboard()->text()); }

namespace {

// The control character a key gives as a typed character (Enter 13, Escape
// 27, Ctrl+C 3, Ctrl+V 22, ...), 0 for any other key.
char16_t Caracterdecontrol(const QKeyEvent* evento) {
  const int tecla = evento->key();
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return 13;
  if (tecla == Qt::Key_Escape) return 27;
  if ((evento->modifiers() & Qt::ControlModifier) && tecla >= Qt::Key_A && tecla <= Qt::Key_Z)
    return char16_t(tecla - Qt::Key_A + 1);
  return 0;
}

}  // namespace

void Edicion::keyPressEvent(QKeyEvent* evento) {
  // A key that gives a control character is shown to the key filter first,
  // as a typed character; a filter that drops it drops the key's action too.
  if (char16_t control = Caracterdecontrol(evento); control && OnKeyPress) {
    if (!Ejecutar(window(), [&] { OnKeyPress(control); }) || control == 0) {
      evento->accept();
      return;
    }
  }
  if (evento == QKeySequence::Paste) {
    Pegar();
    evento->accept();
    return;
  }
  if (evento->key() == Qt::Key_Backspace && !isReadOnly()) {
    char16_t tecla = u'\b';
    if (Filtrar(tecla)) QLineEdit::keyPressEvent(evento);
    evento->accept();
    return;
  }
  const QString texto = evento->text();
  bool imprimible = !texto.isEmpty() &&
                    !(evento->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  for (QChar c : texto)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) imprimible = false;
  if (imprimible) {
    Insertar(texto);
    evento->accept();
    return;
  }
  QLineEdit::keyPressEvent(evento);
}

void Edicion::inputMethodEvent(QInputMethodEvent* evento) {
  if (!evento->commitString().isEmpty() && evento->preeditString().isEmpty() &&
      evento->replacementLength() == 0) {
    Insertar(evento->commitString());
    evento->accept();
    return;
  }
  QLineEdit::inputMethodEvent(evento);
}

void Edicion::mouseReleaseEvent(QMouseEvent* evento) {
  QClipboard* portapapeles = QGuiApplication::clipboard();
  if (evento->button() == Qt::MiddleButton && portapapeles->supportsSelection()) {
    // The X selection is pasted with the middle button.
    Insertar(portapapeles->text(QClipboard::Selection));
    evento->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(evento);
}

QMenu* Edicion::Menucontextual() {
  QMenu* menu = createStandardContextMenu();
  // Qt names the paste action in newer versions; before, its text ends with
  // the paste shortcut.
  const QString atajo =
      QStringLiteral("\t") + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* accion : menu->actions()) {
    if (accion->objectName() != QStringLiteral("edit-paste") && !accion->text().endsWith(atajo))
      continue;
    disconnect(accion, &QAction::triggered, nullptr, nullptr);
    connect(accion, &QAction::triggered, this, [this] { Pegar(); });
  }
  return menu;
}

void Edicion::contextMenuEvent(QContextMenuEvent* evento) {
  QMenu* menu = Menucontextual();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(evento->globalPos());
}

}  // namespace plataforma
