#pragma once
// The two ways the viewer opens: the main window's "Consultar" and the end of
// a generation run that found a timetable. Each creates the viewer over its
// owner, loads the shift before the viewer is on the screen, shows it
// modally and destroys it. When the data folder is missing the viewer says
// so and is not built: the opener returns false and the program goes on.
#include <cstdint>

#include "viewercore/lectores.h"

class QWidget;

namespace plataforma {
class Carpetasdedialogos;
}

namespace tarvelo {

// From the main window, on its current shift (1, 2, anything else the
// night's). An error while the shift is loaded or the viewer is shown goes on
// to the caller's handler, which shows it; the viewer is destroyed first.
// False when no viewer was shown.
// Its pages' save dialog starts where carpetas says (nullptr: the dialog's
// own choice).
bool Abrirconsulta(QWidget* propietario, std::int32_t turno,
                   plataforma::Carpetasdedialogos* carpetas = nullptr);

// From the progress form, on the run's shift. Any error while the shift is
// loaded or the viewer is shown is answered with "Se ha producido un error
// al abrir la ficha de consulta..." owned by the progress form, and goes no
// further. False when no viewer was shown whole.
bool Abrirconsultatrasgenerar(QWidget* propietario, std::int32_t turno,
                              plataforma::Carpetasdedialogos* carpetas = nullptr);

}  // namespace tarvelo
