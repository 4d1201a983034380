/*
 * Appends each call to llamadas and answers from the front of a queue: respuestas for message
 * boxes, archivos for open and save dialogs alike, rangos for printing. Each answer serves one
 * call, so answers must be queued in the order the dialogs will come up. Plain messages and
 * notices are recorded but take nothing from a queue.
 */
#include "platform/dialogosguionados.h"

namespace plataforma {
namespace {

// An index that names no button falls back to the first: with sinocancelar, 2 gives cancelar but 3
// gives si.
Respuesta Predeterminada(const Cuadrodemensaje& c) {
  static const Respuesta kAceptar[] = {Respuesta::aceptar};
  static const Respuesta kAceptarcancelar[] = {Respuesta::aceptar, Respuesta::cancelar};
  static const Respuesta kSino[] = {Respuesta::si, Respuesta::no};
  static const Respuesta kSinocancelar[] = {Respuesta::si, Respuesta::no, Respuesta::cancelar};
  switch (c.botones) {
    case Botones::aceptar: return kAceptar[0];
    case Botones::aceptarcancelar: return kAceptarcancelar[c.predeterminado == 1];
    case Botones::sino: return kSino[c.predeterminado == 1];
    case Botones::sinocancelar:
      return kSinocancelar[c.predeterminado >= 0 && c.predeterminado < 3 ? c.predeterminado : 0];
  }
  return Respuesta::ninguna;
}

}  // namespace

Respuesta Dialogosguionados::Mensaje(const Cuadrodemensaje& cuadro) {
  Llamada llamada{Llamada::mensaje, cuadro, {}, {}};
  if (respuestas.empty()) {
    llamada.respuesta = Predeterminada(cuadro);
  } else {
    const Respuestaguionada r = respuestas.front();
    respuestas.pop_front();
    llamada.salida = r.salida;
    // Escape and the close box answer alike: cancelar on sinocancelar, ninguna on sino.
    // llamada.salida still tells them apart.
    llamada.respuesta = r.salida == Salida::boton ? r.respuesta : Respuestadeescape(cuadro.botones);
  }
  llamadas.push_back(llamada);
  return llamada.respuesta;
}

void Dialogosguionados::Mostrarmensaje(const std::u16string& texto) {
  Cuadrodemensaje c;
  c.texto = texto;
  llamadas.push_back({Llamada::mostrarmensaje, c, {}, {}});
}

void Dialogosguionados::Aviso(QWidget* propietario, const std::u16string& titulo,
                              const std::u16string& texto) {
  Cuadrodemensaje c;
  c.propietario = propietario;
  c.titulo = titulo;
  c.texto = texto;
  llamadas.push_back({Llamada::aviso, c, {}, {}});
}

std::optional<std::string> Dialogosguionados::Abrirarchivo(const Dialogodearchivo& dialogo) {
  return Archivo(Llamada::abrirarchivo, dialogo);
}

std::optional<std::string> Dialogosguionados::Guardararchivo(const Dialogodearchivo& dialogo) {
  return Archivo(Llamada::guardararchivo, dialogo);
}

bool Dialogosguionados::Imprimir(Dialogodeimpresion& dialogo, Impresora&) {
  // Recorded before PrintRange is overwritten, so the record keeps the range offered, not the one
  // chosen.
  llamadas.push_back({Llamada::imprimir, {}, {}, dialogo});
  if (rangos.empty()) return false;
  std::optional<Rangodeimpresion> rango = rangos.front();
  rangos.pop_front();
  // A queued nullopt is used up by this call and leaves dialogo unchanged.
  if (!rango) return false;
  dialogo.PrintRange = *rango;
  return true;
}

std::optional<std::string> Dialogosguionados::Archivo(Llamada::Tipo tipo,
                                                      const Dialogodearchivo& dialogo) {
  llamadas.push_back({tipo, {}, dialogo, {}});
  if (archivos.empty()) return std::nullopt;
  // Moved out first, because pop_front destroys the element.
  std::optional<std::string> r = std::move(archivos.front());
  archivos.pop_front();
  return r;
}

}  // namespace plataforma
