#include "platform/formulario.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>

#include "store/errores.h"

namespace plataforma {

template <class Base>
Formulariobase<Base>::Formulariobase(QWidget* propietario) : Base(propietario) {
  // Qt makes a QMainWindow with a parent a child widget; every form is a window.
  this->setWindowFlags(this->windowFlags() | Qt::Window);
}

template <class Base>
Formulariobase<Base>::~Formulariobase() = default;

template <class Base>
int Formulariobase<Base>::ShowModal() {
  if (bucle || this->isVisible())
    throw tarvelo::Error{u"No se puede mostrar como modal una ventana visible."};
  resultadomodal = mrNone;
  this->setWindowModality(Qt::ApplicationModal);
  this->show();
  this->raise();
  this->activateWindow();
  QEventLoop local;
  bucle = &local;
  for (;;) {
    if (resultadomodal == mrNone) local.exec(QEventLoop::DialogExec);
    if (resultadomodal == mrNone) {
      // The loop was ended from outside: the application is ending.
      resultadomodal = mrCancel;
      break;
    }
    if (Dejarcerrar()) break;
    resultadomodal = mrNone;
  }
  bucle = nullptr;
  this->hide();
  this->setWindowModality(Qt::NonModal);
  return resultadomodal;
}

template <class Base>
void Formulariobase<Base>::SetModalResult(int resultado) {
  resultadomodal = resultado;
  if (bucle && resultado != mrNone) bucle->quit();
}

template <class Base>
void Formulariobase<Base>::Close() {
  if (bucle) {
    SetModalResult(mrCancel);
    return;
  }
  this->close();  // through closeEvent, which asks the hook
}

template <class Base>
bool Formulariobase<Base>::Dejarcerrar() {
  Accion accion = Accion::ocultar;
  bool bien = Ejecutar(this, [&] {
    if (OnClose) OnClose(accion);
  });
  return bien && accion != Accion::ninguna;
}

template <class Base>
void Formulariobase<Base>::closeEvent(QCloseEvent* evento) {
  if (bucle) {
    // The close box of a modal form asks for the same as Close.
    SetModalResult(mrCancel);
    evento->ignore();
    return;
  }
  if (!Dejarcerrar()) {
    evento->ignore();
    return;
  }
  evento->accept();
  if (principal) QCoreApplication::quit();
}

template <class Base>
void Formulariobase<Base>::keyPressEvent(QKeyEvent* evento) {
  // A form closes on Escape only through the button set for it, never by
  // itself: a window with work in it is not dropped by a key.
  if (evento->key() == Qt::Key_Escape) {
    evento->accept();
    if (botondeescape && botondeescape->isVisible() && botondeescape->isEnabled()) botondeescape->click();
    return;
  }
  Base::keyPressEvent(evento);
}

template <class Base>
QObject* Formulariobase<Base>::FindComponent(const QString& nombre) const {
  if (nombre.isEmpty()) return nullptr;
  return this->template findChild<QObject*>(nombre);
}

template class Formulariobase<QDialog>;
template class Formulariobase<QMainWindow>;

void Centrarsobreprincipal(QWidget* ventana) {
  QWidget* principal = ventana->parentWidget();
  if (!principal) return;
  while (principal->parentWidget()) principal = principal->parentWidget();
  principal = principal->window();
  const QRect marco = principal->geometry();
  ventana->move(marco.center() - QPoint(ventana->width() / 2, ventana->height() / 2));
}

}  // namespace plataforma
