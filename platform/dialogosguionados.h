#pragma once
// Dialogs for tests: every call is recorded and answered from a queue of
// answers; an empty queue answers with the default button.
#include <deque>
#include <vector>

#include "platform/dialogos.h"

namespace plataforma {

struct Llamada {
  enum Tipo { mensaje, mostrarmensaje } tipo;
  Cuadrodemensaje cuadro;
};

class Dialogosguionados final : public Dialogos {
 public:
  Dialogosguionados() { Establecerservicio(this); }
  ~Dialogosguionados() override { Establecerservicio(nullptr); }

  Respuesta Mensaje(const Cuadrodemensaje& cuadro) override;
  void Mostrarmensaje(const std::u16string& texto) override;

  void Responder(Respuesta r) { respuestas.push_back(r); }

  std::vector<Llamada> llamadas;
  std::deque<Respuesta> respuestas;
};

}  // namespace plataforma
