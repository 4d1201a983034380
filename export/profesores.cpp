/*
 * Builds the teachers' timetable blocks. Cuerpodeprofesores looks up the record behind each list
 * entry, and Tabladeprofesor uses its number to gather the week and lay it out as a sheet table.
 * Record texts are escaped on the way, because the template copies them unchanged.
 */
#include "export/profesores.h"

#include "export/html.h"
#include "export/plantilla.h"
#include "store/texto.h"
#include "viewercore/celdas.h"

namespace tarvelo {

std::u16string Textodeceldadeprofesorenpagina(const Asignatura& asignatura,
                                              std::u16string_view separador) {
  // The separator is not escaped, so that it can be an entity. With a blank, Arte in year 3,
  // division A, reads: Arte 3&ordm; "A".
  return Escaparhtml(Textodecampo(asignatura.nombre)) + std::u16string(separador) +
         Entero(asignatura.anio) + u"&ordm; \"" + Escaparhtml(Textodecampo(asignatura.division)) + u"\"";
}

Tabladeceldas Tabladeprofesor(const Tablasdeconsulta& tablas, std::int32_t numero,
                              std::u16string_view separador) {
  // One entry a cell: a position in the subject records, or a negative number where the teacher
  // has no class, which leaves the filler of Semanalibre in place.
  const std::array<int, kCeldas> elegida = Clasesdeprofesor(tablas, numero, true);
  Celdas celdas = Semanalibre();
  for (int celda = 0; celda < kCeldas; ++celda)
    if (elegida[std::size_t(celda)] >= 0)
      celdas[std::size_t(celda / kHoras)][std::size_t(celda % kHoras)] = Textodeceldadeprofesorenpagina(
          tablas.asignaturas.registros[std::size_t(elegida[std::size_t(celda)])], separador);
  return Tabladesemana(kCeldavacia, celdas);
}

std::u16string Cuerpodeprofesores(const Tablasdeconsulta& tablas,
                                  const std::vector<std::u16string>& entradas,
                                  std::u16string_view titulodeturno) {
  std::u16string cuerpo;
  for (const std::u16string& entrada : entradas) {
    const std::optional<Profesorhallado> p = Buscarprofesor(tablas.profesores.registros, entrada);
    if (!p) continue;
    Paginahtmlcuerpo(cuerpo, Escaparhtml(p->nombrecompleto), titulodeturno,
                     Tabladeprofesor(tablas, p->numero, kSeparadordeprofesores));
  }
  return cuerpo;
}

}  // namespace tarvelo
