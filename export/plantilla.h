#pragma once
// The template every exported page is built from: a head made from the
// page's title, one timetable block per timetable, and a footer. A page is
// the head, the blocks one after the other and the footer, with nothing
// between them: HTML 4.01 Transitional, declared ISO-8859-1, one fixed style
// sheet, and no line break of its own.
//
// The template copies the texts it is given as they are: titles and cell
// texts are HTML text, in which the callers write entities ("&ordm;",
// "&nbsp;") and escape whatever comes from records (Escaparhtml).
#include <string>
#include <string_view>

#include "viewercore/celdas.h"
#include "viewercore/tabladeceldas.h"

namespace tarvelo {

// What a cell without a class shows, and the corner of every page's table.
inline constexpr std::u16string_view kCeldavacia = u"&nbsp;";
// A week of free periods: every cell kCeldavacia.
Celdas Semanalibre();

// The head for a page title (the title element holds it as given).
std::u16string Paginahtmlcabecera(std::u16string_view titulo);

// Appends one block to a page's body: a box with the date and time of this
// call, the first title line in bold and the second below it, then the
// timetable of columns 1 to 6, rows 1 to 9 of the table under a header row of
// its own (row 0 and column 0 are not read). The block is appended whole or
// not at all.
void Paginahtmlcuerpo(std::u16string& cuerpo, std::u16string_view primeralinea,
                      std::u16string_view segundalinea, const Tabladeceldas& tabla);

// The footer: a credit line linking the program's page, then the end of the
// body and of the document.
std::u16string Paginahtmlpie();

// A whole page: the head for the title, the body and the footer.
std::u16string Paginahtml(std::u16string_view titulo, std::u16string_view cuerpo);

}  // namespace tarvelo
