#pragma once
// Timetables that do not fit their shift's records (store/vigencia.h) are
// not kept: wherever the working set is loaded or saved, each shift's is
// judged, and one that does not fit is deleted and told once.
#include <cstdint>
#include <string>
#include <vector>

#include "store/reconstruccion.h"

namespace tarvelo {

// A shift's timetable that did not fit its records.
struct Ordenaciondescartada {
  std::int32_t turno = 0;
  std::string ruta;  // its file
  // 0 when it is gone for good (the deletion made and its folder synced);
  // else the errno of the deletion, or of the sync, that failed: the file
  // may still be there.
  int error = 0;
  bool operator==(const Ordenaciondescartada&) const = default;
};

// The shifts (1 to 3, ascending) of the data folder (ending in "/") whose
// timetable does not fit that shift's records as Leerregistros read them
// (Juzgarordenacion): none when every timetable fits, is missing or could
// not be judged (a shift whose records could not be read).
std::vector<std::int32_t> Ordenacionesajenas(const std::string& carpeta, const Registrosdelacarpeta& registros);

// Deletes those shifts' timetables through the seam, then syncs the folder
// once. Gives each with what became of it; an entry of another kind in a
// timetable's place (a symbolic link) is left, with es::kNoregular.
std::vector<Ordenaciondescartada> Borrarordenaciones(const std::string& carpeta,
                                                     const std::vector<std::int32_t>& turnos);

// Both at once: every timetable that does not fit, deleted.
std::vector<Ordenaciondescartada> Descartarordenacionesajenas(const std::string& carpeta,
                                                              const Registrosdelacarpeta& registros);

// The one notice of them: the shifts by name ("Mañana", "Tarde", "Noche"),
// that each timetable is to be generated again, and every file that could
// not be deleted, with its path and the system's reason. Empty for none.
std::u16string Avisodeordenacionesdescartadas(const std::vector<Ordenaciondescartada>& descartadas);

}  // namespace tarvelo
