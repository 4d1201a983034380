// Dense schools, the shape of a hard real school: every group has 40 weekly
// hours in the 40 periods of Monday to Friday, the teachers give up to 38 of
// them, and nearly nine subjects in ten are "Imperativa" with a daily maximum
// of 1 (about three in five) or 2.
//
// The hidden timetable: first each subject's hours are spread over the days
// (at most its maximum a day, every group's day full, no teacher over 8
// periods a day), then each day is filled two periods at a time: each group
// takes one of its blocks of two or two single periods, no teacher more than
// two of the pair, and every teacher enough for the rest of his day to fit
// (a small search over the groups, the most constrained first); the two
// singles of each group are then put in order so that no teacher has both of
// his in one period (around each chain of groups and teachers that share
// singles, first and second in turn). Blocks start at "1ª", "3ª", ..., so
// every block is whole.
#include "bench/densa.h"

#include <algorithm>
#include <array>
#include <functional>

#include "bench/registrosbanco.h"

namespace banco {

namespace {

constexpr int kSemana = kDiasescuela * kPeriodos;  // 40 periods, every one a group's
constexpr int kCargadensa = 38;                    // weekly hours a teacher may give
constexpr double kDobles = 0.4;       // share of subjects with daily maximum 2
constexpr double kImperativas = 0.89;  // share of "Imperativa" subjects
// A teacher's periods without a class are unavailable to all his subjects
// with this chance; a subject's other periods of the teacher are available
// with the second.
constexpr double kAusente = 0.2;
constexpr double kOtrasdisponibles = 0.9;
// Tries of one day's matchings before the whole draw starts again.
constexpr int kIntentospordia = 20;
// Steps of the search for one pair of periods before it is drawn again.
constexpr int kNodospareja = 2000;
// Moves of hours between days to bring every teacher's days within 8 periods.
constexpr int kMovimientos = 20000;

struct Materiadensa {
  int grupo = 0, maximo = 1, horas = 1, profesor = -1;
  std::array<int, kDiasescuela> dia{};  // hours on each day
  std::vector<int> celdas;              // hidden periods (day * 9 + period)
};

class Densa {
 public:
  Densa(int grupos, int profesores, Azar& azar)
      : degrupo(std::size_t(grupos)), azar(azar), profesores(profesores) {}

  // Subjects of each group: their daily maximum and weekly hours, 40 in all.
  bool Materias(int asignaturas) {
    const int grupos = int(degrupo.size());
    const int base = asignaturas / grupos, resto = asignaturas % grupos;
    for (int g = 0; g < grupos; ++g) {
      const int n = base + (g < resto ? 1 : 0);
      // Eight periods a day from n subjects: at least 8 - n of them with maximum 2.
      if (n < kPeriodos / 2 || n > kSemana) return false;
      int dobles = 0;
      for (int i = 0; i < n; ++i) dobles += azar.Prob(kDobles) ? 1 : 0;
      dobles = std::max(dobles, kPeriodos - n);
      std::vector<int> horas(std::size_t(n), 1);
      for (int extra = kSemana - n; extra > 0;) {
        const int i = azar.Entre(0, n - 1);
        if (horas[std::size_t(i)] < kDiasescuela * (i < dobles ? 2 : 1)) {
          ++horas[std::size_t(i)];
          --extra;
        }
      }
      for (int i = 0; i < n; ++i) {
        degrupo[std::size_t(g)].push_back(int(materias.size()));
        Materiadensa x;
        x.grupo = g;
        x.maximo = i < dobles ? 2 : 1;
        x.horas = horas[std::size_t(i)];
        materias.push_back(x);
      }
    }
    return true;
  }

