/*
 * Turns a caught exception into an error box. A failure inside Ejecutar reaches
 * Mostrarexcepcionactual, which gets the text by rethrowing and hands it to Mostrarerror. One
 * inside Dibujar goes to Mostrarmastarde, which saves the exception and rethrows it within
 * Ejecutar from the event loop, so both end in the same box.
 */
#include "platform/excepciones.h"

#include <QTimer>
#include <QWidget>
#include <exception>
#include <new>

#include "platform/dialogos.h"
#include "store/errores.h"
#include "store/texto.h"

namespace plataforma {

std::u16string Conpuntofinal(std::u16string texto) {
  if (!texto.empty() && texto.back() > u'.') texto += u'.';
  return texto;
}

std::u16string Textodeexcepcionactual() {
  try {
    // bad_alloc derives from std::exception, so its handler has to come before the general one.
    throw;
  } catch (const tarvelo::Error& e) {
    return e.Texto();
  } catch (const std::bad_alloc&) {
    return u"No hay memoria suficiente.";
  } catch (const std::exception& e) {
    return tarvelo::Utf8aUtf16(e.what());
  } catch (...) {
    return u"Se produjo un error inesperado.";
  }
}

void Mostrarerror(QWidget* propietario, const std::u16string& texto) noexcept {
  try {
    Mensaje(propietario, Conpuntofinal(texto), u"Tarvelo", Botones::aceptar, Icono::error);
  } catch (...) {
    // The display itself failed (no memory for a box): nothing more can be shown.
  }
}

void Mostrarmastarde(QWidget* control, bool& pendiente, std::exception_ptr error) {
  if (pendiente) return;
  pendiente = true;
  // The lambda holds pendiente by reference, so the flag must live as long as control, whose
  // destruction cancels the call.
  QTimer::singleShot(0, control, [control, &pendiente, error] {
    pendiente = false;
    Ejecutar(control->window(), [&] { std::rethrow_exception(error); });
  });
}

void Mostrarexcepcionactual(QWidget* propietario) noexcept {
  std::u16string texto;
  try {
    texto = Textodeexcepcionactual();
  } catch (...) {
    texto = u"Se produjo un error inesperado.";
  }
  Mostrarerror(propietario, texto);
}

}  // namespace plataforma
