/*
 * Keeps the dialog service in use behind one pointer, which starts at a silent service so that
 * Servicio() has an object to return before another is set. The free Mensaje packs its arguments
 * into a Cuadrodemensaje and sends it through that pointer.
 */
#include "platform/dialogos.h"

namespace plataforma {
namespace {

class Silencioso final : public Dialogos {
 public:
  Respuesta Mensaje(const Cuadrodemensaje&) override { return Respuesta::ninguna; }
  void Mostrarmensaje(const std::u16string&) override {}
  void Aviso(QWidget*, const std::u16string&, const std::u16string&) override {}
  std::optional<std::string> Abrirarchivo(const Dialogodearchivo&) override { return {}; }
  std::optional<std::string> Guardararchivo(const Dialogodearchivo&) override { return {}; }
};

Silencioso silencioso;
Dialogos* actual = &silencioso;

}  // namespace

Respuesta Respuestadeescape(Botones botones) {
  switch (botones) {
    case Botones::aceptar: return Respuesta::aceptar;
    case Botones::aceptarcancelar:
    case Botones::sinocancelar: return Respuesta::cancelar;
    case Botones::sino: return Respuesta::ninguna;
  }
  return Respuesta::ninguna;
}

bool Dialogos::Imprimir(Dialogodeimpresion&, Impresora&) { return false; }

Dialogos& Servicio() { return *actual; }

// Whoever passes a service must replace it before that object dies, or Servicio() would return a
// dangling reference.
void Establecerservicio(Dialogos* servicio) { actual = servicio ? servicio : &silencioso; }

Respuesta Mensaje(QWidget* propietario, const std::u16string& texto, const std::u16string& titulo,
                  Botones botones, Icono icono, int predeterminado) {
  // modalsistema is not among the parameters, so it keeps its default, false.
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
