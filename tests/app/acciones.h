#pragma once
// What the kill tests do with the main window, one user's action at a time,
// each written as a line of text so that it can be handed to another process
// and done again there: fields separated by tabs, a node named by the texts
// from its top node down joined by " > ".
//
//   profesor T APELLIDO NOMBRE          "Aplicar" on the teacher page, shift T
//   asignatura RUTA NOMBRE AÑO DIV C    "Aplicar" on the subject page for the
//                                       node, 2 hours, at most 1 a day, free
//                                       where C (54 of '0'/'1') has '1'; a
//                                       change of a stored one confirmed
//   baja RUTA                           "Eliminar" on the node, confirmed
//   tarvelo T                           shift T's timetable written, as a run
//                                       that found one writes it (placed the
//                                       quick way: tests/support/ordenacionvoraz.h)
//   abrir ARCHIVO, guardarcomo ARCHIVO  the menu commands, the file in the
//                                       set files' folder; unsaved changes
//                                       dropped
//   nuevo, cerrar                       the same: "Nuevo", closing the window
//   bajasinregistro RUTA                "Eliminar" on a subject node whose record
//                                       the window no longer finds in its table
//                                       (changed there, not in the file),
//                                       confirmed: only the node goes
//   anotarsolo ARCHIVO                  the first step of "Guardar como": the
//                                       data folder's note made to name the
//                                       file, nothing written into it (the
//                                       state a run killed before the file
//                                       takes its name leaves)
//   guardarsolo ARCHIVO                 its first two: the working set
//                                       written into the file, and not
//                                       reopened from it (the state a run
//                                       killed before the reopen's commit leaves)
//   bajayabrir RUTA ARCHIVO             "baja RUTA", then "abrir ARCHIVO", in
//                                       one run (what the first leaves in the
//                                       data folder is there for the second)
//
// The same line done over the same folders does the same thing, so a run
// killed in the middle of it can be held against a run that did it whole.
#include <random>
#include <string>
#include <vector>

#include "platform/dialogosguionados.h"
#include "tests/app/fallas.h"
#include "tests/app/invariantes.h"

class TFEdit;

namespace plataforma {
class Nodo;
}

namespace prueba {

// A node's texts from its top node down, as an action names it.
std::string Rutadenodo(plataforma::Nodo* nodo);

// Does the action; `conjuntos` is the set files' folder ("/" at the end).
// What it showed stays in the dialogs' record; answers it left unused go.
// `ordenada` follows the record files each shift's timetable was made for:
// a timetable written, or a set that brings its own, sets it.
void Hacer(TFEdit& f, plataforma::Dialogosguionados& dialogos, const std::string& accion,
           const std::string& conjuntos, Fotografia& ordenada);

// The actions that do the first steps of an action made of steps each whole
// on its own ("Guardar como": the note names the file, the file is written,
// the set reopened from it), the first step, then the first two, and so on,
// so that a run killed between two steps may leave the state after the
// first ones: none for an action of one step.
std::vector<std::string> Pasosdeaccion(const std::string& accion);

// A data folder made by its steps, and the one action the test kills.
struct Escenario {
  std::string nombre;
  std::vector<std::string> preparacion;
  std::string accion;
  // Calls that fail on purpose whenever the action runs, whole, killed or
  // recorded (tests/app/fallas.h).
  std::vector<Falla> fallas = {};
  // With them the action can neither end nor undo the swap it makes: the
  // window must say so and stop, its mark left in the data folder. The
  // next start undoes the swap, so the start after the action is the start
  // before it.
  bool detiene = false;
};
const std::vector<Escenario>& Escenarios();

// An action chosen at random over what the window shows, the k-th of a run:
// mostly teachers and subjects added and deleted, now and then a teacher
// with all his subjects, a whole shift, a timetable, a set saved, opened or
// started anew.
std::string Accionalazar(TFEdit& f, std::mt19937& azar, int k, const std::string& conjuntos);

}  // namespace prueba