  // A teacher for each subject, none twice in a group, within a week's
  // load: the least loaded of a few drawn.
  bool Profesores() {
    std::vector<int> orden = Indices(materias.size());
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return materias[a].horas > materias[b].horas; });
    std::vector<int> carga(static_cast<std::size_t>(profesores), 0);
    for (int i : orden) {
      Materiadensa& x = materias[std::size_t(i)];
      for (int prueba = 0; prueba < 3 * profesores; ++prueba) {
        const int t = azar.Entre(0, profesores - 1);
        if (carga[std::size_t(t)] + x.horas > kCargadensa || Enelgrupo(x.grupo, t)) continue;
        if (x.profesor < 0 || carga[std::size_t(t)] < carga[std::size_t(x.profesor)]) x.profesor = t;
        if (prueba >= 2) break;
      }
      if (x.profesor < 0) return false;
      carga[std::size_t(x.profesor)] += x.horas;
    }
    return true;
  }

  // Each subject's hours over the days: a group's day full, then no teacher
  // over 8 periods a day.
  bool Reparto() {
    for (const std::vector<int>& suyas : degrupo) {
      std::vector<int> orden = suyas;
      azar.Mezclar(orden);
      // The subjects that need the most days first.
      std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        return Diasnecesarios(materias[a]) > Diasnecesarios(materias[b]);
      });
      std::array<int, kDiasescuela> lleno{};
      for (int i : orden) {
        Materiadensa& x = materias[std::size_t(i)];
        for (int h = 0; h < x.horas; ++h) {
          int mejor = -1;
          for (int d : Indices(kDiasescuela))
            if (x.dia[std::size_t(d)] < x.maximo && lleno[std::size_t(d)] < kPeriodos &&
                (mejor < 0 || lleno[std::size_t(d)] + x.dia[std::size_t(d)] <
                                  lleno[std::size_t(mejor)] + x.dia[std::size_t(mejor)]))
              mejor = d;
          if (mejor < 0) return false;
          ++x.dia[std::size_t(mejor)];
          ++lleno[std::size_t(mejor)];
        }
      }
    }
    // A teacher's day over 8: one of his hours trades days with an hour of
    // another subject of the same group.
    std::vector<std::array<int, kDiasescuela>> cargadia(static_cast<std::size_t>(profesores),
                                                        std::array<int, kDiasescuela>{});
    for (const Materiadensa& x : materias)
      for (int d = 0; d < kDiasescuela; ++d) cargadia[std::size_t(x.profesor)][std::size_t(d)] += x.dia[std::size_t(d)];
    for (int movimiento = 0; movimiento < kMovimientos; ++movimiento) {
      std::vector<int> excedidas;
      for (int i : Indices(materias.size()))
        for (int d = 0; d < kDiasescuela; ++d)
          if (materias[std::size_t(i)].dia[std::size_t(d)] > 0 &&
              cargadia[std::size_t(materias[std::size_t(i)].profesor)][std::size_t(d)] > kPeriodos)
            excedidas.push_back(i * kDiasescuela + d);
      if (excedidas.empty()) return true;
      const int e = excedidas[std::size_t(azar.Entre(0, int(excedidas.size()) - 1))];
      Materiadensa& x = materias[std::size_t(e / kDiasescuela)];
      const int d = e % kDiasescuela;
      const int otro = degrupo[std::size_t(x.grupo)][std::size_t(
          azar.Entre(0, int(degrupo[std::size_t(x.grupo)].size()) - 1))];
      Materiadensa& y = materias[std::size_t(otro)];
      const int d2 = azar.Entre(0, kDiasescuela - 1);
      if (&x == &y || d2 == d || x.dia[std::size_t(d2)] >= x.maximo || y.dia[std::size_t(d2)] == 0 ||
          y.dia[std::size_t(d)] >= y.maximo)
        continue;
      auto& cx = cargadia[std::size_t(x.profesor)];
      auto& cy = cargadia[std::size_t(y.profesor)];
      // Never worse for the other teacher, now and then worse for this one.
      if (cy[std::size_t(d)] >= kPeriodos) continue;
      if (cx[std::size_t(d2)] >= kPeriodos && !azar.Prob(0.05)) continue;
      --x.dia[std::size_t(d)], ++x.dia[std::size_t(d2)], --cx[std::size_t(d)], ++cx[std::size_t(d2)];
      --y.dia[std::size_t(d2)], ++y.dia[std::size_t(d)], --cy[std::size_t(d2)], ++cy[std::size_t(d)];
    }
    return false;
  }

  // The hidden timetable, day by day.
  bool Semana() {
    for (int d = 0; d < kDiasescuela; ++d) {
      const std::vector<Materiadensa> antes = materias;
      bool hecho = false;
      for (int intento = 0; intento < kIntentospordia && !hecho; ++intento) {
        materias = antes;
        hecho = Dia(d);
      }
      if (!hecho) return false;
    }
    return true;
  }

  std::vector<Materiadensa> materias;
  std::vector<std::vector<int>> degrupo;  // of each group, its subjects

 private:
  std::vector<int> Indices(std::size_t n) {
    std::vector<int> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = int(i);
    azar.Mezclar(v);
    return v;
  }

  static int Diasnecesarios(const Materiadensa& x) { return (x.horas + x.maximo - 1) / x.maximo; }

  bool Enelgrupo(int g, int t) const {
    for (int i : degrupo[std::size_t(g)])
      if (materias[std::size_t(i)].profesor == t) return true;
    return false;
  }

  // One day, two periods at a time ("1ª" and "2ª", ...): each group takes
  // one of its blocks of two or two of its single periods, no teacher more
  // than two; a pair that comes out wrong is drawn again.
  bool Dia(int d) {
    std::vector<int> quedan(materias.size());  // of each subject, its periods left today
    for (std::size_t i = 0; i < materias.size(); ++i) quedan[i] = materias[i].dia[std::size_t(d)];
    for (int q = 0; q < kPeriodos / 2; ++q) {
      bool hecho = false;
      for (int intento = 0; intento < kIntentospordia && !hecho; ++intento)
        hecho = Pareja(d, q, quedan);
      if (!hecho) return false;
    }
    return true;
  }

  // The pair of periods 2q and 2q + 1 of day d.
  bool Pareja(int d, int q, std::vector<int>& quedan) {
    const int pares = kPeriodos / 2 - q;  // pairs left, this one too
    const std::size_t grupos = degrupo.size();
    std::vector<int> pendiente(static_cast<std::size_t>(profesores), 0);  // of each teacher, today's periods left
    for (std::size_t i = 0; i < materias.size(); ++i) pendiente[std::size_t(materias[i].profesor)] += quedan[i];
    // Of each teacher, the periods he must teach in this pair for the rest to fit.
    std::vector<int> minimo(static_cast<std::size_t>(profesores), 0);
    for (int t = 0; t < profesores; ++t) {
      minimo[std::size_t(t)] = std::max(0, pendiente[std::size_t(t)] - 2 * (pares - 1));
      if (minimo[std::size_t(t)] > 2) return false;
    }
    // Each group's choices: one of its blocks of two, or two of its single
    // periods (their teachers differ: a teacher has one subject in a group).
    struct Unidad {
      int a, b;  // the same subject for a block
    };
    std::vector<std::vector<Unidad>> opciones(grupos);
    for (std::size_t g = 0; g < grupos; ++g) {
      std::vector<int> sueltas;
      for (int i : degrupo[g]) {
        if (quedan[std::size_t(i)] == 2) opciones[g].push_back({i, i});
        if (quedan[std::size_t(i)] == 1) sueltas.push_back(i);
      }
      for (std::size_t x = 0; x < sueltas.size(); ++x)
        for (std::size_t y = x + 1; y < sueltas.size(); ++y) opciones[g].push_back({sueltas[x], sueltas[y]});
      azar.Mezclar(opciones[g]);
    }
    // A search over the groups, the one with the fewest choices left first,
    // every teacher within two periods and up to his least.
    std::vector<int> usadas(static_cast<std::size_t>(profesores), 0);  // periods of each teacher in this pair
    std::vector<int> eleccion(grupos, -1);
    const auto Cabe = [&](const Unidad& u) {
      const int ta = materias[std::size_t(u.a)].profesor, tb = materias[std::size_t(u.b)].profesor;
      if (u.a == u.b) return usadas[std::size_t(ta)] == 0;
      return usadas[std::size_t(ta)] < 2 && usadas[std::size_t(tb)] < 2;
    };
    const auto Poner = [&](const Unidad& u, int signo) {
      usadas[std::size_t(materias[std::size_t(u.a)].profesor)] += signo;
      usadas[std::size_t(materias[std::size_t(u.b)].profesor)] += signo;
    };
    int nodos = 0;
    const std::function<bool()> Buscar = [&]() {
      if (++nodos > kNodospareja) return false;
      // Whether every teacher may still reach his least.
      std::vector<int> posible = usadas;
      int elegido = -1, menos = 0;
      for (std::size_t g = 0; g < grupos; ++g) {
        if (eleccion[g] >= 0) continue;
        int caben = 0;
        for (const Unidad& u : opciones[g]) {
          if (!Cabe(u)) continue;
          ++caben;
          ++posible[std::size_t(materias[std::size_t(u.a)].profesor)];
          ++posible[std::size_t(materias[std::size_t(u.b)].profesor)];
        }
        if (caben == 0) return false;
        if (elegido < 0 || caben < menos) elegido = int(g), menos = caben;
      }
      for (int t = 0; t < profesores; ++t)
        if (posible[std::size_t(t)] < minimo[std::size_t(t)]) return false;
      if (elegido < 0) return true;
      for (int k = 0; k < int(opciones[std::size_t(elegido)].size()); ++k) {
        const Unidad& u = opciones[std::size_t(elegido)][std::size_t(k)];
        if (!Cabe(u)) continue;
        Poner(u, 1);
        eleccion[std::size_t(elegido)] = k;
        if (Buscar()) return true;
        eleccion[std::size_t(elegido)] = -1;
        Poner(u, -1);
      }
      return false;
    };
    if (!Buscar()) return false;
    std::vector<int> bloque(grupos, -1);
    std::vector<std::vector<int>> tomadas(grupos);  // of each group without a block, its two singles
    std::vector<std::vector<int>> deprofesor(static_cast<std::size_t>(profesores));  // of each teacher, his singles
    for (std::size_t g = 0; g < grupos; ++g) {
      const Unidad& u = opciones[g][std::size_t(eleccion[g])];
      if (u.a == u.b) {
        bloque[g] = u.a;
        continue;
      }
      tomadas[g] = {u.a, u.b};
      deprofesor[std::size_t(materias[std::size_t(u.a)].profesor)].push_back(u.a);
      deprofesor[std::size_t(materias[std::size_t(u.b)].profesor)].push_back(u.b);
    }
    // Which single comes first: around each chain of groups and teachers
    // that share singles, first and second in turn, so no teacher has both
    // of his in one period.
    std::vector<int> primera(grupos, -1);  // of each group without a block, its first single
    std::vector<bool> hecho(grupos, false);
    for (std::size_t g0 = 0; g0 < grupos; ++g0) {
      if (bloque[g0] >= 0 || hecho[g0]) continue;
      // Walk from g0 along its second single's teacher, on and on.
      std::size_t g = g0;
      int entrada = tomadas[g0][0];
      // Go back first to the end of an open chain, if it is one.
      for (std::size_t paso = 0; paso < grupos; ++paso) {
        const int t = materias[std::size_t(entrada)].profesor;
        const auto& dt = deprofesor[std::size_t(t)];
        if (dt.size() < 2) break;
        const int otra = dt[0] == entrada ? dt[1] : dt[0];
        const std::size_t h = std::size_t(materias[std::size_t(otra)].grupo);
        if (h == g0) break;
        g = h;
        entrada = tomadas[h][0] == otra ? tomadas[h][1] : tomadas[h][0];
      }
      // Now forward: `entrada` is g's single that comes first.
      while (!hecho[g]) {
        hecho[g] = true;
        primera[g] = entrada;
        const int segunda = tomadas[g][0] == entrada ? tomadas[g][1] : tomadas[g][0];
        const int t = materias[std::size_t(segunda)].profesor;
        const auto& dt = deprofesor[std::size_t(t)];
        if (dt.size() < 2) break;
        const int otra = dt[0] == segunda ? dt[1] : dt[0];
        g = std::size_t(materias[std::size_t(otra)].grupo);
        entrada = otra;
      }
    }
    for (std::size_t g = 0; g < grupos; ++g) {
      const int k = d * tarvelo::kHoras + 2 * q;
      if (bloque[g] >= 0) {
        materias[std::size_t(bloque[g])].celdas.insert(materias[std::size_t(bloque[g])].celdas.end(), {k, k + 1});
        quedan[std::size_t(bloque[g])] = 0;
        continue;
      }
      const int segunda = tomadas[g][0] == primera[g] ? tomadas[g][1] : tomadas[g][0];
      materias[std::size_t(primera[g])].celdas.push_back(k);
      materias[std::size_t(segunda)].celdas.push_back(k + 1);
      quedan[std::size_t(primera[g])] = quedan[std::size_t(segunda)] = 0;
    }
    return true;
  }

  Azar& azar;
  int profesores;
};

}  // namespace

