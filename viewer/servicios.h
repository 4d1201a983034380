#pragma once
// What the viewer needs of the main window's subsystem, reached through
// callbacks the program fills at start-up (tests fill them with fakes): the
// About box, the question whether some program opens PDF files, and the
// pictures of the image list for its menus.
#include <QIcon>
#include <functional>

#include "platform/documentos.h"

class QWidget;

namespace tarvelo {

struct Serviciosdeconsulta {
  // Shows the About box modally, owned by the given window, and destroys it.
  std::function<void(QWidget*)> acercade;
  // Asks whether some program is registered to open PDF files; the answer
  // comes later, from the event loop. Unset: nothing is known, taken as yes
  // (a notice only when the desktop fails to open).
  plataforma::Preguntadeprograma haylectorpdf;
  // The picture of the image list with that index; unset: menus without pictures.
  std::function<QIcon(int)> imagen;
};

// The services in use (all unset until the program sets them).
const Serviciosdeconsulta& Serviciosdelaconsulta();
void Establecerserviciosdeconsulta(Serviciosdeconsulta servicios);

}  // namespace tarvelo
