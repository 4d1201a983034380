#pragma once
// A change of one shift's records that must happen whole: a new teacher or
// subject, a subject changed in place, the deletion of a subject, of a
// teacher with his subjects or of a whole shift. It is made through the
// data folder's journal (durable/diario.h): written down whole first, then
// its writes, then a commit record; the timetable it voids and the tree it
// gives follow, and the journal goes last. A run killed at any step, or a
// power cut, leaves the journal, and the next start ends the change from it
// (Terminartransaccionpendiente, with every shift's timetable as the files
// its change voids) before it reads a record: the records are the
// ones before the change or the ones after it, never a part of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "durable/diario.h"

namespace tarvelo {

struct Cambioderegistros {
  std::int32_t turno = 1;
  // Made in this order; several may go into one file (a teacher's subjects
  // blanked one by one), each over the file as the writes before it left it.
  // Each names its file: the shift's teacher or subject file.
  std::vector<Escrituraenlugar> escrituras;
  bool descartarordenacion = false;   // the shift's timetable no longer fits its records
  std::optional<std::string> indice;  // the index file's bytes afterwards
  bool operator==(const Cambioderegistros&) const = default;
};

// A write of `cantidad` bytes at `posicion` (at most the file's size: never a
// hole) into an open record file, with what it covers and the file's size
// read from the file as it is now; nothing is written. 0, or the errno of
// the read (EINVAL for a position past the end).
int Prepararescritura(const Archivoabierto& archivo, std::int64_t posicion, const void* bytes,
                      std::size_t cantidad, Escrituraenlugar& escritura);
// The cut of an open record file to nothing, with all it holds now.
int Prepararvaciado(const Archivoabierto& archivo, Escrituraenlugar& escritura);

// The most bytes the journal of a change of one shift's records can take,
// with its record files within the limits (store/limites.h): each record of
// the two files written at most once, before and after (a teacher blanked
// with all his subjects; a new one at a file's end), or the file emptied
// whole; one timetable voided; and the index written whole, an index file's
// most lines each at its longest, three bytes a character in UTF-8. A
// change past it is refused, and a start sets a larger journal aside unread.
std::uint64_t Largomaximodecambio();

// The change as the journal writes it down: the shift's file names, the
// timetable it voids and the index it writes.
Transaccion Transacciondecambio(const Cambioderegistros& cambio);

// Makes the change through the shift's record files, held open for update
// (descriptors), in the data folder `carpeta` (ending in "/"). A change that
// stopped part-way (`amedias`) leaves its journal: the next start ends it,
// and nothing else may change the records before then.
Resultadodetransaccion Hacercambio(const std::string& carpeta, const Cambioderegistros& cambio, int archivoprofesores,
                              int archivoasignaturas);

}  // namespace tarvelo
