#pragma once
// What the checks of tarvelo-interrupciones that hold a start against the
// start before an action and the start after it share: a scenario made
// ready in folders of its own (tests/app/corridas.h), and the judgement of a
// start.
#include <optional>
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
  // An action made of two steps whole each (Mitaddeaccion): the start after
  // its first step alone.
  std::optional<Inicio> mitad;
  std::vector<std::string> llamadas;  // each call's name
  std::string grabacion;
  int rotas = 0;                      // what went wrong already, each printed
  bool lista = false;                 // prepared: the checks may go on
};
Preparacion Prepararescenario(const Escenario& escenario, bool grabar = false);

// The start after the first step of a two-step action alone, from the
// folders `de` copied into `trabajo`: nothing when the action has one step.
std::optional<Inicio> Iniciodemitad(const std::string& accion, const std::string& de, const Raiz& trabajo);

// Why a start is not exactly the start before or the start after (with
// `solodespues`, the start after), or, given, the start after the first of
// the action's two steps: "" when it is, whole and keeping every promise.
std::string Fallodelinicio(const Inicio& inicio, const Inicio& antes, const Inicio& despues,
                           bool solodespues = false, const std::optional<Inicio>& mitad = std::nullopt);

}  // namespace prueba
