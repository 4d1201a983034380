#pragma once
// The one exception boundary. Every handler bound to a control or a form runs
// through Ejecutar: whatever it throws is shown as the standard error display
// (caption "Tarvelo", error icon, one OK) and the program goes on. No
// exception ever crosses Qt's event loop.
#include <exception>
#include <string>
#include <utility>

class QWidget;

namespace plataforma {

// The standard display's text rule: a "." is appended when the text's last
// character comes after "." in character order ("Fallo" gives "Fallo.",
// "¿Seguro?" gives "¿Seguro?."); a text ending in ".", "!", "-" or a blank,
// and the empty text, stay as they are.
std::u16string Conpuntofinal(std::u16string texto);

// The text of the exception being handled; call only inside a catch block.
// The program's Error gives its text, another standard exception
// its what() (UTF-8), exhausted memory and anything else a fixed Spanish text.
std::u16string Textodeexcepcionactual();

// Shows a text as the standard error display, owned by the given window.
void Mostrarerror(QWidget* propietario, const std::u16string& texto) noexcept;

// Shows the exception being handled; call only inside a catch block.
void Mostrarexcepcionactual(QWidget* propietario) noexcept;

// Shows an error of a drawing handler once control is back in the event loop:
// a box opened inside a paint would run a loop inside it. `pendiente` holds
// it to one box at a time for the control.
void Mostrarmastarde(QWidget* control, bool& pendiente, std::exception_ptr error);

// Runs a drawing handler: an error ends that drawing and is shown afterwards.
template <class Manejador>
void Dibujar(QWidget* control, bool& pendiente, Manejador&& manejador) noexcept {
  try {
    std::forward<Manejador>(manejador)();
  } catch (...) {
    Mostrarmastarde(control, pendiente, std::current_exception());
  }
}

// Runs a handler inside the boundary; false when it threw (and was shown).
template <class Manejador>
bool Ejecutar(QWidget* propietario, Manejador&& manejador) noexcept {
  try {
    std::forward<Manejador>(manejador)();
    return true;
  } catch (...) {
    Mostrarexcepcionactual(propietario);
    return false;
  }
}

}  // namespace plataforma
