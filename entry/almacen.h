#pragma once
// Storing teachers and subjects in the current shift's record files, and
// blanking them: where a record goes (the last free slot, else the end), the
// number it takes (the smallest one free), and the write that stores it or
// blanks it, for a change of the records made whole (store/diario.h). The record files may come from a set made elsewhere: a number
// outside its range is never used as an index, a free slot never matches a
// record being stored, and a file's partial last record is never counted.
#include <cstdint>
#include <vector>

#include "store/diario.h"
#include "store/registros.h"

namespace tarvelo {

// Subject numbers of one teacher: 1 to 54, one per slot of the week.
constexpr std::int32_t kMaximodeasignaturas = kCeldas;

// Two name fields equal as the stores compare them: unit by unit up to the
// first NUL (or over the whole field), the letters a to z equal to A to Z and
// no other character folded (ñ differs from Ñ).
bool Mismonombredecampo(const char16_t (&a)[kLargonombre], const char16_t (&b)[kLargonombre]);

// Where a new teacher goes among a file's records: a stored teacher of the same
// surname and first name is a duplicate; otherwise the smallest number no
// record holds and the last free slot (the record count when there is none).
struct Lugardeprofesor {
  bool duplicado = false;
  std::int32_t numero = 0;
  std::int32_t posicion = 0;
};
Lugardeprofesor Ubicarprofesor(const std::vector<Profesor>& registros, const Profesor& nuevo);

// Where a subject goes: over the first live subject of the same teacher, name
// and group code (it keeps that number); else, as a new subject, the smallest
// number from 1 to 54 its teacher does not use and the last free slot (the
// record count when there is none); or nowhere when all 54 are used.
struct Lugardeasignatura {
  enum Tipo { reemplazo, nueva, sinnumero } tipo = nueva;
  std::int32_t posicion = 0;
  std::int32_t numero = 0;
};
Lugardeasignatura Ubicarasignatura(const std::vector<Asignatura>& registros, const Asignatura& a);

// What storing a record will do.
enum class Alta {
  nueva,        // a new record
  reemplazada,  // a stored subject replaced in place
  duplicada,    // a teacher already in the file: nothing to write
  sinnumero,    // the teacher uses all 54 subject numbers: nothing to write
  fallida,      // the file could not be read: nothing to write
};
struct Resultadodealta {
  Alta alta = Alta::fallida;
  std::int32_t posicion = -1;  // the record's position in its file
  int error = 0;               // the system's code of a failure
  Escrituraenlugar escritura;  // nueva, reemplazada: the write that stores it
};

// Each function below takes a record file open for update with its name in
// the data folder, the name the write it prepares goes to.
//
// Reads the open file as it stands and places the record, as the write of a
// change of the shift's records (store/diario.h); nothing is written. The
// record's numero is set to the number it is stored with (0 when it is not
// stored). Alta::fallida only when a read failed: nothing was written yet.
Resultadodealta Prepararprofesor(const Archivoabierto& archivo, Profesor& registro);
Resultadodealta Prepararasignatura(const Archivoabierto& archivo, Asignatura& registro);

// What the user is told when the file a record was to go into could not be
// read first (Alta::fallida): a read error, not a write error, naming the
// shift's file (`ruta`) and the cause, and that the record is not stored.
std::u16string Textodealtasinleer(bool profesor, const std::string& ruta, int codigo);

// The write of a blank record over position i of the open file: 0, or the
// system's code of a failure. A position outside the file's records is
// refused (EINVAL).
int Prepararblancodeprofesor(const Archivoabierto& archivo, std::int32_t posicion, Escrituraenlugar& escritura);
int Prepararblancodeasignatura(const Archivoabierto& archivo, std::int32_t posicion, Escrituraenlugar& escritura);

// The writes that delete the teacher at position `posicion` of the open
// teacher file with every live subject of his number that the open subject
// file holds now: each subject blanked, in file order, then the teacher. 0,
// or the system's code of a failure (EINVAL: no stored teacher there), with
// `enprofesores`, when given, saying whether it was the teacher file's.
int Prepararbajadeprofesor(const Archivoabierto& profesores, const Archivoabierto& asignaturas, std::int32_t posicion,
                           std::vector<Escrituraenlugar>& escrituras, bool* enprofesores = nullptr);

// The positions of a teacher's live subjects, ascending.
std::vector<std::int32_t> Asignaturasdelprofesor(const std::vector<Asignatura>& registros,
                                                 std::int32_t profesor);

// The first stored teacher with this number; -1 when there is none.
std::int32_t Posiciondelprofesor(const std::vector<Profesor>& registros, std::int32_t numero);

}  // namespace tarvelo
