/*
 * Turns the groups' timetables into page blocks. Cuerpodegrupos goes through the group indexes,
 * Paginadegrupo gathers one week into a day-by-period grid and makes the sheet table from it, and
 * the template appends the block. Record texts are escaped here, since the template copies what it
 * gets.
 */
#include "export/grupos.h"

#include "export/html.h"
#include "export/plantilla.h"
#include "store/texto.h"
#include "viewercore/celdas.h"

namespace tarvelo {

std::u16string Etiquetadegrupoenpagina(const Asignatura& asignatura) {
  return Entero(asignatura.anio) + u"&ordm; \"" + Escaparhtml(Textodecampo(asignatura.division)) + u"\"";
}

Grupoenpagina Paginadegrupo(const Tablasdeconsulta& tablas, int indicegrupo) {
  Grupoenpagina g;
  Celdas celdas = Semanalibre();
  // At nine periods a day, cell 13 is day 1 (Tuesday), period 4: 13 / 9 and 13 % 9.
  for (int celda = 0; celda < kCeldas; ++celda) {
    const Asignatura* a = Asignaturaencelda(tablas, indicegrupo, celda);
    if (!a) continue;
    // A subject without a name shows as a free period, and still names the group.
    if (a->nombre[0] != 0)
      celdas[std::size_t(celda / kHoras)][std::size_t(celda % kHoras)] = Escaparhtml(Textodecampo(a->nombre));
    g.primeralinea = Etiquetadegrupoenpagina(*a);
    // Not escaped: this is a file name, not page text.
    g.nombre = Entero(a->anio) + u" " + Textodecampo(a->division);
  }
  g.tabla = Tabladesemana(kCeldavacia, celdas);
  return g;
}

std::u16string Cuerpodegrupos(const Tablasdeconsulta& tablas, std::u16string_view titulodeturno) {
  std::u16string cuerpo;
  for (int g = 0; g < int(tablas.grupos.size()); ++g) {
    const Grupoenpagina grupo = Paginadegrupo(tablas, g);
    Paginahtmlcuerpo(cuerpo, grupo.primeralinea, titulodeturno, grupo.tabla);
  }
  return cuerpo;
}

}  // namespace tarvelo
