#pragma once
// Loading a shift into the viewer: its teacher, subject and timetable files
// read into tables of the viewer's own. Every load starts from nothing, so a
// failure leaves an empty viewer, never the tables of the shift shown before
// under the new shift's name; the files are read whole and closed at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/tablas.h"

namespace tarvelo {

// The system calls the readers make. Tests replace them to make an open or a
// read fail as a disk would (they run as root, so permissions cannot).
class Accesoaarchivos {
 public:
  virtual ~Accesoaarchivos() = default;
  // A descriptor open for reading, or -1 with the system's code in error.
  virtual int Abrir(const std::string& ruta, int& error);
  // Up to cantidad bytes: the number read, 0 at the end, or -1 with error set.
  virtual long Leer(int descriptor, void* datos, std::size_t cantidad, int& error);
  virtual void Cerrar(int descriptor);
};

// The real system calls.
Accesoaarchivos& Accesodelsistema();

struct Cargadeturno {
  // Everything of the shift, lists included, or empty tables when the load
  // failed.
  Tablasdeconsulta tablas;
  // The messages to show, in order, each in the plain message box (the
  // application's title as caption, one OK).
  std::vector<std::u16string> mensajes;
  // True when the load ran to its end: the form fills its lists from
  // tablas, shows the cells of the page in front and sets the caption. When
  // false it empties its lists and cells and keeps its caption.
  bool completa = false;
  // The teacher file could not be read whole: a viewer already on the screen
  // closes (modal result "cancel").
  bool cerrar = false;
};

// Reads the shift's files from the data folder (ending in "/"). A missing
// file (never made, or a timetable never generated) is no error and shows no
// message; a file that exists but does not open, a record not read whole and a
// timetable that does not match the shift's groups end the load. Only a
// system call that really failed gives the system's error text.
Cargadeturno Cargarturno(const std::string& directorio, std::int32_t turno,
                         Accesoaarchivos& acceso = Accesodelsistema());

}  // namespace tarvelo
