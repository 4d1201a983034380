#include "entry/ordenacionvigente.h"

#include "store/ordenacion.h"
#include "store/reconstruccion.h"
#include "store/vigencia.h"

namespace tarvelo {

namespace {

// The extra of a change: the subject's classes of each day in one block when
// it is "Imperativa". Asked only of cells that fit the records, so the
// subject is in its group's row alone and meets each period at most once: a
// day's classes are one block exactly when they fill the periods from its
// first to its last.
bool Unbloquepordia(std::span<const std::int32_t> celdas, std::int32_t posicion, const Asignatura& cambiada) {
  if (cambiada.contiguidad != kImperativa) return true;
  int cuantas[kDias] = {}, primera[kDias] = {}, ultima[kDias] = {};
  for (std::size_t c = 0; c < celdas.size(); ++c) {
    if (celdas[c] != posicion) continue;
    const int dia = int(c % kCeldas) / kHoras, hora = int(c % kCeldas) % kHoras;
    if (cuantas[dia]++ == 0) primera[dia] = hora;
    ultima[dia] = hora;
  }
  for (int d = 0; d < kDias; ++d)
    if (cuantas[d] > 0 && ultima[d] - primera[d] + 1 != cuantas[d]) return false;
  return true;
}

}  // namespace

bool Anulaordenacion(const std::string& carpeta, std::int32_t turno, std::span<const Asignatura> asignaturas,
                     std::int32_t posicion, const Asignatura& cambiada) {
  // The records as they will be after the change. For a position they do
  // not hold, none: judged against no groups, any timetable there but the
  // empty file does not fit, and is voided.
  Registrosdeturno despues;
  const bool cabe = posicion >= 0 && std::size_t(posicion) < asignaturas.size();
  if (cabe) {
    despues.asignaturas.assign(asignaturas.begin(), asignaturas.end());
    despues.asignaturas[std::size_t(posicion)] = cambiada;
  }
  const Juiciodeordenacion juicio = Juzgarordenacion(carpeta, turno, despues);
  switch (juicio.vigencia) {
    case Vigencia::sinordenacion: return false;
    case Vigencia::corresponde: return !cabe || !Unbloquepordia(juicio.celdas, posicion, cambiada);
    case Vigencia::nocorresponde:
    case Vigencia::sinjuzgar: break;
  }
  return true;
}

}  // namespace tarvelo
