#pragma once
// What the viewer needs of the main window's subsystem, reached through
// callbacks the program fills at start-up (tests fill them with fakes): the
// About box, the question whether some program opens PDF files, and the
// pictures of the image list for its menus.
#include <QIcon>
#include <functional>

class QWidget;

namespace tarvelo {

struct Serviciosdeconsulta {
  // Shows the About box modally, owned by the given window, and destroys it.
  std::function<void(QWidget*)> acercade;
  // True when some program is registered to open PDF files. Unset: nothing
  // is known, taken as yes (the notice only when the desktop fails to open).
  std::function<bool()> haylectorpdf;
  // The picture of the image list with that index; unset: menus without pictures.
  std::function<QIcon(int)> imagen;
};

// The services in use (all unset until the program sets them).
const Serviciosdeconsulta& Serviciosdelaconsulta();
void Establecerserviciosdeconsulta(Serviciosdeconsulta servicios);

}  // namespace tarvelo
