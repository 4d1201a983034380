#include "sets/mensajes.h"

#include "store/texto.h"
#include "store/version.h"

namespace tarvelo {

Aviso Avisosimple(std::u16string texto) {
  Aviso a;
  a.texto = std::move(texto);
  return a;
}

void Mostraraviso(const Aviso& aviso, QWidget* propietario) {
  if (aviso.simple) {
    plataforma::Servicio().Mostrarmensaje(aviso.texto);
    return;
  }
  plataforma::Mensaje(propietario, aviso.texto, aviso.titulo, aviso.botones, aviso.icono);
}

Aviso Avisodearchivo(const std::u16string& texto) {
  return {false, kErrordearchivo + texto, kTitulodearchivo, plataforma::Botones::aceptar,
          plataforma::Icono::error};
}

Aviso Preguntadecambios() {
  return {false, kPreguntadecambios, kTitulodepregunta, plataforma::Botones::sino,
          plataforma::Icono::pregunta};
}

const Dialogodearchivo& Dialogoabrir() {
  static const Dialogodearchivo d{
      u"Abrir un archivo de Tarvelo", u"Archivo de Tarvelo", u"*.tvl", u"tvl", false, true};
  return d;
}

const Dialogodearchivo& Dialogoguardar() {
  static const Dialogodearchivo d{u"", u"Archivo de Tarvelo", u"*.tvl", u"tvl", true, false};
  return d;
}

std::u16string Titulodeconjunto(const std::u16string& archivo) {
  return Titulodeprograma() + u" - " + Nombresinextension(archivo);
}

}  // namespace tarvelo
