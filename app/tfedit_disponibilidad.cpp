// "Ingresar horas disponibles": the subject page's grid opened on the slots
// that the page's subject can still take, and the blocked-slot mask behind it.
#include <QCheckBox>
#include <algorithm>
#include <optional>
#include <span>

#include "app/TFEdit.h"
#include "entry/asignaturaeditada.h"
#include "entry/mascara.h"
#include "platform/botones.h"
#include "platform/dialogos.h"
#include "platform/edicion.h"

namespace {

// The table's records as a span; nothing once the table is freed.
std::span<tarvelo::Asignatura> Registros(tarvelo::Tabladeasignaturas& t) {
  if (t.liberada || t.cantidad <= 0) return {};
  const auto n = std::min<std::size_t>(std::size_t(t.cantidad), t.registros.size());
  return {t.registros.data(), n};
}

}  // namespace

void TFEdit::Marcarhorasbloqueadas(std::int32_t, std::int32_t grupo) {
  // The answer does not depend on the edited subject's index: a stored subject
  // is left out by setting it aside, a new one counted by a copy in the table.
  tarvelo::Marcarhorasbloqueadas(bloqueadas, Registros(asignaturas), grupo, profesoractual);
}

std::int32_t TFEdit::Buscarasignaturaeditada() {
  return tarvelo::Buscarasignaturaeditada(
      Registros(asignaturas), profesoractual, Edit1->Text().toStdU16String(),
      Edit2->Text().toStdU16String(), Edit3->Text().toStdU16String());
}

void TFEdit::Button2Click(QObject*) {
  if (profesoractual <= 0) {
    plataforma::Mensaje(this,
                        u"Antes de ingresar los datos de una asignatura, debe indicar el profesor "
                        u"a quién pertenece.",
                        u"¿Profesor?", plataforma::Botones::aceptar, plataforma::Icono::pregunta);
    return;
  }
  for (plataforma::Edicion* campo : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
    if (!campo->Text().isEmpty()) continue;
    plataforma::Mensaje(this,
                        u"Antes de ingresar las horas disponibles para esta asignatura, debe "
                        u"completar los datos anteriores (su nombre, grupo, horas semanales y "
                        u"bloque máximo de horas contiguas).\n",
                        u"Horas disponibles", plataforma::Botones::aceptar,
                        plataforma::Icono::informacion);
    return;
  }
  for (int n = 4; n <= 18; ++n)
    if (plataforma::Botonrapido* boton = SpeedButton(n)) boton->setEnabled(true);

  // The page's stored subject, if it names one, is left out of the mask and
  // gets its own slots back ticked: editing starts from its stored periods.
  const std::int32_t indice = Buscarasignaturaeditada();
  const std::int32_t grupo = Codigodegrupo(indice);
  std::optional<tarvelo::Asignaturaapartada> apartada;
  if (indice >= 0) apartada.emplace(asignaturas.registros[std::size_t(indice)]);
  Marcarhorasbloqueadas(-1, grupo);
  for (int n = 1; n <= tarvelo::kCeldas; ++n) {
    QCheckBox* casilla = CheckBox(n);
    if (!casilla) continue;
    casilla->setChecked(false);
    if (bloqueadas[std::size_t(n - 1)] == 0) casilla->setEnabled(true);
    if (apartada && apartada->Teniadisponible(n - 1)) {
      casilla->setChecked(true);
      casilla->setEnabled(true);
    }
  }
}
