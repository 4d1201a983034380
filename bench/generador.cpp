// Synthetic schools. A hidden timetable is built first (no group and no
// teacher twice in a period, daily maximum kept, one block a day), and each
// subject's available periods are its hidden periods plus some more of its
// teacher's days: so a timetable exists, and the search has room to go wrong.
#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <cstring>
#include <stdexcept>

#include "bench/azar.h"
#include "bench/densa.h"
#include "bench/escuela.h"
#include "bench/registrosbanco.h"
#include "store/codigodegrupo.h"
#include "store/ordenacion.h"

namespace banco {

using tarvelo::Asignatura;
using tarvelo::Profesor;

namespace {

struct Medidas {
  int grupos, asignaturas, profesores, divisiones;
};

Medidas Medidasde(Tamano t) {
  switch (t) {
    case Tamano::diminuta: return {3, 27, 8, 1};
    case Tamano::pequena: return {8, 90, 20, 2};
    case Tamano::mediana: return {18, 220, 60, 3};
    case Tamano::real: return {32, 219, 38, 4};
    default: return {30, 400, 100, 5};
  }
}

constexpr int kCargamaxima = 26;  // weekly hours a teacher may give

struct Materia {
  int grupo;  // index of the group
  int horas, maximo, contiguidad, profesor;
  std::vector<int> celdas;  // hidden periods
};

bool Intentar(const Medidas& m, Variante variante, Azar& azar, Escuela& escuela) {
  // Teachers and the days they come.
  std::vector<std::vector<int>> diasdeprofesor(std::size_t(m.profesores));
  for (auto& dias : diasdeprofesor) {
    dias = {0, 1, 2, 3, 4};
    if (azar.Prob(0.3)) {
      azar.Mezclar(dias);
      dias.resize(std::size_t(azar.Entre(3, 4)));
      std::sort(dias.begin(), dias.end());
    }
  }

  // Subjects of each group, their hours, maxima and contiguity.
  std::vector<Materia> materias;
  const int base = m.asignaturas / m.grupos, resto = m.asignaturas % m.grupos;
  for (int g = 0; g < m.grupos; ++g) {
    const int n = base + (g < resto ? 1 : 0);
    const int horasdelgrupo = variante == Variante::ajustada ? azar.Entre(24, 38) : azar.Entre(20, 36);
    std::vector<int> horas(std::size_t(n), 1);
    for (int extra = horasdelgrupo - n; extra > 0;) {
      int& h = horas[std::size_t(azar.Entre(0, n - 1))];
      if (h < 6) {
        ++h;
        --extra;
      }
    }
    for (int h : horas) {
      Materia x{g, h, 2, tarvelo::kDeseable, -1, {}};
      const double r = double(azar.Entre(0, 999)) / 1000.0;
      if (r < 0.1 && h <= 4) x.maximo = 1;
      else if (r >= 0.85) x.maximo = 3;
      const double c = double(azar.Entre(0, 999)) / 1000.0;
      if (c < 0.1) x.contiguidad = tarvelo::kIndiferente;
      else if (c < 0.3) x.contiguidad = tarvelo::kImperativa;
      materias.push_back(x);
    }
  }

  // Teachers for the subjects, within a weekly load and with days enough.
  std::vector<int> carga(std::size_t(m.profesores), 0);
  for (Materia& x : materias) {
    const int diasnecesarios = (x.horas + x.maximo - 1) / x.maximo;
    for (int prueba = 0; prueba < 200 && x.profesor < 0; ++prueba) {
      const int t = azar.Entre(0, m.profesores - 1);
      if (carga[t] + x.horas <= kCargamaxima && int(diasdeprofesor[t].size()) >= diasnecesarios)
        x.profesor = t;
    }
    if (x.profesor < 0) return false;
    carga[x.profesor] += x.horas;
  }

  // The hidden timetable: one block a day, at most the daily maximum.
  std::vector<std::array<bool, tarvelo::kCeldas>> grupoocupado(std::size_t(m.grupos));
  std::vector<std::array<bool, tarvelo::kCeldas>> profesorocupado(std::size_t(m.profesores));
  for (auto& o : grupoocupado) o.fill(false);
  for (auto& o : profesorocupado) o.fill(false);
  std::vector<int> orden(materias.size());
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = int(i);
  azar.Mezclar(orden);
  std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
    const bool ra = diasdeprofesor[materias[a].profesor].size() < kDiasescuela;
    const bool rb = diasdeprofesor[materias[b].profesor].size() < kDiasescuela;
    if (ra != rb) return ra;
    return materias[a].horas > materias[b].horas;
  });
  for (int i : orden) {
    Materia& x = materias[i];
    std::vector<int> dias = diasdeprofesor[x.profesor];
    azar.Mezclar(dias);
    int faltan = x.horas;
    for (int d : dias) {
      if (faltan == 0) break;
      for (int largo = std::min(x.maximo, faltan); largo > 0; --largo) {
        std::vector<int> comienzos;
        for (int p = 0; p + largo <= kPeriodos; ++p) {
          bool libre = true;
          for (int q = p; q < p + largo && libre; ++q)
            libre = !grupoocupado[x.grupo][d * tarvelo::kHoras + q] &&
                    !profesorocupado[x.profesor][d * tarvelo::kHoras + q];
          if (libre) comienzos.push_back(p);
        }
        if (comienzos.empty()) continue;
        const int p = comienzos[std::size_t(azar.Entre(0, int(comienzos.size()) - 1))];
        for (int q = p; q < p + largo; ++q) {
          const int k = d * tarvelo::kHoras + q;
          grupoocupado[x.grupo][k] = profesorocupado[x.profesor][k] = true;
          x.celdas.push_back(k);
        }
        faltan -= largo;
        break;
      }
    }
    if (faltan > 0) return false;
  }

