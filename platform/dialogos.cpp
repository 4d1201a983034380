#include "platform/dialogos.h"

namespace plataforma {
namespace {

class Silencioso final : public Dialogos {
 public:
  Respuesta Mensaje(const Cuadrodemensaje&) override { return Respuesta::ninguna; }
  void Mostrarmensaje(const std::u16string&) override {}
};

Silencioso silencioso;
Dialogos* actual = &silencioso;

}  // namespace

Dialogos& Servicio() { return *actual; }

void Establecerservicio(Dialogos* servicio) { actual = servicio ? servicio : &silencioso; }

Respuesta Mensaje(QWidget* propietario, const std::u16string& texto, const std::u16string& titulo,
                  Botones botones, Icono icono, int predeterminado) {
  Cuadrodemensaje c;
  c.propietario = propietario;
  c.texto = texto;
  c.titulo = titulo;
  c.botones = botones;
  c.icono = icono;
  c.predeterminado = predeterminado;
  return Servicio().Mensaje(c);
}

}  // namespace plataforma
