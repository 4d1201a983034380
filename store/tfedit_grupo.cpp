// The group code of a stored subject or of the group typed on the subject page.
#include "app/TFEdit.h"
#include "platform/dialogos.h"
#include "platform/edicion.h"
#include "store/codigodegrupo.h"

namespace {

// What the user is told about a refused input. The constants below fill the fields by position, so
// their order matters; focoendivision moves the focus to Edit3 after the message.
struct Rechazo {
  const char16_t* texto;
  const char16_t* titulo;
  plataforma::Icono icono;
  bool focoendivision;
};

// The entries are function statics, so the returned reference stays valid after the call.
const Rechazo& Rechazode(tarvelo::Fallodegrupo fallo) {
  using plataforma::Icono;
  static const Rechazo kAnio{u"No ha ingresado un año válido", u"año", Icono::informacion, false};
  static const Rechazo kCero{u"La división debe ser un número mayor que cero.", u"División",
                             Icono::informacion, true};
  static const Rechazo kLetras{
      u"El nombre de la división sólo acepta una única letra (o un número mayor que cero).",
      u"División", Icono::aviso, true};
  static const Rechazo kMayor{
      u"La división de este grupo debe ser una letra o un número comprendido entre \"1\" y "
      u"\"26\".",
      u"División", Icono::aviso, true};
  switch (fallo) {
    case tarvelo::Fallodegrupo::anio: return kAnio;
    case tarvelo::Fallodegrupo::divisioncero: return kCero;
    case tarvelo::Fallodegrupo::divisionmayor: return kMayor;
    // Also reached with ninguno, so the caller must rule out success first.
    default: return kLetras;
  }
}

}  // namespace

// A refused input gives kSingrupo (-1), never a code a real group could have.
std::int32_t TFEdit::Codigodegrupo(std::int32_t indice) {
  // Zero or more picks a stored record, whose group is returned as kept; a negative index means
  // the text typed in Edit2 and Edit3.
  if (indice >= 0) {
    // The index must be below both the count and the container's size: with a count of 3, index 3
    // gives kSingrupo, and no message is shown.
    if (asignaturasliberadas || indice >= cantidadasignaturas ||
        static_cast<std::size_t>(indice) >= asignaturas.size())
      return tarvelo::kSingrupo;
    return asignaturas[static_cast<std::size_t>(indice)].grupo;
  }
  tarvelo::Codigocalculado r = tarvelo::Calcularcodigodegrupo(Edit2->Text().toStdU16String(),
                                                              Edit3->Text().toStdU16String());
  if (r.fallo == tarvelo::Fallodegrupo::ninguno) return r.codigo;
  const Rechazo& rechazo = Rechazode(r.fallo);
  plataforma::Mensaje(this, rechazo.texto, rechazo.titulo, plataforma::Botones::aceptar,
                      rechazo.icono);
  if (rechazo.focoendivision) Edit3->setFocus();
  return tarvelo::kSingrupo;
}
