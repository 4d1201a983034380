/*
 * Builds reproducible random schools from a seed. Both generators draw from a single random source
 * created per call and share no other mutable state, so a seed gives the same school only while
 * the number and order of the draws stay as they are. Each first settles the teachers, the days
 * and a window of periods, then fills subjects group by group, taking the hours from the free
 * cells it has just marked. One mixes in out-of-range records and shuffles the list; the other
 * leaves its records in group order.
 */
#include "tests/engine/alazar.h"

#include <algorithm>
#include <vector>

#include "bench/azar.h"
#include "tests/engine/registros.h"

namespace prueba {

using tarvelo::Asignatura;
using tarvelo::kDias;
using tarvelo::kHoras;

banco::Escuela Escuelaalazar(std::uint64_t semilla) {
  banco::Azar z(semilla * 7919u + 17u);
  banco::Escuela e;
  const int profesores = z.Entre(1, 5);
  e.profesores = Profesores(profesores);
  if (z.Prob(0.2)) e.profesores.push_back(tarvelo::Profesor());

  // Group codes: mostly neighbours (so a second start one code below finds a
  // group), sometimes far apart or huge.
  static const std::int32_t kCodigos[] = {0, 1, 2, 3, 26, 27, 52, 1000, 2147483000};
  std::vector<std::int32_t> codigos(std::begin(kCodigos), std::end(kCodigos));
  // Cutting the list before the shuffle leaves just the codes 0 to 3; after it, far codes could
  // survive the cut. The next resize keeps one to four codes, all different.
  if (z.Prob(0.6)) codigos.resize(4);
  z.Mezclar(codigos);
  codigos.resize(std::size_t(z.Entre(1, std::min(4, int(codigos.size())))));

  // A few days and a run of periods (anywhere in the week, Saturday and the
  // last period included) keep the search short.
  std::vector<int> dias = {0, 1, 2, 3, 4, 5};
  z.Mezclar(dias);
  dias.resize(std::size_t(z.Entre(2, 4)));
  const int largo = z.Entre(3, 6);
  // Entre includes both ends, so the window stays inside the day: with 9 periods and a length of 6
  // it starts at 0 to 3.
  const int primerperiodo = z.Entre(0, kHoras - largo);
  const bool holgada = z.Prob(0.5);  // few hours for many periods: timetables exist more often
  const double densidad = holgada ? 0.6 : 0.4;
  for (std::int32_t codigo : codigos) {
    const int materias = z.Prob(0.2) ? 1 : z.Entre(2, 6);
    for (int i = 0; i < materias; ++i) {
      Asignatura a;
      a.grupo = codigo;
      // Code 27 gives year 2 (27 / 26 + 1) and letter B (27 % 26 = 1).
      a.anio = z.Prob(0.03) ? 0 : codigo / 26 + 1;
      a.division[0] = char16_t(u'A' + codigo % 26);
      a.numero = z.Prob(0.04) ? 0 : i + 1;
      a.profesor = z.Prob(0.05) ? -1 : z.Prob(0.03) ? profesores + 3 : z.Entre(1, profesores);
      static const std::int32_t kMaximos[] = {1, 2, 2, 3, 4};
      static const std::int32_t kRaros[] = {0, -2, 9, 12};
      a.maximodiario = z.Prob(0.04) ? kRaros[z.Entre(0, 3)] : kMaximos[z.Entre(0, 4)];
      static const std::int32_t kContiguidades[] = {0, 1, 1, 2, 2};
      a.contiguidad = z.Prob(0.02) ? 7 : kContiguidades[z.Entre(0, 4)];
      int libres = 0;
      for (int d = 0; d < kDias; ++d) {
        const bool usado = std::find(dias.begin(), dias.end(), d) != dias.end();
        for (int p = 0; p < kHoras; ++p) {
          const bool enventana = usado && p >= primerperiodo && p < primerperiodo + largo;
          if (!z.Prob(enventana ? densidad : 0.01)) continue;
          if (z.Prob(0.02)) {
            // Placed and unknown cells stay out of libres, which sets the hours below.
            a.disponibilidad[d][p] = z.Prob(0.5) ? tarvelo::kColocada : u'x';
          } else {
            a.disponibilidad[d][p] = tarvelo::kLibre;
            ++libres;
          }
        }
      }
      const int tope = std::min(libres, holgada ? 3 : 6);
      a.horassemanales = z.Entre(0, std::max(tope, 0));
      // An even daily maximum makes half of these subjects drop an odd hour, 5 becoming 4. The two
      // overrides that follow must come later, or this step could alter their values.
      if (a.contiguidad == tarvelo::kImperativa && a.maximodiario % 2 == 0 && z.Prob(0.5))
        a.horassemanales -= a.horassemanales % 2;
      if (z.Prob(0.05)) a.horassemanales = libres + 1;
      if (z.Prob(0.03)) a.horassemanales = -2;
      // The engine counts the cells itself and never reads stored marks.
      a.horasdisponibles = z.Prob(0.1) ? z.Entre(-3, 60) : libres;
      if (z.Prob(0.1)) a.marcas[z.Entre(0, kDias - 1)][z.Entre(0, kHoras - 1)] = z.Entre(1, 100);
      e.asignaturas.push_back(a);
    }
  }
  // Subjects without a group, and a free slot, somewhere in the file.
  if (z.Prob(0.15)) {
    // Each group added at least one subject, so there is a record to copy.
    Asignatura a = e.asignaturas[std::size_t(z.Entre(0, int(e.asignaturas.size()) - 1))];
    a.grupo = z.Prob(0.5) ? -1 : -5;
    e.asignaturas.push_back(a);
  }
  if (z.Prob(0.15))
    e.asignaturas.insert(e.asignaturas.begin() + z.Entre(0, int(e.asignaturas.size())), Asignatura());
  // Done last, so the added records and the groups end up interleaved.
  z.Mezclar(e.asignaturas);
  return e;
}

banco::Escuela Escuelaconbloques(std::uint64_t semilla) {
  banco::Azar z(semilla * 104729u + 5u);
  banco::Escuela e;
  const int profesores = z.Entre(1, 3);
  e.profesores = Profesores(profesores);
  std::vector<int> dias = {0, 1, 2, 3, 4, 5};
  z.Mezclar(dias);
  dias.resize(std::size_t(z.Entre(1, 2)));
  const int largo = z.Entre(3, 5);
  const int primerperiodo = z.Entre(0, kHoras - largo);
  const int grupos = z.Entre(1, 3);
  for (std::int32_t codigo = 0; codigo < grupos; ++codigo) {
    const int materias = z.Entre(2, 4);
    for (int i = 0; i < materias; ++i) {
      Asignatura a;
      a.grupo = codigo;
      a.anio = 1;
      a.division[0] = char16_t(u'A' + codigo);
      a.numero = i + 1;
      a.profesor = z.Entre(1, profesores);
      const bool corta = z.Prob(0.45);
      a.contiguidad = corta ? z.Entre(0, 2) : z.Prob(0.9) ? tarvelo::kImperativa : tarvelo::kDeseable;
      a.maximodiario = corta ? 1 : z.Entre(3, 4);
      int libres = 0;
      if (corta) {
        const int d = dias[std::size_t(z.Entre(0, int(dias.size()) - 1))];
        // The single cell lies inside the window the long subjects use, so they compete for it.
        a.disponibilidad[d][z.Entre(primerperiodo, primerperiodo + largo - 1)] = tarvelo::kLibre;
        libres = 1;
      } else {
        for (int d : dias)
          for (int p = primerperiodo; p < primerperiodo + largo; ++p)
            if (z.Prob(0.85)) {
              a.disponibilidad[d][p] = tarvelo::kLibre;
              ++libres;
            }
      }
      a.horasdisponibles = libres;
      // With six free cells the draw is 2 or 3; with one, both bounds are 1, and with none, 0, so
      // the hours never exceed the cells.
      a.horassemanales = corta ? libres : z.Entre(std::min(libres, 2), std::min(libres, 3));
      e.asignaturas.push_back(a);
    }
  }
  return e;
}

}  // namespace prueba
