#pragma once
// The program's start around the main form: the application's set-up, the
// main form made and given its create event, and the top-level handlers that
// take whatever escapes the start or the message loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "viewer/servicios.h"

class QApplication;
class TFEdit;

// Runs the program's start and loop inside the top-level handlers and gives
// the exit code: what the body returns (0 after a normal end), else 1 for
// every failure that escapes, after it has been logged and shown:
//   thrown const char16_t* or an Error of the form "cadena": logged, then a
//     system-modal box with no owner, caption "Excepción", the text, error icon;
//   an Error of the form "mostrada" (already shown): logged only;
//   any other Error: the standard error display (caption "Tarvelo"), then logged;
//   anything else: "Excepción. Sale." in the standard display, then logged.
int Ejecutarprincipal(const std::function<int()>& cuerpo);

// A start with no graphical display (over ssh, from a console): no window,
// not even an error box, can be shown. This goes to standard error and to
// the log instead.
inline constexpr char16_t kSinpantalla[] =
    u"No se encontró ninguna pantalla gráfica: Tarvelo necesita una para mostrar sus ventanas. "
    u"Inícielo desde una sesión de escritorio.";
// A display named that could not be opened (Qt's plugin failed on it): the
// start names it, as the environment named it (plataforma::Pantallanombrada),
// never saying that none was found.
inline constexpr char16_t kPantallasinabrir[] = u"No se pudo abrir la pantalla gráfica que indica el entorno (";
inline constexpr char16_t kPantallasinabrirfin[] =
    u"): Tarvelo necesita una para mostrar sus ventanas. Compruebe que esa pantalla está en marcha y que "
    u"usted puede usarla, o inicie Tarvelo desde una sesión de escritorio.";
// kPantallasinabrir, what named the display, kPantallasinabrirfin.
std::u16string Textodepantallasinabrir(const std::string& nombrada);
// Writes the text (kSinpantalla when none is given) as one line on standard
// error and into the log (the data folder made first, as any start makes
// it; a folder that cannot be made leaves the log out) and gives the exit
// code of a failed start, 1.
int Iniciarsinpantalla(const std::u16string& texto = kSinpantalla);

// Title "Tarvelo", the program's icon, the form's font for every dialog; the
// application ends when the main form closes, not when its last window does.
// The viewer is given the services it reaches in this subsystem.
void Prepararaplicacion(QApplication& aplicacion);

// What the viewer reaches in the main window's subsystem: the About box
// (Mostraracercade), Haylectorpdf and the image list's pictures.
tarvelo::Serviciosdeconsulta Serviciosdeconsultadelprograma();

// The main form built from the command line (the program's name first), its
// create event run, made the application's main form.
std::unique_ptr<TFEdit> Crearventanaprincipal(const std::vector<std::u16string>& lineadeordenes);

// The process's command line as text.
std::vector<std::u16string> Lineadeordenes();
