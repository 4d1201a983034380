#pragma once
// What the checks of tarvelo-interrupciones that hold a start against the
// start before an action and the start after it share: a scenario made
// ready in folders of its own (tests/app/corridas.h), and the judgement of a
// start.
#include <string>
#include <vector>

#include "tests/app/acciones.h"
#include "tests/app/corridas.h"

namespace prueba {

const Escenario* Buscarescenario(const std::string& nombre);

// A scenario made ready in a new folder: its data prepared, the start
// before the action and the start after it, and the action's calls, done
// whole; with `grabar`, recorded into the file `grabacion`.
struct Preparacion {
  std::string raiz;                   // removed by the caller
  Raiz preparado, trabajo;
  Inicio antes, despues;
  // An action made of steps whole each (Pasosdeaccion): the start after its
  // first step, after its first two, and so on.
  std::vector<Inicio> pasos;
  std::vector<std::string> llamadas;  // each call's name
  std::string grabacion;
  int rotas = 0;                      // what went wrong already, each printed
  bool lista = false;                 // prepared: the checks may go on
};
Preparacion Prepararescenario(const Escenario& escenario, bool grabar = false);

// The starts after the first steps of an action made of steps
// (Pasosdeaccion), each from the folders `de` copied into `trabajo`: none
// when the action has one step.
std::vector<Inicio> Iniciosdepasos(const std::string& accion, const std::string& de, const Raiz& trabajo);

// A start that names the working set for a set file holding other records
// than the working ones (its "nota" line, tests/app/estado.h), when that is
// not the file the action leaves the set named for: a "Guardar" would write
// over records the user kept. The start before the action is what the user
// had, and is never this. "" when it does not; else why.
std::string Nombreajeno(const Inicio& inicio, const Inicio& antes, const Inicio& despues);

// Why a start is not exactly the start before or the start after (with
// `solodespues`, the start after), or one of the starts after the action's
// first steps, or names its set for a file it must not (Nombreajeno): ""
// when it is, whole and keeping every promise.
std::string Fallodelinicio(const Inicio& inicio, const Inicio& antes, const Inicio& despues,
                           bool solodespues = false, const std::vector<Inicio>& pasos = {});

}  // namespace prueba
