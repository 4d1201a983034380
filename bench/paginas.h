#pragma once
// Timing the viewer's pages of all teachers and of all groups on a folder's
// shift, as the user gets them: the viewer loads the shift, the command runs
// from its menu item, the page is written and handed to the desktop (a
// recorder here, so that no browser starts).
#include <cstdint>
#include <ostream>
#include <string>

namespace banco {

// The folder holds the shift's teacher, subject and timetable files; the
// pages go to the folder salida ("/" at its end). Prints one JSON line:
// counts, seconds and bytes of each page, and whether both were opened.
// Gives 0, or 1 when a page was not written and opened.
int Medirpaginas(const std::string& carpeta, std::int32_t turno, const std::string& salida,
                 std::ostream& os);

}  // namespace banco
