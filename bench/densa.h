#pragma once
// The hard variant's schools: every group's week full, teachers nearly so.
#include "bench/azar.h"
#include "bench/escuela.h"

namespace banco {

// A dense school of so many groups (`divisiones` a year), subjects and
// teachers, built around a hidden timetable, or false when this try's draw
// did not come out (the caller tries again with another seed).
bool Intentardensa(int grupos, int asignaturas, int profesores, int divisiones, Azar& azar,
                   Escuela& escuela);

}  // namespace banco
