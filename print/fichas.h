#pragma once
// What the print commands print: one sheet per teacher or per group of the
// shift the viewer holds, or the blank sheet. Sheets are built whole before
// anything is printed; a cell without a class, like every other place
// without a text, holds a single blank.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "viewercore/tabladeceldas.h"
#include "viewercore/tablas.h"

namespace tarvelo {

// Nothing to print: the viewer's list is empty (a shift without teachers, or
// without groups; no shift chosen yet). Told in the notice dialog under these
// titles, as the page commands tell it, before any print dialog.
inline constexpr std::u16string_view kTitulodeprofesoresaimprimir = u"Imprimir profesores";
inline constexpr std::u16string_view kSinprofesoresaimprimir =
    u"No hay profesores en este turno de los que se pueda imprimir los tarvelos de clase.";
inline constexpr std::u16string_view kTitulodegruposaimprimir = u"Imprimir grupos";
inline constexpr std::u16string_view kSingruposaimprimir =
    u"No hay grupos en este turno de los que se pueda imprimir los tarvelos de clase.";

struct Ficha {
  std::u16string titulo;     // the heading, with the date beside it
  std::u16string subtitulo;  // the line below it
  Tabladeceldas tabla;
};

// The teachers' entries to print: every entry of the list in its order, or,
// for the selection, the one shown.
std::vector<std::u16string> Profesoresaimprimir(std::vector<std::u16string> lista, bool seleccion,
                                                std::u16string_view elegido);

// A sheet per entry, in order, title and cells from the record the entry
// was taken from (Buscarprofesor): titled "Nombre Apellido", in each slot his
// class as the viewer writes it (subject, blank, group label), also of a
// subject without a name (a blank, then the label). An entry that names no
// teacher gets no sheet; nor does any entry while no timetable is held.
std::vector<Ficha> Fichasdeprofesores(const Tablasdeconsulta& tablas, std::span<const std::u16string> entradas,
                                      std::u16string_view subtitulo);

// The group indices to print: all in ascending order (the order of their
// codes, not of the list), or, for the selection, the group whose label is
// shown, when it has one.
std::vector<int> Gruposaimprimir(const Tablasdeconsulta& tablas, bool seleccion, std::u16string_view elegido);

// A sheet per group index: the subjects' names. Its title is the group label
// of the group's last class in day and period order (labels differ where
// "1" and "B" of one year share a code), or, for a group without a class of
// its own, the label of its first subject. No sheet while no
// timetable is held, nor for an index out of range.
std::vector<Ficha> Fichasdegrupos(const Tablasdeconsulta& tablas, std::span<const int> indices,
                                  std::u16string_view subtitulo);

// The empty sheet: both titles and every cell a single blank, with the day
// names and the period labels.
Ficha Fichaenblanco();

}  // namespace tarvelo