  // Records. Available periods: the hidden ones and some more of the teacher's days.
  const double extra = variante == Variante::ajustada ? 0.1 : 0.45;
  escuela = Escuela{};
  for (int t = 0; t < m.profesores; ++t) escuela.profesores.push_back(Profesordebanco(t));
  std::vector<int> numerodeprofesor(std::size_t(m.profesores), 0);
  std::vector<int> materiaengrupo(std::size_t(m.grupos), 0);
  for (const Materia& x : materias) {
    Asignatura a = Asignaturadebanco(x.grupo, materiaengrupo[x.grupo]++, m.divisiones, x.profesor,
                                     ++numerodeprofesor[x.profesor]);
    for (int k : x.celdas) a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = tarvelo::kLibre;
    for (int d : diasdeprofesor[x.profesor])
      for (int q = 0; q < kPeriodos; ++q)
        if (azar.Prob(extra)) a.disponibilidad[d][q] = tarvelo::kLibre;
    a.horassemanales = x.horas;
    a.maximodiario = x.maximo;
    a.contiguidad = x.contiguidad;
    escuela.asignaturas.push_back(a);
  }

  if (variante == Variante::imposible) {
    // Two subjects of one teacher in two groups, 2 hours each, sharing the
    // same three periods: each passes alone, together they need four.
    bool hecho = false;
    for (std::size_t i = 0; i < escuela.asignaturas.size() && !hecho; ++i)
      for (std::size_t j = i + 1; j < escuela.asignaturas.size() && !hecho; ++j) {
        Asignatura& a = escuela.asignaturas[i];
        Asignatura& b = escuela.asignaturas[j];
        if (a.profesor != b.profesor || a.grupo == b.grupo) continue;
        for (Asignatura* x : {&a, &b}) {
          std::memset(x->disponibilidad, 0, sizeof x->disponibilidad);
          x->disponibilidad[0][0] = x->disponibilidad[0][1] = x->disponibilidad[1][0] = tarvelo::kLibre;
          x->horassemanales = 2;
          x->maximodiario = 2;
          x->contiguidad = tarvelo::kDeseable;
        }
        hecho = true;
      }
    if (!hecho) return false;
  }

