#pragma once
// A subject among those already entered: a change of a stored subject, and
// the global analysis that refuses a subject when the blocked-slot mask,
// worked out with the subject counted among its group's and its teacher's
// subjects, leaves no slot of the week free.
#include <cstdint>
#include <functional>
#include <string_view>

#include "entry/mascara.h"
#include "store/registros.h"
#include "store/tablasderegistros.h"

namespace tarvelo {

// The question asked before a stored subject is changed (Yes and No, "Yes" first).
inline constexpr std::u16string_view kPreguntadecambio =
    u"Está modificando una asignatura existente.\nPara aceptar los cambios, pulse sobre el botón "
    u"\"Sí\".";
inline constexpr std::u16string_view kTitulodecambio = u"Asignaturas";

// Thrown when the table cannot take the subject for the analysis.
inline constexpr std::u16string_view kSinmemoria = u"Error durante la asignación de memoria.";

// Names equal over at most the field's 30 units up to the NUL, the letters
// A-Z equal to a-z and every other character only to itself.
bool Mismonombredeasignatura(const char16_t (&a)[kLargonombre], const char16_t (&b)[kLargonombre]);

// The position of the first entry with the record's teacher, name and group
// (a change of that subject), -1 for none.
std::int32_t Buscarasignaturaigual(const Tabladeasignaturas& tabla, const Asignatura& registro);

// The global analysis: for as long as `marcar` runs, the table holds a copy
// of the record as one more entry and, when cambio is a position, the stored
// subject being changed is set aside (Asignaturaapartada: its old data count
// for nothing). `marcar` gives the blocked-slot mask over the table as
// it is then (1 where the subject cannot go). Gives the number of free slots.
// The table is restored before this returns, on every way out: a failure of
// `marcar` passes on with the table as it was, and a table that cannot grow
// throws Error(kSinmemoria).
std::int32_t Analisisglobal(Tabladeasignaturas& tabla, const Asignatura& registro,
                            std::int32_t cambio, const std::function<Mascara()>& marcar);

}  // namespace tarvelo
