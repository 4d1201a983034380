#pragma once
// A one-line edit as the forms use it: a maximum length, digits only, capitals
// as typed, a key-press filter that sees every typed character and every
// character of pasted text, a change event, and a modified flag of its own
// that the user's changes set and the program's changes clear.
#include <QLineEdit>
#include <QMenu>
#include <functional>

namespace plataforma {

class Edicion : public QLineEdit {
 public:
  explicit Edicion(QWidget* padre = nullptr);

  QString Text() const { return text(); }
  // The program's change: clears Modified before OnChange runs.
  void SetText(const QString& texto);

  int MaxLength() const { return maxLength(); }
  void SetMaxLength(int largo) { setMaxLength(largo > 0 ? largo : 32767); }

  // Only digits are taken from the keyboard and from pasted text; any other
  // character is dropped with a beep.
  bool Solodigitos = false;
  // Letters are turned into capitals as they come in (and in SetText).
  bool Mayusculas = false;

  bool Modified() const { return modificado; }
  void SetModified(bool valor) { modificado = valor; }

  int Tag = 0;

  // Sees each character before it goes in: typed keys (backspace as u'\b',
  // Enter, Escape and Ctrl+letter as their control characters) and every
  // character of pasted, dropped or composed text, in order, with the text as
  // it stands before that character. Setting the key to 0 drops it (for a
  // control character, the key's action: Ctrl+V then pastes nothing).
  std::function<void(char16_t& tecla)> OnKeyPress;
  // After every change of the text, by the user or the program.
  std::function<void()> OnChange;

  // Puts text in as the user would: through the filter, at the cursor.
  void Insertar(const QString& texto);
  // Pastes the clipboard through the filter.
  void Pegar();
  // Qt's standard context menu with its paste action going through Pegar.
  QMenu* Menucontextual();

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void inputMethodEvent(QInputMethodEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void contextMenuEvent(QContextMenuEvent* evento) override;

 private:
  bool Filtrar(char16_t& tecla);
  void Cambio();
  bool porprograma = false;
  bool modificado = false;
  int agrupando = 0;        // inside one insertion: one change event at its end
  bool cambiopendiente = false;
};

}  // namespace plataforma
