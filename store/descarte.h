#pragma once
// Timetables that do not fit their shift's records (store/vigencia.h) are
// not kept: wherever the working set is loaded or saved, each shift's is
// judged, and one that does not fit is deleted and told once.
#include <cstdint>
#include <string>
#include <vector>

#include "store/accesoaarchivos.h"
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

// Judges the timetable of each shift of the data folder (ending in "/")
// against that shift's records as Leerregistros read them, and deletes
// every one that does not fit; the folder is synced once after the
// deletions. Gives them by shift, empty when every timetable fits, is
// missing or could not be judged (a shift whose records could not be read).
std::vector<Ordenaciondescartada> Descartarordenacionesajenas(const std::string& carpeta,
                                                              const Registrosdelacarpeta& registros,
                                                              Accesoaarchivos& acceso = Accesodelsistema());

// The one notice of them: the shifts by name ("Mañana", "Tarde", "Noche"),
// that each timetable is to be generated again, and every file that could
// not be deleted, with its path and the system's reason. Empty for none.
std::u16string Avisodeordenacionesdescartadas(const std::vector<Ordenaciondescartada>& descartadas);

}  // namespace tarvelo
