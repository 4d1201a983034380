#pragma once
// What the teacher pages are made of: a teacher's week as a sheet table, and
// the body of the page of all teachers (an entry of the viewer's teacher list
// is turned back into its record by Buscarprofesor, viewercore/listas.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/registros.h"
#include "viewercore/listas.h"
#include "viewercore/tablas.h"
#include "viewercore/tabladeceldas.h"

namespace tarvelo {

// What joins a subject's name and its group in a cell: the page of one
// teacher keeps them on one line, the page of all teachers lets the line break.
inline constexpr std::u16string_view kSeparadordeunprofesor = u"&nbsp;";
inline constexpr std::u16string_view kSeparadordeprofesores = u" ";

// A subject in a teacher's cell: its escaped name, the separator, its year,
// "&ordm; " and its escaped division in double quotes.
std::u16string Textodeceldadeprofesorenpagina(const Asignatura& asignatura,
                                              std::u16string_view separador);

// The week of the teacher numbered numero: in each period the subject of his
// (profesor equal to numero) that the timetable places there in any group;
// where two of them meet, the one with the higher record position. Every
// other cell "&nbsp;". Cells that name no held subject record, and an absent
// timetable, change nothing.
Tabladeceldas Tabladeprofesor(const Tablasdeconsulta& tablas, std::int32_t numero,
                              std::u16string_view separador);

// The body of the page of all teachers: one block for each entry of the list,
// in list order, headed by the full name and the shift title. An entry that
// matches no record has no block.
std::u16string Cuerpodeprofesores(const Tablasdeconsulta& tablas,
                                  const std::vector<std::u16string>& entradas,
                                  std::u16string_view titulodeturno);

inline constexpr std::u16string_view kArchivodeprofesores = u"Tarvelo de los Profesores.html";
inline constexpr std::u16string_view kTitulodeprofesores = u"Profesores - ";

}  // namespace tarvelo
