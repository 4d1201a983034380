#pragma once
// A change of one shift's records that must happen whole: a new teacher or
// subject, a subject changed in place, the deletion of a subject, of a
// teacher with his subjects or of a whole shift. It is made through the
// data folder's journal (durable/diario.h): written down whole first, then
// its writes, then a commit record; the timetable it voids and the tree it
// gives follow, and the journal goes last. A run killed at any step, or a
// power cut, leaves the journal, and the next start ends the change from it
// (Terminarcambiopendiente) before it reads a record: the records are the
// ones before the change or the ones after it, never a part of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "durable/diario.h"

namespace tarvelo {

// One write of the change into one of the shift's two record files.
struct Cambiodearchivo {
  bool profesores = false;             // the teacher file; else the subject file
  bool vaciar = false;                 // the file is cut to nothing
  std::int64_t posicion = 0;           // where `despues` goes; 0 when vaciar
  std::int64_t tamanoanterior = 0;     // the file's size before this write
  std::vector<unsigned char> antes;    // the bytes `despues` covers, as they were (all of them when vaciar)
  std::vector<unsigned char> despues;  // the bytes written; none when vaciar
  bool operator==(const Cambiodearchivo&) const = default;
};

struct Cambioderegistros {
  std::int32_t turno = 1;
  // Made in this order; several may go into one file (a teacher's subjects
  // blanked one by one), each over the file as the writes before it left it.
  std::vector<Cambiodearchivo> escrituras;
  bool descartarordenacion = false;   // the shift's timetable no longer fits its records
  std::optional<std::string> indice;  // the index file's bytes afterwards
  bool operator==(const Cambioderegistros&) const = default;
};

// A write of `cantidad` bytes at `posicion` (at most the file's size: never a
// hole) into an open record file, with what it covers and the file's size
// read from the file as it is now; nothing is written. 0, or the errno of
// the read (EINVAL for a position past the end).
int Prepararescritura(int archivo, bool profesores, std::int64_t posicion, const void* bytes,
                      std::size_t cantidad, Cambiodearchivo& escritura);
// The cut of an open record file to nothing, with all it holds now.
int Prepararvaciado(int archivo, bool profesores, Cambiodearchivo& escritura);
// Makes one write through an open file, with no journal, and flushes it: 0
// or the errno. (Only for setting up files; a change goes through Hacercambio.)
int Aplicarescritura(int archivo, const Cambiodearchivo& escritura);

// The change as the journal writes it down: the shift's file names, the
// timetable it voids and the index it writes.
Transaccion Transacciondecambio(const Cambioderegistros& cambio);

struct Resultadodecambio {
  // 0: every write is in the files. Otherwise the errno of the write that
  // failed (`fallida`, its index) or of the journal (`fallida` == the number
  // of writes): the files are then as they were before the change...
  int error = 0;
  std::size_t fallida = 0;
  // The file that call was on, by its path: the shift's record file of the
  // write that failed, or the journal (kArchivodiario); what the user is told.
  std::string archivo;
  // ...unless a write already made could not be undone either: the change
  // then stopped part-way, its journal stays in the data folder, and the
  // next start ends it (nothing else may change the records before then).
  bool amedias = false;
  int errorordenacion = 0;  // the timetable could not be deleted
  int errorindice = 0;      // the index file could not be written
  // The journal of a change that ended (whole, or undone whole) could not be
  // removed, or its folder not synced: the files are right, and a start ends
  // the journal left again without changing them.
  int errordiario = 0;
  // With errordiario: the journal was removed, only the folder's sync failed.
  bool diarioquitado = false;
};

// Makes the change through the shift's record files, held open for update
// (descriptors), in the data folder `carpeta` (ending in "/").
Resultadodecambio Hacercambio(const std::string& carpeta, const Cambioderegistros& cambio, int archivoprofesores,
                              int archivoasignaturas);

// Ends the change whose journal a killed run, or a change that stopped
// part-way, left in the data folder, before anything reads a record. A
// journal set aside takes every shift's timetable with it: its change may
// be in the records in part.
Resultadodependiente Terminarcambiopendiente(const std::string& carpeta);

}  // namespace tarvelo
