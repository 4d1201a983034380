// The group code of a stored subject or of the group typed on the subject page.
#include "app/TFEdit.h"
#include "platform/dialogos.h"
#include "platform/edicion.h"
#include "store/codigodegrupo.h"

// A refused input gives kSingrupo (-1), never a code a real group could have.
std::int32_t TFEdit::Codigodegrupo(std::int32_t indice) {
  if (indice >= 0) {
    if (asignaturas.liberada || indice >= asignaturas.cantidad ||
        static_cast<std::size_t>(indice) >= asignaturas.registros.size())
      return tarvelo::kSingrupo;
    return asignaturas.registros[static_cast<std::size_t>(indice)].grupo;
  }
  tarvelo::Codigocalculado r = tarvelo::Calcularcodigodegrupo(Edit2->Text().toStdU16String(),
                                                              Edit3->Text().toStdU16String());
  if (r.fallo == tarvelo::Fallodegrupo::ninguno) return r.codigo;
  const tarvelo::Rechazodegrupo& rechazo = tarvelo::Rechazode(r.fallo);
  plataforma::Mensaje(this, std::u16string(rechazo.texto), std::u16string(rechazo.titulo),
                      plataforma::Botones::aceptar,
                      rechazo.aviso ? plataforma::Icono::aviso : plataforma::Icono::informacion);
  if (rechazo.focoendivision) Edit3->setFocus();
  return tarvelo::kSingrupo;
}
