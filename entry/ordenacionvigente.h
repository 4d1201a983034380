#pragma once
// Whether a shift's timetable survives a change of one of its stored subjects
// in place. The change keeps the subject's position and number, so the
// timetable's cells still name it. The timetable stays only while it fits the
// records with the change made, by the one rule every load, the viewer and a
// save judge it by (store/vigencia.h: Juzgarordenacion, Celdascorresponden),
// so that a change never keeps a timetable the next load would throw away.
//
// On top of that rule, one thing more: the subject changed, when it is
// "Imperativa", has its classes of each day in one unbroken block. The load
// does not ask it, because a timetable that the search as first written made
// may hold a split block and the set that carries it must still open with it;
// nobody has said anything new of its subjects since it was made. A change is
// the user stating the subject now: a timetable kept through it goes on being
// shown as this subject's, so it must be one the program's own engine could
// give the subject as stated, and that engine never splits an "Imperativa"
// day. The other subjects are as the load left them.
#include <cstdint>
#include <span>
#include <string>

#include "store/registros.h"

namespace tarvelo {

// Whether the change of the subject at `posicion` of the shift's records
// `asignaturas` into `cambiada` voids the shift's timetable file in the data
// folder (ending in "/"). Not when there is none to void (no file, or the
// empty file of a run that found none); yes when it does not fit the records
// with the change made, or cannot be read (a timetable nobody can check is
// not kept), or breaks the block above. A position the records do not hold
// cannot be judged: only a folder with no timetable is left as it is.
bool Anulaordenacion(const std::string& carpeta, std::int32_t turno, std::span<const Asignatura> asignaturas,
                     std::int32_t posicion, const Asignatura& cambiada);

}  // namespace tarvelo
