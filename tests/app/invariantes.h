#pragma once
// What data entry promises to leave behind after every step, success or
// failure, checked on the main window and its data folder as they stand:
//   - record files aligned: whole records only;
//   - memory equals files: the current shift's tables are its files' records;
//   - no orphans: every live subject belongs to a live teacher of its shift,
//     teacher numbers are unique, subject numbers 1 to 54 and unique per teacher;
//   - the tree matches the records, node for record, in every shift, each
//     node's text the one the records give, and the index file holds the tree;
//   - the set is marked changed once the record files differ from the saved ones
//     (a missing record file and an empty one both hold no records: the
//     empty files a first start makes are no change);
//   - a timetable file left in place still fits its shift's records, and
//     one that was true of them (the checker's word) is true of them still.
#include <map>
#include <string>
#include <vector>

class TFEdit;

namespace prueba {

// The record files as they were when the set was last saved, or when a
// shift's timetable was made.
using Fotografia = std::map<std::string, std::vector<unsigned char>>;
Fotografia Fotografiar(const std::string& carpeta);

// The record files whose bytes differ between two photographs, by name. A
// file missing from one and empty in the other is the same: no records. A
// first start, or one after a run killed before it had made them, makes the
// current shift's files empty, and that changes no data.
std::vector<std::string> Archivoscambiados(const Fotografia& antes, const Fotografia& despues);

// Each broken promise as one line; none when all hold.
std::vector<std::string> Invariantes(TFEdit& f, const Fotografia& guardada,
                                     const Fotografia& ordenada);

}  // namespace prueba
