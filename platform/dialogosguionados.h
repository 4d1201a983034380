#pragma once
// Dialogs for tests: every call is recorded and answered from a queue. An
// empty queue answers a message box with its default button and cancels a
// file dialog.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogos.h"

namespace plataforma {

struct Llamada {
  enum Tipo { mensaje, mostrarmensaje, aviso, abrirarchivo, guardararchivo } tipo;
  // Message boxes and notices: owner, caption (the notice's title) and text.
  Cuadrodemensaje cuadro;
  // File dialogs: what was asked for.
  Dialogodearchivo archivo;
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

  void Responder(Respuesta r) { respuestas.push_back(r); }
  // The next file dialog gives this path; nullopt cancels it.
  void Elegirarchivo(std::optional<std::string> ruta) { archivos.push_back(std::move(ruta)); }

  std::vector<Llamada> llamadas;
  std::deque<Respuesta> respuestas;
  std::deque<std::optional<std::string>> archivos;

 private:
  std::optional<std::string> Archivo(Llamada::Tipo tipo, const Dialogodearchivo& dialogo);
};

}  // namespace plataforma
