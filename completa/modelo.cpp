#include "completa/modelo.h"

#include <bit>
#include <map>

#include "store/ordenacion.h"

namespace tarvelo::completa {

namespace {

bool Disponible(const Asignatura& a, int k) {
  const char16_t v = a.disponibilidad[k / kHoras][k % kHoras];
  return v == kLibre || v == kColocada;
}

// "Imperativa" on one day, with at most `maximo` (1 or more) classes: once
// a class is followed by a period without one, no later period of the day
// holds one; and no two classes lie `maximo` or more periods apart. Those
// classes are exactly one unbroken block of at most `maximo` (its span is
// below `maximo`), and the far pairs are two-literal clauses, which the
// solver propagates best.
void Unbloque(Formula& f, const std::array<int, kCeldas>& x, int dia, std::int32_t maximo) {
  for (int p = 0; p + 1 < kHoras; ++p) {
    const int a = x[std::size_t(dia * kHoras + p)];
    if (a == 0) continue;
    const int siguiente = x[std::size_t(dia * kHoras + p + 1)];
    for (int r = p + 1; r < kHoras; ++r) {
      const int b = x[std::size_t(dia * kHoras + r)];
      if (b == 0) continue;
      if (r - p >= maximo || siguiente == 0) f.Clausula({-a, -b});
      else if (r >= p + 2) f.Clausula({-a, siguiente, -b});
    }
  }
}

}  // namespace

Modelo Construirmodelo(std::span<const Asignatura> asignaturas,
                       const std::function<bool()>& parar) {
  Modelo m;
  m.grupos = Listadegrupos(asignaturas);
  const std::size_t n = asignaturas.size();
  m.variables.assign(n, {});
  m.indicedegrupo.assign(n, -1);
  // The subjects of each group and of each teacher that take slots.
  std::map<std::int32_t, std::vector<std::int32_t>> porgrupo, porprofesor;

  for (std::size_t i = 0; i < n; ++i) {
    const Asignatura& a = asignaturas[i];
    if (!Asignaturaviva(a) || a.horassemanales <= 0) continue;
    if (parar && parar()) return m;
    m.indicedegrupo[i] = Indicedegrupo(m.grupos, a.grupo);
    for (int k = 0; k < kCeldas; ++k) {
      if (!Disponible(a, k)) continue;
      m.variables[i][std::size_t(k)] = m.formula.Nueva();
      m.lugares.push_back({std::int32_t(i), k});
    }
    porgrupo[a.grupo].push_back(std::int32_t(i));
    if (a.profesor != -1) porprofesor[a.profesor].push_back(std::int32_t(i));
  }
  // The subjects' own variables come first, numbered 1 on; helpers follow.
  for (std::size_t i = 0; i < n; ++i) {
    if (m.indicedegrupo[i] < 0) continue;
    if (parar && parar()) return m;
    const Asignatura& a = asignaturas[i];
    const auto& x = m.variables[i];
    // The weekly hours are counted over each day's count (in unary, at
    // most the daily maximum): a subject with 5 hours and maximum 1 on 5
    // days then has a class every day by propagation alone.
    std::vector<int> cuentas;
    for (int d = 0; d < kDias; ++d) {
      std::vector<int> deldia;
      for (int p = 0; p < kHoras; ++p)
        if (int v = x[std::size_t(d * kHoras + p)]; v != 0) deldia.push_back(v);
      if (a.maximodiario <= 0 || a.contiguidad != kImperativa)
        m.formula.Alomas(deldia, a.maximodiario);
      else
        Unbloque(m.formula, x, d, a.maximodiario);
      if (a.maximodiario <= 0) continue;
      const std::vector<int> cuenta = m.formula.Cuenta(deldia, std::size_t(a.maximodiario));
      cuentas.insert(cuentas.end(), cuenta.begin(), cuenta.end());
    }
    m.formula.Exactamente(cuentas, a.horassemanales);
  }
  // One class at a time: in each group, and for each teacher over all groups.
  // More hours than the periods the subjects have between them leave no
  // timetable, which the count settles at once where the solver could take
  // ages (a teacher's one-hour classes in fewer shared periods than classes).
  for (const auto* tabla : {&porgrupo, &porprofesor})
    for (const auto& [clave, sujetos] : *tabla) {
      if (parar && parar()) return m;
      std::int64_t horas = 0;
      std::uint64_t periodos = 0;
      for (std::int32_t s : sujetos) {
        horas += asignaturas[std::size_t(s)].horassemanales;
        for (int k = 0; k < kCeldas; ++k)
          if (m.variables[std::size_t(s)][std::size_t(k)] != 0) periodos |= std::uint64_t(1) << k;
      }
      if (horas > std::popcount(periodos)) m.formula.Falsa();
      // As many hours as periods: every period has a class. The rules imply
      // it, but the solver, told, fills a period at once when all but one
      // subject are ruled out there.
      const bool lleno = horas == std::popcount(periodos);
      for (int k = 0; k < kCeldas; ++k) {
        std::vector<int> aqui;
        for (std::int32_t s : sujetos)
          if (int v = m.variables[std::size_t(s)][std::size_t(k)]; v != 0) aqui.push_back(v);
        m.formula.Alomasuno(aqui);
        if (lleno && !aqui.empty()) m.formula.Clausula(aqui);
      }
    }
  return m;
}

std::vector<std::int32_t> Grilladesolucion(const Modelo& m, const std::function<bool(int)>& valor) {
  std::vector<std::int32_t> grilla(m.grupos.size() * kCeldas, kCeldalibre);
  for (std::size_t v = 0; v < m.lugares.size(); ++v) {
    if (!valor(int(v) + 1)) continue;
    const Modelo::Lugar& l = m.lugares[v];
    grilla[std::size_t(m.indicedegrupo[std::size_t(l.asignatura)]) * kCeldas +
           std::size_t(l.celda)] = l.asignatura;
  }
  return grilla;
}

std::optional<std::vector<int>> Supuestosdegrilla(const Modelo& m,
                                                  std::span<const std::int32_t> grilla) {
  if (grilla.size() != m.grupos.size() * kCeldas) return std::nullopt;
  std::vector<bool> verdadera(m.lugares.size() + 1, false);
  for (std::size_t c = 0; c < grilla.size(); ++c) {
    const std::int32_t s = grilla[c];
    if (s == kCeldalibre) continue;
    if (s < 0 || std::size_t(s) >= m.variables.size()) return std::nullopt;
    if (m.indicedegrupo[std::size_t(s)] != std::int32_t(c / kCeldas)) return std::nullopt;
    const int v = m.variables[std::size_t(s)][c % kCeldas];
    if (v == 0) return std::nullopt;
    verdadera[std::size_t(v)] = true;
  }
  std::vector<int> supuestos;
  for (std::size_t v = 1; v <= m.lugares.size(); ++v)
    supuestos.push_back(verdadera[v] ? int(v) : -int(v));
  return supuestos;
}

}  // namespace tarvelo::completa
