#pragma once
// Whether the program has a graphical display to show itself on. Without one
// Qt's platform plugin cannot start, and Qt then ends the process with an
// abort and an English text that blames the installation; the program
// instead says what is missing, logs it and ends with its own exit code.
#include <functional>
#include <string>

namespace plataforma {

// How the environment names a display: the variables Qt reads to choose and
// open its platform plugin. Empty counts as absent, as it does for Qt.
struct Entornodepantalla {
  std::string plataforma;  // QT_QPA_PLATFORM: the plugin chosen by hand
  std::string x11;         // DISPLAY
  std::string wayland;     // WAYLAND_DISPLAY
  std::string sesion;      // XDG_SESSION_TYPE: "wayland" opens the default Wayland socket
};
Entornodepantalla Entornoactual();

// False only when nothing could name a display: no plugin chosen, no X
// display, no Wayland display named nor a Wayland session (whose default
// socket Qt would try). A display named that cannot be opened is found only
// when Qt tries it: Vigilararranque catches that.
bool Haypantalla(const Entornodepantalla& entorno);

// What named the display Qt tried, to tell which one could not be opened:
// each variable that names one, as "NOMBRE=valor", joined by ", "
// (QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, and XDG_SESSION_TYPE only when
// it is "wayland"). Empty when nothing does.
std::string Pantallanombrada(const Entornodepantalla& entorno);

// From now until Dejardevigilararranque, a fatal message from Qt (its
// platform plugin could not start, so no window can ever be shown) calls
// `sinpantalla` instead of letting Qt abort; it must not return (it ends
// the process). Every other message goes where it went before. Around the
// application object's construction only.
void Vigilararranque(std::function<void()> sinpantalla);
void Dejardevigilararranque();

}  // namespace plataforma
