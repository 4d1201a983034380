#pragma once
// The group pages' blocks: one group's week as a sheet table with its title
// line, and the body of the page of all groups. Every cell is read through
// the viewer's checked access (Posicionencelda): a cell that names no held
// subject record, or a timetable that is absent, shows a free period.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/registros.h"
#include "viewercore/tablas.h"
#include "viewercore/tabladeceldas.h"

namespace tarvelo {

// The group label in page form: the year, "&ordm; " and the division in
// double quotes, the division escaped: 3&ordm; "A".
std::u16string Etiquetadegrupoenpagina(const Asignatura& asignatura);

struct Grupoenpagina {
  // The label in page form of the subject in the group's last occupied cell
  // (Monday's first period to Saturday's ninth); empty when none is occupied.
  std::u16string primeralinea;
  // The file name the page of one group proposes, from the same subject: its
  // year, a blank and its division, as stored (no quotes, no extension).
  std::u16string nombre;
  // Each cell the escaped name of the subject placed there; "&nbsp;" for a
  // free period and for a subject without a name.
  Tabladeceldas tabla;
};

// What a group index's block is made of (out of range: an empty week).
Grupoenpagina Paginadegrupo(const Tablasdeconsulta& tablas, int indicegrupo);

// The body of the page of all groups: one block for each group index, in
// ascending group code, each with the shift title as its second line.
std::u16string Cuerpodegrupos(const Tablasdeconsulta& tablas, std::u16string_view titulodeturno);

// The names the group pages propose and title.
inline constexpr std::u16string_view kArchivodegrupos = u"Tarvelo de los Grupos.html";
inline constexpr std::u16string_view kTitulodegrupos = u"Grupos - ";

}  // namespace tarvelo
