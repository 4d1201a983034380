#pragma once
// The form every window of the program derives from, over QDialog or
// QMainWindow: an owner, a caption, modal showing with a result, closing
// through an on-close hook, controls found by name, and handlers bound to
// their controls through the one exception boundary.
#include <QDialog>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <type_traits>

#include "platform/excepciones.h"

class QAbstractButton;
class QCloseEvent;
class QEventLoop;
class QKeyEvent;

namespace plataforma {

// What the on-close hook may do with a close: let the form go (hidden; for the
// application's main form, the application ends) or keep it open.
enum class Accion { ocultar, ninguna };

// Results of a modal form; 0 keeps it open.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
             mrYes = 6, mrNo = 7 };

namespace detalle {

template <class M> struct Clasedemetodo;
template <class R, class F, class... P> struct Clasedemetodo<R (F::*)(P...)> { using tipo = F; };
template <class R, class F, class... P> struct Clasedemetodo<R (F::*)(P...) const> { using tipo = F; };

// Calls a handler with what it takes: the signal's arguments, the control
// that sent it (the Sender of a designer's handler), or nothing. A member
// function is called on the form it belongs to.
template <class Manejador, class... Args>
void Invocar(Manejador& m, QObject* formulario, QObject* emisor, Args&... args) {
  if constexpr (std::is_member_function_pointer_v<Manejador>) {
    using F = typename Clasedemetodo<Manejador>::tipo;
    F* f = static_cast<F*>(formulario);
    if constexpr (std::is_invocable_v<Manejador&, F*, Args&...>) std::invoke(m, f, args...);
    else if constexpr (std::is_invocable_v<Manejador&, F*, QObject*>) std::invoke(m, f, emisor);
    else std::invoke(m, f);
  } else {
    if constexpr (std::is_invocable_v<Manejador&, Args&...>) m(args...);
    else if constexpr (std::is_invocable_v<Manejador&, QObject*>) m(emisor);
    else m();
  }
}

}  // namespace detalle

// Connects a control's signal to a handler that runs inside the exception
// boundary; an error is shown owned by the window of the context.
template <class Emisor, class Clase, class... Args, class Manejador>
QMetaObject::Connection Conectar(Emisor* emisor, void (Clase::*senal)(Args...), QWidget* contexto,
                                 Manejador manejador) {
  return QObject::connect(emisor, senal, contexto,
                          [contexto, emisor, m = std::move(manejador)](Args... args) mutable {
                            Ejecutar(contexto->window(), [&] {
                              detalle::Invocar(m, contexto, emisor, args...);
                            });
                          });
}

template <class Base>
class Formulariobase : public Base {
 public:
  // A form with an owner is its own window, kept over its owner.
  explicit Formulariobase(QWidget* propietario = nullptr);
  ~Formulariobase() override;

  QWidget* Owner() const { return this->parentWidget(); }
  QString Caption() const { return this->windowTitle(); }
  void SetCaption(const QString& caption) { this->setWindowTitle(caption); }

  // Shows the form modally and runs its own loop until a result is set and
  // the on-close hook lets it go; then hides it and gives the result. The
  // application's end gives mrCancel without asking the hook.
  int ShowModal();
  int ModalResult() const { return resultadomodal; }
  // A result other than 0 ends a running modal loop once control returns to it.
  void SetModalResult(int resultado);
  bool Modal() const { return bucle != nullptr; }

  // Inside a running modal loop only records mrCancel: the window stays until
  // control returns to the loop. Otherwise runs the on-close hook with the
  // action "ocultar" and hides the form unless the hook turned it to
  // "ninguna"; the application's main form then ends the application. Always
  // returns to its caller.
  void Close();
  std::function<void(Accion&)> OnClose;

  // The button Escape clicks, as Enter clicks the focused one: a notice's
  // one button. Without one (the default) Escape does nothing on the form.
  void Ponerbotondeescape(QAbstractButton* boton) { botondeescape = boton; }

  // Marks the application's main form (set once its construction has ended).
  void Establecerprincipal(bool valor) { principal = valor; }
  bool Principal() const { return principal; }

  // A control of the form by its object name, nullptr when there is none.
  QObject* FindComponent(const QString& nombre) const;
  template <class T>
  T* FindComponent(const QString& nombre) const {
    return dynamic_cast<T*>(FindComponent(nombre));
  }

  // Binds a handler to a signal of one of the form's controls; it runs inside
  // the exception boundary.
  template <class Emisor, class Clase, class... Args, class Manejador>
  void Enlazar(Emisor* control, void (Clase::*senal)(Args...), Manejador manejador) {
    Conectar(control, senal, this, std::move(manejador));
  }

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  bool Dejarcerrar();  // runs the hook; true when the form may go
  int resultadomodal = mrNone;
  QEventLoop* bucle = nullptr;
  bool principal = false;
  QPointer<QAbstractButton> botondeescape;
};

extern template class Formulariobase<QDialog>;
extern template class Formulariobase<QMainWindow>;

// Places a window centred over the first window of its chain of owners (the
// main window, when the chain starts there); a window without an owner stays
// where it is. Called before the window shows, so Qt keeps the place.
void Centrarsobreprincipal(QWidget* ventana);

// A dialog-like form (shown modally by the handler that needs it).
using Formulario = Formulariobase<QDialog>;
// The main window's form: menu bar, central area, status bar.
using Ventanaprincipal = Formulariobase<QMainWindow>;

}  // namespace plataforma
