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
  profesor,            // no teacher chosen
  nombre,              // no name
  anio,                // no year, or one no group code is made for (below 1, above 99)
  divisionvacia,       // no division
  divisionmayor,       // a division number above 26
  horassemanales,      // weekly hours below 1
  maximodiario,        // daily maximum below 1
  maximodiariomayor,   // daily maximum above 9
  sinhoras,            // no period ticked
  horasinsuficientes,  // fewer periods than weekly hours
  ajuste,              // the hours do not fit the periods under the daily maximum
  divisioncero,        // division "0"
  divisionletra,       // not one letter A-Z and not a number
  divisionnumero,      // a number outside 1 to 26 (the bound check meets one above 26 first)
  seleccion,           // no teacher or subject chosen in the tree
  cambio,              // the change of a stored subject not confirmed
  analisisglobal,      // no slot of the week left free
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

// The checks of the page, from the teacher to the tree's selection, in order,
// filling the record field by field as they pass. Once the teacher check
// passes, pagina.nombre holds the trimmed name, which the page shows from then
// on whatever the outcome.
Comprobacion Comprobarpagina(Paginadeasignatura& pagina, Asignatura& registro);

// The name without the characters up to the blank (code 32 and below) at its ends.
std::u16string Recortarnombre(std::u16string_view nombre);
// The name into the record: at most 29 units and a NUL, never ending in half
// of a surrogate pair.
void Ponernombre(Asignatura& registro, std::u16string_view nombre);

}  // namespace tarvelo
