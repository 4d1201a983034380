#pragma once
// Dialogs for tests: every call is recorded and answered from a queue. An
// empty queue answers a message box with its default button and cancels a
// file dialog or the print dialog. A message box may also be left as a user
// leaves one without choosing, by Escape or by its window's close box: it
// then answers what the box on screen answers (Respuestadeescape).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogos.h"

namespace plataforma {

// How a message box was left: by a button, by Escape, by its close box.
enum class Salida { boton, escape, cierre };

// An answer queued for a message box.
struct Respuestaguionada {
  Salida salida = Salida::boton;
  Respuesta respuesta = Respuesta::ninguna;  // the button's, for Salida::boton
};

struct Llamada {
  enum Tipo { mensaje, mostrarmensaje, aviso, abrirarchivo, guardararchivo, imprimir } tipo;
  // Message boxes and notices: owner, caption (the notice's title) and text.
  Cuadrodemensaje cuadro;
  // File dialogs: what was asked for.
  Dialogodearchivo archivo;
  // The print dialog as it was shown.
  Dialogodeimpresion impresion;
  // Message boxes: how the box was left and what it answered.
  Salida salida = Salida::boton;
  Respuesta respuesta = Respuesta::ninguna;
};

class Dialogosguionados final : public Dialogos {
 public:
  Dialogosguionados() { Establecerservicio(this); }
  ~Dialogosguionados() override { Establecerservicio(nullptr); }

  Respuesta Mensaje(const Cuadrodemensaje& cuadro) override;
  void Mostrarmensaje(const std::u16string& texto) override;
  void Aviso(QWidget* propietario, const std::u16string& titulo,
             const std::u16string& texto) override;
  std::optional<std::string> Abrirarchivo(const Dialogodearchivo& dialogo) override;
  std::optional<std::string> Guardararchivo(const Dialogodearchivo& dialogo) override;
  bool Imprimir(Dialogodeimpresion& dialogo, Impresora& impresora) override;

  void Responder(Respuesta r) { respuestas.push_back({Salida::boton, r}); }
  // The next message box is left by Escape, or by its window's close box.
  void Pulsarescape() { respuestas.push_back({Salida::escape}); }
  void Cerrarcuadro() { respuestas.push_back({Salida::cierre}); }
  // The next file dialog gives this path; nullopt cancels it.
  void Elegirarchivo(std::optional<std::string> ruta) { archivos.push_back(std::move(ruta)); }
  // The next print dialog is confirmed with this range; nullopt cancels it.
  void Elegirrango(std::optional<Rangodeimpresion> rango) { rangos.push_back(rango); }

  std::vector<Llamada> llamadas;
  std::deque<Respuestaguionada> respuestas;
  std::deque<std::optional<std::string>> archivos;
  std::deque<std::optional<Rangodeimpresion>> rangos;

 private:
  std::optional<std::string> Archivo(Llamada::Tipo tipo, const Dialogodearchivo& dialogo);
};

}  // namespace plataforma
