/*
 * Makes the teacher and subject records of synthetic schools from plain indices, and finishes a
 * school whose subjects are filled in. The two record functions use arithmetic alone, so equal
 * arguments give equal records. Cerrarescuela must run after periods and weekly hours are set,
 * because it counts and checks them.
 */
#include "bench/registrosbanco.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/entraconsiderandobmax.h"
#include "store/codigodegrupo.h"
#include "store/ordenacion.h"

namespace banco {

namespace {

const char16_t* const kMaterias[] = {
    u"Matemática", u"Lengua",     u"Historia",   u"Geografía",  u"Biología",
    u"Física",     u"Química",    u"Inglés",     u"Educación Física", u"Música",
    u"Plástica",   u"Informática", u"Filosofía", u"Economía",   u"Tecnología"};
const char16_t* const kNombres[] = {u"Ana",   u"Luis",  u"Marta", u"Jorge", u"Lucía",
                                    u"Pablo", u"Elena", u"Raúl",  u"Sofía", u"Tomás"};
const char16_t* const kApellidos[] = {u"García", u"Pérez",  u"López", u"Martín", u"Núñez",
                                      u"Ruiz",   u"Santos", u"Vega",  u"Ibáñez", u"Castro"};

}  // namespace

// Teacher 37 gets number 38, name "Raúl" (37 % 10 = 7) and surname "Martín L" (3 and 37 % 26 =
// 11). Full names repeat only after 1300 teachers, the least common multiple of 100 and 26.
tarvelo::Profesor Profesordebanco(int t) {
  tarvelo::Profesor p;
  p.numero = t + 1;
  tarvelo::Ponercampo(p.nombre, kNombres[t % 10]);
  tarvelo::Ponercampo(p.apellido, std::u16string(kApellidos[(t / 10) % 10]) + u" " +
                                      std::u16string(1, char16_t(u'A' + t % 26)));
  return p;
}

tarvelo::Asignatura Asignaturadebanco(int grupo, int indice, int divisiones, int profesor,
                                      int numero) {
  tarvelo::Asignatura a;
  std::u16string nombre = kMaterias[indice % 15];
  // Index 17 gives "Historia II"; from 30 on, names would repeat within a group.
  if (indice >= 15) nombre += u" II";
  tarvelo::Ponercampo(a.nombre, nombre);
  // With 3 divisions, group 7 is year 3, division 1, letter "B".
  const int anio = grupo / divisiones + 1, division = grupo % divisiones;
  tarvelo::Ponercampo(a.division, std::u16string(1, char16_t(u'A' + division)));
  a.anio = anio;
  a.grupo = tarvelo::Formuladegrupo(anio, division);  // a letter's division: its distance from "A"
  a.profesor = profesor + 1;
  a.numero = numero;
  return a;
}

void Cerrarescuela(Escuela& escuela, Azar& azar, const std::vector<std::vector<int>>& celdas) {
  for (tarvelo::Asignatura& a : escuela.asignaturas) {
    int n = 0;
    for (int k = 0; k < tarvelo::kCeldas; ++k)
      if (a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] == tarvelo::kLibre) ++n;
    a.horasdisponibles = n;
    if (a.horassemanales > n || !tarvelo::Entraconsiderandobmax(a))
      throw std::logic_error("el generador hizo una asignatura que no pasa la entrada");
  }

  // A few free slots, as deleting leaves them.
  const std::size_t libres = std::max<std::size_t>(escuela.asignaturas.size() / 30, 1);
  // Insertion keeps the subjects' relative order, on which the pairing with `celdas` below
  // depends.
  for (std::size_t i = 0; i < libres; ++i) {
    const std::size_t en = std::size_t(azar.Entre(0, int(escuela.asignaturas.size())));
    escuela.asignaturas.insert(escuela.asignaturas.begin() + std::ptrdiff_t(en),
                               tarvelo::Asignatura());
  }
  escuela.profesores.push_back(tarvelo::Profesor());

  escuela.oculto.clear();
  if (celdas.empty()) return;
  const std::vector<std::int32_t> grupos = tarvelo::Listadegrupos(escuela.asignaturas);
  // Filled after the insertions, since each cell stores a subject's final index in `asignaturas`.
  // Each group takes a run of kCeldas cells.
  escuela.oculto.assign(grupos.size() * tarvelo::kCeldas, tarvelo::kCeldalibre);
  // Counts live subjects only, so free slots use up no entry of `celdas`; too few entries make
  // at() throw.
  std::size_t viva = 0;
  for (std::size_t i = 0; i < escuela.asignaturas.size(); ++i) {
    const tarvelo::Asignatura& a = escuela.asignaturas[i];
    if (a.numero == 0) continue;
    const std::size_t g = std::size_t(tarvelo::Indicedegrupo(grupos, a.grupo));
    for (int k : celdas.at(viva)) escuela.oculto[g * tarvelo::kCeldas + std::size_t(k)] = std::int32_t(i);
    ++viva;
  }
}

}  // namespace banco
