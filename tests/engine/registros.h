#pragma once
// Small hand-made records for the engine's tests.
#include <initializer_list>
#include <vector>

#include "store/registros.h"

namespace prueba {

// A live subject of group code `grupo` (year 1 and above), teacher `profesor`,
// available in the given slots (day * 9 + period).
inline tarvelo::Asignatura Materia(int grupo, int profesor, int horas, int maximo, int contiguidad,
                                   std::initializer_list<int> celdas) {
  tarvelo::Asignatura a;
  a.grupo = grupo;
  a.anio = grupo / 26 + 1;
  a.division[0] = char16_t(u'A' + grupo % 26);
  a.profesor = profesor;
  a.numero = 1;
  a.horassemanales = horas;
  a.maximodiario = maximo;
  a.contiguidad = contiguidad;
  for (int k : celdas) a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = tarvelo::kLibre;
  a.horasdisponibles = int(celdas.size());
  return a;
}

// No timetable, though every teacher's and every group's subjects fit on
// their own, so that only the solver can tell, and slowly: n one-hour classes
// of teacher 1 (daily maximum 1) in groups 0 to n - 1, all available in the
// same n + 1 periods (slots 0 to n); in each of those groups a two-hour
// subject of a teacher of its own (1000 + group) has only the last two of
// them, so the n classes have n - 1 periods between them. The solver's time
// grows about sixfold with each further class: for n = 16, minutes.
inline std::vector<tarvelo::Asignatura> Palomarescondido(int n) {
  std::vector<tarvelo::Asignatura> v;
  for (int g = 0; g < n; ++g) {
    tarvelo::Asignatura a = Materia(g, 1, 1, 1, tarvelo::kDeseable, {});
    for (int k = 0; k <= n; ++k) a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = tarvelo::kLibre;
    a.horasdisponibles = n + 1;
    v.push_back(a);
    v.push_back(Materia(g, 1000 + g, 2, 2, tarvelo::kDeseable, {n - 1, n}));
  }
  return v;
}

// Teachers numbered 1 to n.
inline std::vector<tarvelo::Profesor> Profesores(int n) {
  std::vector<tarvelo::Profesor> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)].numero = i + 1;
  return v;
}

// Sets one day's cells from a text of nine characters: '.' 0, '1', '2'.
inline void Dia(tarvelo::Asignatura& a, int d, const char* celdas) {
  for (int p = 0; p < tarvelo::kHoras; ++p)
    a.disponibilidad[d][p] = celdas[p] == '.' ? char16_t(0) : char16_t(celdas[p]);
}

}  // namespace prueba

#include "referencia/motor.h"

namespace prueba {

// What the exact engine's search does before its first start: groups, grid, reset, day and
// period lists; level 20.
inline void Preparar(tarvelo::referencia::Motor& m) {
  m.cantidadgrupos = m.Contargrupos();
  m.cantidadceldas = m.cantidadgrupos * tarvelo::kCeldas;
  m.grilla.assign(static_cast<std::size_t>(m.cantidadceldas), tarvelo::kCeldalibre);
  m.Reiniciarbusqueda();
  m.Armardiasporgrupo();
  m.Armarhorasporgrupoydia();
  m.nivel = 20;
}

}  // namespace prueba
