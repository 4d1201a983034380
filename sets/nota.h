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

// Replaces the data folder's note (ending in "/") whole (Reemplazararchivo):
// the old note or the new one, never a mix. 0 or the errno; EBUSY, with
// nothing done, while the mark of a swap is there: the swap's end decides
// which set's note the folder keeps; a look at the mark that fails gives
// its errno, nothing done either.
int Reemplazarnota(const std::string& carpeta, const std::u16string& archivo);

// Removes the data folder's note and syncs the folder; none there is no
// failure. 0 or the errno.
int Borrarnota(const std::string& carpeta);

// The set file the data folder's note names: an absolute path, UTF-8 that
// comes back whole, no control character, a file name after its last "/".
// Nothing when there is no note or it is anything else (never followed
// through a link, never read past a few kilobytes); nothing either, with
// `error` its errno, when it could not be opened or read: then whether the
// folder's work is some set file's is not known.
std::optional<std::u16string> Leernota(const std::string& carpeta, int& error);

}  // namespace tarvelo
