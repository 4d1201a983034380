#pragma once
// The checks a subject passes when it is applied, over the values of the
// subject page: the first check that fails refuses the subject, and the form
// shows its notice and moves the focus. Nothing here shows anything.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/registros.h"

namespace tarvelo {

// The checks in the order they run; ninguna: all of them passed.
enum class Comprobacion {
  ninguna,
  profesor,            // C1: no teacher chosen
  nombre,              // C2: no name
  anio,                // C3: no year, or a year below 1
  divisionvacia,       // C4: no division
  divisionmayor,       // C5: a division number above 26
  horassemanales,      // C6: weekly hours below 1
  maximodiario,        // C7: daily maximum below 1
  maximodiariomayor,   // C8: daily maximum above 9
  sinhoras,            // C10: no period ticked
  horasinsuficientes,  // C11: fewer periods than weekly hours
  ajuste,              // C12: the hours do not fit the periods under the daily maximum
  divisioncero,        // C13: division "0"
  divisionletra,       // C14: not one letter A-Z and not a number
  divisionnumero,      // C15: a number outside 1 to 26
  seleccion,           // C17: no teacher or subject chosen in the tree
  cambio,              // C18: the change of a stored subject not confirmed
  analisisglobal,      // C20: no slot of the week left free
};

// The control a refusal leaves the focus in.
enum class Foco { ninguno, nombre, anio, division, horas, maximo };

struct Avisodevalidacion {
  std::u16string_view texto;   // empty: no notice
  std::u16string_view titulo;
  Foco foco;
};
const Avisodevalidacion& Avisode(Comprobacion c);

// The subject page as it stands when "Aplicar" is pressed.
struct Paginadeasignatura {
  std::int32_t profesoractual = 0;
  // The edits' texts, untrimmed: name, year, division, weekly hours, daily maximum.
  std::u16string nombre, anio, division, horas, maximo;
  std::array<bool, kCeldas> casillas{};  // ticked boxes by slot
  std::int32_t contiguidad = 0;          // the chosen item of the contiguity list
  bool haynodo = false;                  // the tree has a selected node
  std::int32_t nivel = 0;                // and its level (0 a shift)
};

// C1 to C17, in order, filling the record field by field as they pass. Once
// C1 passes, pagina.nombre holds the trimmed name, which the page shows from
// then on whatever the outcome.
Comprobacion Comprobarpagina(Paginadeasignatura& pagina, Asignatura& registro);

// The name without the characters up to the blank (code 32 and below) at its ends.
std::u16string Recortarnombre(std::u16string_view nombre);
// The name into the record: at most 29 units and a NUL, never ending in half
// of a surrogate pair.
void Ponernombre(Asignatura& registro, std::u16string_view nombre);

}  // namespace tarvelo
