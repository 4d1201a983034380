/*
 * Turns the shift's tables into grid texts by following timetable cells to subject records. The
 * teacher view goes from list entry to teacher number, then searches every group's row for that
 * number; the group view goes from label to group index and reads one row. Both split a slot into
 * day and period the same way: slot 20 is day 2, period 2. A failed lookup ends in empty cells,
 * not in an error.
 */
#include "viewercore/celdas.h"

#include "store/codigodegrupo.h"
#include "store/ordenacion.h"
#include "viewercore/listas.h"

namespace tarvelo {

std::u16string Textodeceldadeprofesor(const Asignatura& asignatura) {
  return Textodecampo(asignatura.nombre) + u" " + Etiquetadegrupo(asignatura);
}

std::array<int, kCeldas> Clasesdeprofesor(const Tablasdeconsulta& tablas, std::int32_t numero, bool sinnombre) {
  std::array<int, kCeldas> clases;
  clases.fill(-1);
  for (int g = 0; g < int(tablas.grupos.size()); ++g)
    for (int celda = 0; celda < kCeldas; ++celda) {
      const int j = Posicionencelda(tablas, g, celda);
      // Does two jobs: a negative position never exceeds the stored value, so it cannot reach the
      // indexing below, and a lower record never replaces a higher one. With 12 held, 7 is skipped
      // and 15 is examined.
      if (j <= clases[std::size_t(celda)]) continue;
      const Asignatura& a = tablas.asignaturas.registros[std::size_t(j)];
      // A record that fails this test leaves the slot as it was, so a nameless subject does not
      // hide a named one at a lower position.
      if (a.profesor == numero && (sinnombre || a.nombre[0] != 0)) clases[std::size_t(celda)] = j;
    }
  return clases;
}

Celdas Semanadeprofesor(const Tablasdeconsulta& tablas, std::int32_t numero, bool sinnombre) {
  Celdas celdas;
  const std::array<int, kCeldas> clases = Clasesdeprofesor(tablas, numero, sinnombre);
  for (int celda = 0; celda < kCeldas; ++celda)
    if (const int j = clases[std::size_t(celda)]; j >= 0)
      celdas[celda / kHoras][celda % kHoras] = Textodeceldadeprofesor(tablas.asignaturas.registros[std::size_t(j)]);
  return celdas;
}

Celdas Celdasdeprofesor(const Tablasdeconsulta& tablas, std::u16string_view profesor) {
  const std::optional<Profesorhallado> elegido = Buscarprofesor(tablas.profesores.registros, profesor);
  // Value-initialised: every text is empty, which clears the grid.
  if (!elegido) return Celdas();
  return Semanadeprofesor(tablas, elegido->numero, false);
}

int Indicedegrupoelegido(const Tablasdeconsulta& tablas, std::u16string_view grupo) {
  for (const Asignatura& a : tablas.asignaturas.registros) {
    // A record that is no group member (a free slot that kept its fields, a
    // year of 0) names no group; a live record with the same label further
    // on still does.
    if (a.grupo == kSingrupo || Etiquetadegrupo(a) != grupo || !Asignaturaviva(a)) continue;
    // The first record to pass the filter decides, and the search does not go on even if its code
    // has no index.
    return Indicedegrupo(tablas.grupos, a.grupo);
  }
  return -1;
}

Celdas Celdasdeindice(const Tablasdeconsulta& tablas, int indice) {
  Celdas celdas;
  for (int celda = 0; celda < kCeldas; ++celda)
    if (const Asignatura* a = Asignaturaencelda(tablas, indice, celda))
      celdas[celda / kHoras][celda % kHoras] = Textodecampo(a->nombre);
  return celdas;
}

Celdas Celdasdegrupo(const Tablasdeconsulta& tablas, std::u16string_view grupo) {
  // A label without a group passes -1 on, and Celdasdeindice answers it with an empty week.
  return Celdasdeindice(tablas, Indicedegrupoelegido(tablas, grupo));
}

Celdas Llenarceldas(const Tablasdeconsulta& tablas, int pagina, std::u16string_view profesor,
                    std::u16string_view grupo) {
  return pagina == 0 ? Celdasdeprofesor(tablas, profesor) : Celdasdegrupo(tablas, grupo);
}

// The count constructor is used because a null-terminated string would lose U+0000.
std::u16string Cadenadeuncaracter(char16_t c) { return std::u16string(1, c); }

}  // namespace tarvelo
