#pragma once
// Whether a shift's timetable is true of the shift's subject records: the
// viewer, the sheets, the pages and a saved set must never present as the
// school's timetable one made for other data (a subject's hours changed, a
// teacher deleted, a file from elsewhere), whatever left it there.
//
// A timetable fits its records when it holds one row of 54 cells for each
// group the records give (Listadegrupos, the rule the engine numbers rows
// by), each cell free (-1) or the position of a live subject of that row's
// group, every live subject placed exactly its weekly hours, only in periods
// it has available, at most its daily maximum on a day, and no teacher with
// two classes in one period.
//
// An "Imperativa" subject's classes of a day are not required to form one
// block: the program's engine keeps them so, but the search as it was first
// written can keep a timetable whose block a class of another subject split
// (tests/engine/bloque_test.cpp), and a set file holding one must still open
// with its timetable. A change of a subject in place asks it of that subject
// on top of this rule (entry/ordenacionvigente.h says why).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/reconstruccion.h"
#include "store/registros.h"

namespace tarvelo {

// The cells of a timetable against the subject records (free slots
// included, in file order). One pass over the cells and one over the
// records; no value of either is trusted as a size or an index.
bool Celdascorresponden(std::span<const std::int32_t> celdas, std::span<const Asignatura> asignaturas);

// The same for the bytes of a timetable file: a size that is not a whole
// number of cells does not fit.
bool Ordenacioncorresponde(std::span<const unsigned char> bytes, std::span<const Asignatura> asignaturas);

// What a shift's timetable file in the data folder is to its records.
enum class Vigencia {
  sinordenacion,  // none there, or the empty file of a run that found none
  corresponde,
  nocorresponde,
  sinjuzgar,      // the shift's records, or the timetable, could not be read
};

struct Juiciodeordenacion {
  Vigencia vigencia = Vigencia::sinordenacion;
  // sinjuzgar: the system's code of the timetable's open or read that
  // failed; 0 when it was the shift's records that could not be read.
  int error = 0;
  // corresponde: the cells judged, for a caller that asks one thing more of
  // them (a change of a subject in place, entry/ordenacionvigente.h); empty
  // otherwise.
  std::vector<std::int32_t> celdas;
};

// Judges the timetable of one shift in the data folder (ending in "/")
// against that shift's records as Leerregistros read them. A shift with a
// record file that could not be read is not judged: what it holds is not
// known. A file of the wrong size is not read.
Juiciodeordenacion Juzgarordenacion(const std::string& carpeta, std::int32_t turno,
                                    const Registrosdeturno& registros);

}  // namespace tarvelo
