#pragma once
// What data entry promises to leave behind after every step, success or
// failure, checked on the main window and its data folder as they stand:
//   - record files aligned: whole records only;
//   - memory equals files: the current shift's tables are its files' records;
//   - no orphans: every live subject belongs to a live teacher of its shift,
//     teacher numbers are unique, subject numbers 1 to 54 and unique per teacher;
//   - the tree matches the records, node for record, in every shift, and the
//     index file holds the tree;
//   - the set is marked changed once the record files differ from the saved ones;
//   - a timetable file left in place still fits its shift's records.
#include <map>
#include <string>
#include <vector>

class TFEdit;

namespace prueba {

// The record files as they were when the set was last saved, or when a
// shift's timetable was made.
using Fotografia = std::map<std::string, std::vector<unsigned char>>;
Fotografia Fotografiar(const std::string& carpeta);

// Each broken promise as one line; none when all hold.
std::vector<std::string> Invariantes(TFEdit& f, const Fotografia& guardada,
                                     const Fotografia& ordenada);

}  // namespace prueba
