/*
 * Finds a stored subject by a linear search, and takes one out of the reckoning for a guard's
 * lifetime by changing the record in place and copying the saved one back.
 */
#include "entry/asignaturaeditada.h"

#include <cstring>

#include "store/texto.h"

namespace tarvelo {

std::int32_t Buscarasignaturaeditada(std::span<const Asignatura> asignaturas,
                                     std::int32_t profesor, std::u16string_view nombre,
                                     std::u16string_view anio, std::u16string_view division) {
  for (std::size_t i = 0; i < asignaturas.size(); ++i) {
    const Asignatura& a = asignaturas[i];
    // Without the second test, a search for teacher -1 would match the free slots.
    if (a.profesor != profesor || a.profesor == -1) continue;
    if (Textodecampo(a.nombre) == nombre && Entero(a.anio) == anio &&
        Textodecampo(a.division) == division)
      return std::int32_t(i);
  }
  return -1;
}

// guardada is copied before the body clears anything, so Teniadisponible still answers from the
// old availability.
Asignaturaapartada::Asignaturaapartada(Asignatura& r) : registro(r), guardada(r) {
  registro.horassemanales = 0;
  for (auto& dia : registro.disponibilidad)
    for (char16_t& celda : dia)
      if (celda == kLibre) celda = 0;
}

Asignaturaapartada::~Asignaturaapartada() { std::memcpy(&registro, &guardada, sizeof registro); }

bool Asignaturaapartada::Teniadisponible(int celda) const {
  if (celda < 0 || celda >= kCeldas) return false;
  return guardada.disponibilidad[celda / kHoras][celda % kHoras] == kLibre;
}

}  // namespace tarvelo
