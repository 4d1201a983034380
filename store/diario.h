#pragma once
// A change of one shift's records that must happen whole: a new teacher or
// subject, a subject changed in place, the deletion of a subject, of a
// teacher with his subjects or of a whole shift. Before its first write the
// change is written down whole in the data folder's journal; then its writes
// go into the record files, each confirmed, the timetable it voids is
// deleted, the tree is written, and the journal goes last. A run killed at
// any step leaves the journal behind, and the next start ends the change
// from it before it reads a record (Terminarcambiopendiente): the data is
// the data before the change or after it, never a part of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/accesoaarchivos.h"

namespace tarvelo {

// The journal in the data folder: hidden, never a ".dat" file, so no save
// packs it; a set swapped out of the data folder takes it along.
inline constexpr char kArchivodiario[] = ".tarvelo-diario";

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
  std::vector<Cambiodearchivo> escrituras;  // made in this order
  bool descartarordenacion = false;         // the shift's timetable no longer fits its records
  std::optional<std::string> indice;        // the index file's bytes afterwards
  bool operator==(const Cambioderegistros&) const = default;
};

// A write of `cantidad` bytes at `posicion` (at most the file's size: never a
// hole) into an open record file, with what it covers and the file's size
// read from the file as it is now; nothing is written. 0, or the errno of
// the read (EINVAL for a position past the end).
int Prepararescritura(Accesoaarchivos& acceso, int archivo, bool profesores, std::int64_t posicion,
                      const void* bytes, std::size_t cantidad, Cambiodearchivo& escritura);
// The cut of an open record file to nothing, with all it holds now.
int Prepararvaciado(Accesoaarchivos& acceso, int archivo, bool profesores, Cambiodearchivo& escritura);
// Makes one write through an open file, confirmed (store/escritura.h): 0, or
// the errno of the failure after the file's old bytes and size were put back.
int Aplicarescritura(Accesoaarchivos& acceso, int archivo, const Cambiodearchivo& escritura);

// The journal's bytes, and back. A journal that is not whole, not ours or
// names what no change of ours writes gives nothing: it came from elsewhere.
std::string Codificarcambio(const Cambioderegistros& cambio);
std::optional<Cambioderegistros> Decodificarcambio(std::string_view bytes);

struct Resultadodecambio {
  // 0: every write is in the files. Otherwise the errno of the write that
  // failed (`fallida`, its index) or of the journal (`fallida` == the number
  // of writes): the files are then as they were before the change...
  int error = 0;
  std::size_t fallida = 0;
  // ...unless a write already made could not be undone either: the change
  // then stopped part-way, the files are what they are, and the timetable
  // it voids is deleted all the same.
  bool amedias = false;
  int errorordenacion = 0;  // the timetable could not be deleted
  int errorindice = 0;      // the index file could not be written
};

// Makes the change through the shift's record files, held open for update
// (descriptors), in the data folder `carpeta` (ending in "/").
Resultadodecambio Hacercambio(const std::string& carpeta, const Cambioderegistros& cambio,
                              int archivoprofesores, int archivoasignaturas,
                              Accesoaarchivos& acceso = Accesodelsistema());

enum class Pendiente {
  ninguno,    // no journal
  terminado,  // a change cut short is now whole
  deshecho,   // it could not be finished: the files are as before it
  ajeno,      // the journal did not fit the files (nor whole, nor ours): dropped, nothing written
  fallido,    // it could be neither finished nor undone: the journal stays for the next start
};
struct Resultadodependiente {
  Pendiente estado = Pendiente::ninguno;
  std::int32_t turno = 0;
  int error = 0;            // deshecho, fallido: the errno that stopped it
  int errorordenacion = 0;  // terminado: the timetable could not be deleted
  int errorindice = 0;      // terminado: the index file could not be written
};

// Ends the change whose journal a killed run left in the data folder, as the
// header says. Every write is checked first: each must find the file as the
// change left it before that write, or after it, in order; anything else
// means the journal is not about these files, and nothing is written.
Resultadodependiente Terminarcambiopendiente(const std::string& carpeta,
                                             Accesoaarchivos& acceso = Accesodelsistema());

}  // namespace tarvelo