bool Intentardensa(int grupos, int asignaturas, int profesores, int divisiones, Azar& azar,
                   Escuela& escuela) {
  Densa densa(grupos, profesores, azar);
  if (!densa.Materias(asignaturas) || !densa.Profesores() || !densa.Reparto() || !densa.Semana())
    return false;

  // The teachers' periods with a class.
  std::vector<std::array<bool, tarvelo::kCeldas>> ocupado(static_cast<std::size_t>(profesores),
                                                          std::array<bool, tarvelo::kCeldas>{});
  for (const Materiadensa& x : densa.materias)
    for (int k : x.celdas) ocupado[std::size_t(x.profesor)][std::size_t(k)] = true;
  std::vector<std::array<bool, tarvelo::kCeldas>> ausente(ocupado.size());
  for (std::size_t t = 0; t < ausente.size(); ++t)
    for (int k = 0; k < tarvelo::kCeldas; ++k) ausente[t][std::size_t(k)] = !ocupado[t][std::size_t(k)] && azar.Prob(kAusente);

  escuela = Escuela{};
  for (int t = 0; t < profesores; ++t) escuela.profesores.push_back(Profesordebanco(t));
  std::vector<int> numerodeprofesor(static_cast<std::size_t>(profesores), 0);
  std::vector<std::vector<int>> celdas;
  for (int g = 0; g < grupos; ++g) {
    int indice = 0;
    for (int i : densa.degrupo[std::size_t(g)]) {
      const Materiadensa& x = densa.materias[std::size_t(i)];
      celdas.push_back(x.celdas);
      tarvelo::Asignatura a = Asignaturadebanco(g, indice++, divisiones, x.profesor,
                                                ++numerodeprofesor[std::size_t(x.profesor)]);
      for (int k : x.celdas) a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = tarvelo::kLibre;
      for (int d = 0; d < kDiasescuela; ++d)
        for (int q = 0; q < kPeriodos; ++q)
          if (!ausente[std::size_t(x.profesor)][std::size_t(d * tarvelo::kHoras + q)] &&
              azar.Prob(kOtrasdisponibles))
            a.disponibilidad[d][q] = tarvelo::kLibre;
      a.horassemanales = x.horas;
      a.maximodiario = x.maximo;
      a.contiguidad = azar.Prob(kImperativas) ? tarvelo::kImperativa : tarvelo::kDeseable;
      escuela.asignaturas.push_back(a);
    }
  }
  Cerrarescuela(escuela, azar, celdas);
  return true;
}

}  // namespace banco
