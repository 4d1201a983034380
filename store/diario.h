#pragma once
// A change of one shift's records that must happen whole: a new teacher or
// subject, a subject changed in place, the deletion of a subject, of a
// teacher with his subjects or of a whole shift. Before its first write the
// change is written down whole in the data folder's journal; then its writes
// go into the record files, each confirmed, the timetable it voids is
// deleted, the tree is written, and the journal goes last. Each step is on
// the disk before the next counts on it (a file's bytes by fdatasync, a name
// by an fsync of the folder), so a power cut keeps no more than a kill does.
// A run killed at any step leaves the journal behind, and the next start
// ends the change from it before it reads a record (Terminarcambiopendiente):
// the data is the data before the change or after it, never a part of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace tarvelo {

// The journal in the data folder: hidden, never a ".dat" file, so no save
// packs it. It belongs to the working set it was written for: a swap of the
// working set moves it aside with that set's files, and deletes it with them
// once the new set is in.
inline constexpr char kArchivodiario[] = ".tarvelo-diario";
// A journal that could not be read as ours (damaged on the disk, or not a
// regular file) is never deleted: it is set aside under this name and a
// number ("-1", "-2"...), and the user is told where.
inline constexpr char kPrefijodiarioapartado[] = ".tarvelo-diario-dañado-";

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

// The shift's timetable file as the change found it: the one a start that
// finishes the change may delete. A timetable made after the change (a
// generation run once it was whole) is never the one the change voided.
struct Huellaordenacion {
  bool hay = false;          // there was one
  std::uint64_t tamano = 0;  // its size and the check sum of its bytes
  std::uint64_t suma = 0;
  bool operator==(const Huellaordenacion&) const = default;
};

struct Cambioderegistros {
  std::int32_t turno = 1;
  // Made in this order. Several may go into one file (a teacher's subjects
  // blanked one by one): each is checked, at a start, against the file as
  // the writes before it left it.
  std::vector<Cambiodearchivo> escrituras;
  bool descartarordenacion = false;         // the shift's timetable no longer fits its records
  std::optional<std::string> indice;        // the index file's bytes afterwards
  Huellaordenacion ordenacion = {};         // filled in by Hacercambio when the timetable is voided
  bool operator==(const Cambioderegistros&) const = default;
};

// The timetable file as it is now (nothing there: `hay` false). One that
// cannot be read (`error`) counts as there, and matches only another such.
Huellaordenacion Huelladeordenacion(const std::string& ruta, int& error);

// A write of `cantidad` bytes at `posicion` (at most the file's size: never a
// hole) into an open record file, with what it covers and the file's size
// read from the file as it is now; nothing is written. 0, or the errno of
// the read (EINVAL for a position past the end).
int Prepararescritura(int archivo, bool profesores, std::int64_t posicion,
                      const void* bytes, std::size_t cantidad, Cambiodearchivo& escritura);
// The cut of an open record file to nothing, with all it holds now.
int Prepararvaciado(int archivo, bool profesores, Cambiodearchivo& escritura);
// Makes one write through an open file, confirmed (store/escritura.h): 0, or
// the errno of the failure after the file's old bytes and size were put back.
int Aplicarescritura(int archivo, const Cambiodearchivo& escritura);

// The journal's bytes, and back. A journal that is not whole, not ours or
// names what no change of ours writes gives nothing.
std::string Codificarcambio(const Cambioderegistros& cambio);
std::optional<Cambioderegistros> Decodificarcambio(std::string_view bytes);

// How many of the change's writes the two files show made, in order: the
// largest h such that the files are exactly as the first h writes leave
// them (each write checked against the file as the writes before it left
// it); nothing when no h fits. `profesores` and `asignaturas` are the whole
// files as they are now.
std::optional<std::size_t> Escriturashechas(const Cambioderegistros& cambio,
                                           const std::vector<unsigned char>& profesores,
                                           const std::vector<unsigned char>& asignaturas);

struct Resultadodecambio {
  // 0: every write is in the files. Otherwise the errno of the write that
  // failed (`fallida`, its index) or of the journal (`fallida` == the number
  // of writes): the files are then as they were before the change...
  int error = 0;
  std::size_t fallida = 0;
  // ...unless a write already made could not be undone either: the change
  // then stopped part-way, its journal stays in the data folder, and the
  // next start ends it (nothing else may change the records before then).
  bool amedias = false;
  int errorordenacion = 0;  // the timetable could not be deleted
  int errorindice = 0;      // the index file could not be written
  // The journal of a change that ended (whole, or undone whole) could not be
  // removed, or its folder not synced: the files are right, and the journal
  // left is one a start recognises as ended (nothing to redo or undo).
  int errordiario = 0;
};

// Makes the change through the shift's record files, held open for update
// (descriptors), in the data folder `carpeta` (ending in "/").
Resultadodecambio Hacercambio(const std::string& carpeta, Cambioderegistros cambio, int archivoprofesores,
                              int archivoasignaturas);

enum class Pendiente {
  ninguno,    // no journal
  terminado,  // a change cut short is now whole
  sinhacer,   // none of its writes had been made: the journal went, nothing was written
  deshecho,   // it could not be finished: the files are as before it
  ajeno,      // read whole, but the files are in no state of it: dropped, nothing written
  danado,     // damaged, or not a regular file: set aside (`apartado`), the timetables voided
  fallido,    // it could not be read, or neither finished nor undone: it stays for the next start
};
struct Resultadodependiente {
  Pendiente estado = Pendiente::ninguno;
  std::int32_t turno = 0;
  int error = 0;            // deshecho, fallido: the errno that stopped it
  int errorordenacion = 0;  // terminado, danado: a timetable could not be deleted
  std::string ordenacion;   // ...that one's path
  int errorindice = 0;      // terminado: the index file could not be written
  int errordiario = 0;      // the journal could not be removed (terminado, sinhacer, deshecho, ajeno)
  std::string apartado;     // danado: where the journal is now
  bool sinleer = false;     // fallido: the journal, or a record file, could not be read
};

// Ends the change whose journal a killed run, or a change that stopped
// part-way, left in the data folder, before anything reads a record. The
// writes the files show made (Escriturashechas) decide: none, the journal
// goes and nothing is written; some or all, the change is finished (the
// timetable it voided deleted only when it is still the one the change
// found), or undone when a write fails. A journal that does not read (a
// failing disk) stays, and so does one that can be neither finished nor
// undone: the start must stop. A damaged one, or one that is not a regular
// file, is set aside, and every shift's timetable goes: its change may be
// in the files in part.
Resultadodependiente Terminarcambiopendiente(const std::string& carpeta);

}  // namespace tarvelo
