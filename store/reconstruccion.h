#pragma once
// What the working data set left in the data folder says by itself: whether
// it holds records, and the tree of shifts, teachers and subjects rebuilt
// from the record files when the index file cannot be used.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/indice.h"
#include "store/registros.h"

namespace tarvelo {

// Whether a teacher or subject file of any shift in the folder (ending in
// "/") has at least one byte: a run that did not close left its data there.
struct Registrosdetrabajo {
  bool hay = false;
  // Not `hay`, and a file that is there, or may be, could not be measured:
  // whether there are records is not known. Its errno and path.
  int error = 0;
  std::string ruta;
};
Registrosdetrabajo Hayregistrosdetrabajo(const std::string& carpeta);

// A record file that is there but could not be read whole.
struct Archivoilegible {
  std::string ruta;
  int codigo = 0;  // the errno of the failure (EFBIG: more records than a shift can have; ENOMEM: no memory left)
  // The size of the open file, from its descriptor; 0 when it did not open.
  // Motivodearchivo tells an EFBIG by it.
  std::uint64_t tamano = 0;
  bool operator==(const Archivoilegible&) const = default;
};

// A record file whose length is not a whole number of records: its whole
// records are read as any file's, and the bytes after them, part of a
// record, are not.
struct Archivocortado {
  std::string ruta;
  std::uint64_t tamano = 0;    // its length, from the open file
  std::uint64_t registro = 0;  // the size of one of its records
  bool operator==(const Archivocortado&) const = default;
};

// The records of one shift's two files, free slots included, in file order.
struct Registrosdeturno {
  std::vector<Profesor> profesores;
  std::vector<Asignatura> asignaturas;
  // The shift's files that are there but could not be read: what the shift
  // holds is then not known, and nothing may be judged or rebuilt from it.
  std::vector<Archivoilegible> ilegibles;
  // The shift's files that were read but end in part of a record.
  std::vector<Archivocortado> cortados;
};
// Shifts 1 to 3 at indexes 0 to 2.
using Registrosdelacarpeta = std::array<Registrosdeturno, 3>;

// Every whole record of the folder's record files. A missing file gives none;
// one that is there but cannot be opened or read whole (not a regular file,
// a link that leads nowhere, refused, larger than a shift's file, failing
// half-way) gives none and is listed in its shift's `ilegibles`; one read
// whose length is not a whole number of records gives its whole records and
// is listed in its shift's `cortados`.
Registrosdelacarpeta Leerregistros(const std::string& carpeta);
// Every file of the folder that Leerregistros could not read, by shift.
std::vector<Archivoilegible> Archivosilegibles(const Registrosdelacarpeta& registros);
// Every file of the folder that Leerregistros read with part of a record at
// its end, by shift.
std::vector<Archivocortado> Archivoscortados(const Registrosdelacarpeta& registros);

// True when some shift holds a stored teacher (Profesorguardado: numbered 1
// or more) or a stored subject (Asignaturaguardada: numbered other than 0),
// the subject counted even when no teacher of its number is stored.
bool Hayregistrosvivos(const Registrosdelacarpeta& registros);

// The index lines the records give: for each shift its node, under it every
// live teacher ("Apellido, Nombre"), under each teacher his live subjects
// (name, a blank, the group label). A subject whose teacher is not in the
// file is left out. A shift whose files could not be read keeps the lines
// that `indice` (a tree's lines, depth first) holds under its node, as far as
// they form teachers with their subjects: its records are not known. Every
// text goes through Textodenodo and the tree stops at the index file's line
// limit (kLineasmaximasdeindice, the three shift nodes always in), so the
// lines read back as written.
std::vector<Lineadeindice> Indicedesderegistros(const Registrosdelacarpeta& registros,
                                                const std::vector<Lineadeindice>& indice = {});
// The same from the record files of a folder (ending in "/").
std::vector<Lineadeindice> Indicedesderegistros(const std::string& carpeta);

}  // namespace tarvelo