  if (variante == Variante::palomar) {
    // One teacher gets, beside his own subjects, a one-hour class (daily
    // maximum 1) in each of n groups, all available in the same n - 1
    // periods: n classes for n - 1 periods, hidden from the hour counts by
    // the rest of his week.
    const int n = std::min(17, m.grupos);
    int t = -1;
    for (int prueba = 0; prueba < 200 && t < 0; ++prueba) {
      const int c = azar.Entre(0, m.profesores - 1);
      if (int(diasdeprofesor[std::size_t(c)].size()) == kDiasescuela && carga[std::size_t(c)] > 0)
        t = c;
    }
    if (t < 0) return false;
    std::vector<int> periodos;
    for (int d = 0; d < kDiasescuela; ++d)
      for (int q = 0; q < kPeriodos; ++q) periodos.push_back(d * tarvelo::kHoras + q);
    azar.Mezclar(periodos);
    periodos.resize(std::size_t(n - 1));
    std::vector<int> grupos(std::size_t(m.grupos));
    for (int g = 0; g < m.grupos; ++g) grupos[std::size_t(g)] = g;
    azar.Mezclar(grupos);
    for (int i = 0; i < n; ++i) {
      const int g = grupos[std::size_t(i)];
      Asignatura a;
      tarvelo::Ponercampo(a.nombre, u"Tutoría");
      const int anio = g / m.divisiones + 1, division = g % m.divisiones;
      tarvelo::Ponercampo(a.division, std::u16string(1, char16_t(u'A' + division)));
      a.anio = anio;
      a.grupo = tarvelo::Formuladegrupo(anio, division);
      a.profesor = t + 1;
      a.numero = ++numerodeprofesor[std::size_t(t)];
      for (int k : periodos) a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = tarvelo::kLibre;
      a.horassemanales = 1;
      a.maximodiario = 1;
      a.contiguidad = tarvelo::kDeseable;
      escuela.asignaturas.push_back(a);
    }
    // The hour counts must pass, or the school would not hide anything.
    if (!Pasanlascuentas(escuela)) return false;
  }

  // Only the normal and tight schools have their hidden timetable still: the
  // infeasible and pigeonhole variants' subjects no longer fit it.
  std::vector<std::vector<int>> celdas;
  if (variante == Variante::normal || variante == Variante::ajustada)
    for (const Materia& x : materias) celdas.push_back(x.celdas);
  Cerrarescuela(escuela, azar, celdas);
  return true;
}

}  // namespace

bool Pasanlascuentas(const Escuela& escuela) {
  std::map<std::int32_t, std::pair<int, std::uint64_t>> porgrupo, porprofesor;
  for (const Asignatura& a : escuela.asignaturas) {
    if (!tarvelo::Asignaturaviva(a)) continue;
    std::uint64_t celdas = 0;
    for (int k = 0; k < tarvelo::kCeldas; ++k)
      if (a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] == tarvelo::kLibre)
        celdas |= std::uint64_t(1) << k;
    for (auto* tabla : {&porgrupo, &porprofesor}) {
      auto& [horas, juntas] = (*tabla)[tabla == &porgrupo ? a.grupo : a.profesor];
      horas += a.horassemanales;
      juntas |= celdas;
    }
  }
  for (const auto* tabla : {&porgrupo, &porprofesor})
    for (const auto& [clave, cuenta] : *tabla)
      if (cuenta.first > std::popcount(cuenta.second)) return false;
  return true;
}

Escuela Generarescuela(Tamano tamano, std::uint64_t semilla, Variante variante) {
  // The real size's teachers are too few for the loose schools' loads.
  if (tamano == Tamano::real && variante != Variante::dificil)
    throw std::invalid_argument("el tamaño real es solo para la variante difícil");
  const Medidas m = Medidasde(tamano);
  Escuela escuela;
  for (std::uint64_t intento = 0;; ++intento) {
    Azar azar(semilla * 1000003ull + intento);
    // A teacher has at most one subject in a group of the hard variant: a
    // group's subjects need as many teachers.
    if (variante == Variante::dificil
            ? Intentardensa(m.grupos, m.asignaturas,
                            std::max(m.profesores, (m.asignaturas + m.grupos - 1) / m.grupos),
                            m.divisiones, azar, escuela)
            : Intentar(m, variante, azar, escuela))
      return escuela;
  }
}

}  // namespace banco
