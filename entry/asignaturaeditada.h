#pragma once
// The stored subject that the subject page names, and setting it aside while
// the availability of the page's subject is worked out.
#include <cstdint>
#include <span>
#include <string_view>

#include "store/registros.h"

namespace tarvelo {

// The index of the first subject of teacher `profesor` whose name, year (as
// decimal text, no leading zeros) and division are exactly the page's texts
// (same units: letter case counts, nothing trimmed); -1 when none is. Free
// slots belong to no teacher and never match.
std::int32_t Buscarasignaturaeditada(std::span<const Asignatura> asignaturas,
                                     std::int32_t profesor, std::u16string_view nombre,
                                     std::u16string_view anio, std::u16string_view division);

// A stored subject left out of an analysis: no weekly hours and none of its
// slots available while the guard lives. Its record is put back byte for byte
// when the guard ends, whichever way (an exception too).
class Asignaturaapartada {
 public:
  explicit Asignaturaapartada(Asignatura& registro);
  ~Asignaturaapartada();
  Asignaturaapartada(const Asignaturaapartada&) = delete;
  Asignaturaapartada& operator=(const Asignaturaapartada&) = delete;

  // Whether the slot was available before it was set aside.
  bool Teniadisponible(int celda) const;

 private:
  Asignatura& registro;
  const Asignatura guardada;
};

}  // namespace tarvelo
