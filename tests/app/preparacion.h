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
  std::vector<std::string> llamadas;  // each call's name
  std::string grabacion;
  int rotas = 0;                      // what went wrong already, each printed
  bool lista = false;                 // prepared: the checks may go on
};
Preparacion Prepararescenario(const Escenario& escenario, bool grabar = false);

// Why a start is not exactly the start before or the start after (with
// `solodespues`, the start after): "" when it is, whole and keeping every
// promise.
std::string Fallodelinicio(const Inicio& inicio, const Inicio& antes, const Inicio& despues,
                           bool solodespues = false);

}  // namespace prueba
