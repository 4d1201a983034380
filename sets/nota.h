#pragma once
// The note of the set file the working set belongs to (kNotadeconjunto in
// the data folder, durable/intercambio.h): the line "tarvelo-conjunto 1",
// then the set file's absolute path in UTF-8 on a line of its own. Opening a
// set brings the set's note in with its files, and the swap of any other
// set takes it away, so a start after a run that never closed knows whose
// work the data folder holds. A note is only ever a hint: one that cannot
// be read, or does not read as a note of ours, is as no note at all.
#include <optional>
#include <string>

namespace tarvelo {

// The note's bytes for a set file.
std::string Textodenota(const std::u16string& archivo);

// Writes the note of a set file into a folder (ending in "/") where no note
// is yet, as a new owner-only file whose bytes are on the disk on return.
// 0, or the errno of the call that failed; `creada`, when given, says
// whether the file was made (a failure then was in writing it).
int Crearnota(const std::string& carpeta, const std::u16string& archivo, bool* creada = nullptr);

// Removes the data folder's note and syncs the folder; none there is no
// failure. 0 or the errno.
int Borrarnota(const std::string& carpeta);

// The data folder's note as Anotarantesdeguardar found it, to put back when
// the save fails.
struct Notaanterior {
  bool cambiada = false;                  // the note was replaced (even if a sync after failed)
  std::optional<std::u16string> archivo;  // the set file it named; none for no note, or one not read
};

// Before the working set is written into a set file: the data folder's note
// (ending in "/") names that file, on the disk on return, unless it names it
// already. A run cut once the file holds the set must never start under the
// name of the file the set came from, which holds other records and which a
// "Guardar" would then write over; cut before, the start names the file the
// user chose to write, which is where he wanted the set. Replaced whole
// (Reemplazararchivo); a note that could not be read is replaced as any
// other. 0 or the errno: then the save must not go on, and Restaurarnota
// puts back what was there. The caller has ended any swap first
// (Limpiarrestos): a mark still there is of a swap that ended, whose end
// takes no note.
int Anotarantesdeguardar(const std::string& carpeta, const std::u16string& archivo, Notaanterior& anterior);

// Puts back the note Anotarantesdeguardar replaced: the one it named, or
// none when there was none or it could not be read (an untitled start
// asks where to save). 0 when nothing was replaced; otherwise 0 or the errno.
int Restaurarnota(const std::string& carpeta, const Notaanterior& anterior);

// The set file the data folder's note names: an absolute path, UTF-8 that
// comes back whole, no control character, a file name after its last "/".
// Nothing when there is no note or it is anything else (never followed
// through a link, never read past a few kilobytes); nothing either, with
// `error` its errno, when it could not be opened or read: then whether the
// folder's work is some set file's is not known.
std::optional<std::u16string> Leernota(const std::string& carpeta, int& error);

}  // namespace tarvelo
