/*
 * Reads the variables that can name a display, and watches Qt's messages while it starts. The
 * watch keeps its callback and the handler it displaced in file-level variables, so only one can
 * run at a time. Starting a second before ending the first would save Vigilante as its own
 * predecessor, and it would then call itself without end.
 */
#include "platform/pantalla.h"

#include <QtGlobal>
#include <cstdlib>

namespace plataforma {
namespace {

std::string Variable(const char* nombre) {
  const char* valor = std::getenv(nombre);
  return valor ? std::string(valor) : std::string();
}

QtMessageHandler anterior = nullptr;
std::function<void()> alfallar;

void Vigilante(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
  if (tipo == QtFatalMsg && alfallar) alfallar();
  if (anterior) anterior(tipo, contexto, mensaje);
}

}  // namespace

Entornodepantalla Entornoactual() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
          Variable("XDG_SESSION_TYPE")};
}

bool Haypantalla(const Entornodepantalla& e) {
  return !e.plataforma.empty() || !e.x11.empty() || !e.wayland.empty() || e.sesion == "wayland";
}

std::string Pantallanombrada(const Entornodepantalla& e) {
  std::string r;
  const auto poner = [&r](const char* nombre, const std::string& valor) {
    if (valor.empty()) return;
    // With xcb and :0 set the result is "QT_QPA_PLATFORM=xcb, DISPLAY=:0".
    r += (r.empty() ? "" : ", ") + std::string(nombre) + "=" + valor;
  };
  poner("QT_QPA_PLATFORM", e.plataforma);
  poner("WAYLAND_DISPLAY", e.wayland);
  poner("DISPLAY", e.x11);
  if (e.sesion == "wayland") poner("XDG_SESSION_TYPE", e.sesion);
  return r;
}

void Vigilararranque(std::function<void()> sinpantalla) {
  // Stored before the handler goes in, so the first message already finds it.
  alfallar = std::move(sinpantalla);
  anterior = qInstallMessageHandler(Vigilante);
}

void Dejardevigilararranque() {
  qInstallMessageHandler(anterior);
  anterior = nullptr;
  alfallar = nullptr;
}

}  // namespace plataforma
