#pragma once
// Loading a shift into the viewer: its teacher, subject and timetable files
// read into tables of the viewer's own. Every load starts from nothing, so a
// failure leaves an empty viewer, never the tables of the shift shown before
// under the new shift's name; the files are read whole and closed at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewercore/tablas.h"

namespace tarvelo {

// A timetable read whole whose cells are not true of the shift's subject
// records (Celdascorresponden) ends the load with this message, in the plain
// message box as every message of the load.
inline constexpr std::u16string_view kOrdenacionajena =
    u"El tarvelo de este turno no corresponde a sus profesores y asignaturas, y no se mostrar\u00E1.\n"
    u"Genere el tarvelo de nuevo antes de consultarlo o imprimirlo.";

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

// A shift read into tables step by step, in the order Leerenorden runs the
// steps. Each step tells whether the load goes on; the first that does not
// has emptied the tables (nothing of a half-read shift stays) and left in
// `mensajes` what to tell the user. Each opener keeps its file open only
// until its reader has read it whole; the reader closes it.
class Lectordeturno {
 public:
  // tablas: where the shift goes (the caller starts from empty tables);
  // directorio: the data folder, ending in "/".
  Lectordeturno(Tablasdeconsulta& tablas, std::string directorio, std::int32_t turno);
  ~Lectordeturno();
  Lectordeturno(const Lectordeturno&) = delete;
  Lectordeturno& operator=(const Lectordeturno&) = delete;

  // Openers: false for a missing file (never made, a timetable never
  // generated: no message) and for one that exists but does not open.
  bool Abrirarchivodeprofesores();
  bool Abrirarchivodeasignaturas();
  bool Abrirarchivodeordenacion();
  // Readers: as many whole records as the file holds, each at its file
  // position; a file not read whole ends the load (for the teachers with
  // `cerrar`). The subject reader gathers the groups.
  bool Leerprofesores();
  bool Leerasignaturas();
  // The timetable: exactly 216 bytes for each of the shift's groups, any
  // other size ends the load; so do cells that do not fit the subject
  // records (kOrdenacionajena). Read whole and fitting, the shift is
  // complete and its two lists are built.
  bool Leerordenacion();
  // The group codes of the held subjects by the rule the engine writes rows
  // with (Listadegrupos), into tablas.grupos; gives their number.
  std::int32_t Reunirgrupos();
  // The teacher records go, and with them the timetable and the teacher list.
  void Liberarprofesores();
  // The subject records go, and with them the groups, the timetable and the group list.
  void Liberarasignaturas();

  std::vector<std::u16string> mensajes;
  bool cerrar = false;

 private:
  enum class Paso;
  // One of the shift's files, open for reading while it lives.
  class Archivo;
  bool Abrir(const std::string& nombre, Paso paso);
  bool Fallar(std::u16string mensaje = {});

  Tablasdeconsulta& tablas;
  std::string directorio;
  std::int32_t turno;
  std::unique_ptr<Archivo> archivo;  // opened by the last opener
  int error = 0;                     // the system's code of its failing call
};

// The order a shift is read in: the subjects before the timetable, whose
// rows are the subjects' groups. The viewer form runs its own steps (which
// are the reader's) through it as Cargarturno does.
template <class Lector>
bool Leerenorden(Lector& lector) {
  return lector.Abrirarchivodeprofesores() && lector.Leerprofesores() &&
         lector.Abrirarchivodeasignaturas() && lector.Leerasignaturas() &&
         lector.Abrirarchivodeordenacion() && lector.Leerordenacion();
}

// Reads the shift's files from the data folder (ending in "/"). A missing
// file (never made, or a timetable never generated) is no error and shows no
// message; a file that exists but does not open, a record not read whole and a
// timetable that does not match the shift's groups end the load. Only a
// system call that really failed gives the system's error text; a timetable
// of the right size whose cells do not fit the records gives kOrdenacionajena.
Cargadeturno Cargarturno(const std::string& directorio, std::int32_t turno);

}  // namespace tarvelo
