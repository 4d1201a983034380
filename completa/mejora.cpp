#include "completa/mejora.h"

#include <algorithm>
#include <array>

#include "engine/celdas.h"
#include "engine/puntaje.h"

namespace tarvelo::completa {

namespace {

// A sweep tries every change of every row; each change kept raises the
// score, so a few sweeps usually find no more.
constexpr int kBarridos = 64;

// A change of a few cells of one row: cell `celdas[i]` gets `nuevas[i]`
// (a subject or free), the row's classes only changing places.
struct Cambio {
  int n = 0;
  std::array<int, 3> celdas{};
  std::array<std::int32_t, 3> nuevas{};
};

class Mejora {
 public:
  Mejora(std::span<const Asignatura> asignaturas, std::vector<std::int32_t>& grilla)
      : a(asignaturas), grilla(grilla), filas(std::int32_t(grilla.size() / kCeldas)) {
    const std::size_t n = a.size();
    disponibles.assign(n, 0);
    colocadas.assign(n, 0);
    docente.assign(n, -1);
    std::vector<std::int32_t> profesores;
    for (const Asignatura& x : a)
      if (x.profesor != -1) profesores.push_back(x.profesor);
    std::sort(profesores.begin(), profesores.end());
    profesores.erase(std::unique(profesores.begin(), profesores.end()), profesores.end());
    ocupado.assign(profesores.size(), 0);
    for (std::size_t s = 0; s < n; ++s) {
      for (int k = 0; k < kCeldas; ++k) {
        const char16_t v = a[s].disponibilidad[k / kHoras][k % kHoras];
        if (v == kLibre || v == kColocada) disponibles[s] |= Bit(k);
      }
      if (a[s].profesor != -1)
        docente[s] = std::int32_t(std::lower_bound(profesores.begin(), profesores.end(),
                                                   a[s].profesor) -
                                  profesores.begin());
    }
    for (std::size_t c = 0; c < grilla.size(); ++c) {
      const std::int32_t s = grilla[c];
      if (s == kCeldalibre) continue;
      const int k = int(c % kCeldas);
      colocadas[std::size_t(s)] |= Bit(k);
      if (docente[std::size_t(s)] >= 0) ocupado[std::size_t(docente[std::size_t(s)])] |= Bit(k);
    }
  }

  // One pass over every row: the class of each cell x to each other cell y,
  // into it when free, else trading places with its class or pushing that
  // class on to a free cell z of its own.
  bool Barrer(const std::function<bool()>& parar) {
    bool mejoro = false;
    for (std::int32_t g = 0; g < filas; ++g) {
      if (parar()) return false;
      for (int x = 0; x < kCeldas; ++x)
        for (int y = 0; y < kCeldas; ++y) {
          const std::int32_t s = Celda(g, x);
          if (x == y || s == kCeldalibre || !Tiene(disponibles[std::size_t(s)], y)) continue;
          const std::int32_t u = Celda(g, y);
          if (u == s) continue;
          if (Probar(g, {2, {x, y}, {u, s}})) {
            mejoro = true;
            continue;
          }
          if (u == kCeldalibre) continue;
          for (int z = 0; z < kCeldas; ++z) {
            if (z == x || z == y || Celda(g, z) != kCeldalibre ||
                !Tiene(disponibles[std::size_t(u)], z))
              continue;
            if (Probar(g, {3, {x, y, z}, {kCeldalibre, s, u}})) {
              mejoro = true;
              break;
            }
          }
        }
    }
    return mejoro;
  }

 private:
  std::int32_t& Celda(std::int32_t g, int k) {
    return grilla[std::size_t(g) * kCeldas + std::size_t(k)];
  }

  // Whether subject s may hold the cells `c` on day `dia`.
  bool Valida(std::int32_t s, Celdas c, int dia) const {
    const Asignatura& x = a[std::size_t(s)];
    const std::uint32_t b = Deldia(c, dia);
    if (b == 0) return true;
    if (Cuantasdia(b) > x.maximodiario) return false;
    if (x.contiguidad != kImperativa) return true;
    const std::uint32_t racha = b >> std::countr_zero(b);
    return (racha & (racha + 1)) == 0;
  }

  std::int32_t Puntajededia(std::int32_t g, int dia) const {
    return Puntajedeldia(
        grilla.data() + std::size_t(g) * kCeldas + std::size_t(dia) * kHoras,
        [&](std::int32_t s) { return a[std::size_t(s)].maximodiario; },
        [&](std::int32_t s) { return a[std::size_t(s)].profesor; });
  }

  // The row's score over the days that the change touches.
  std::int32_t Puntajededias(std::int32_t g, const Cambio& c) const {
    std::uint32_t dias = 0;
    for (int i = 0; i < c.n; ++i) dias |= 1u << (c.celdas[std::size_t(i)] / kHoras);
    std::int32_t p = 0;
    for (int d = 0; d < kDias; ++d)
      if ((dias >> d) & 1) p += Puntajededia(g, d);
    return p;
  }

  // Makes the change when every rule still holds and the score rises.
  bool Probar(std::int32_t g, const Cambio& c) {
    std::array<std::int32_t, 3> viejas{};
    // The subjects involved, with their cells after the change.
    std::array<std::int32_t, 6> sujetos{};
    std::array<Celdas, 6> nuevas{};
    int m = 0;
    auto Sujeto = [&](std::int32_t s) -> Celdas& {
      for (int j = 0; j < m; ++j)
        if (sujetos[std::size_t(j)] == s) return nuevas[std::size_t(j)];
      sujetos[std::size_t(m)] = s;
      nuevas[std::size_t(m)] = colocadas[std::size_t(s)];
      return nuevas[std::size_t(m++)];
    };
    for (int i = 0; i < c.n; ++i) {
      const int k = c.celdas[std::size_t(i)];
      const std::int32_t v = viejas[std::size_t(i)] = Celda(g, k);
      const std::int32_t w = c.nuevas[std::size_t(i)];
      if (w != kCeldalibre && !Tiene(disponibles[std::size_t(w)], k)) return false;
      if (v != kCeldalibre) Sujeto(v) &= ~Bit(k);
    }
    for (int i = 0; i < c.n; ++i)
      if (const std::int32_t w = c.nuevas[std::size_t(i)]; w != kCeldalibre)
        Sujeto(w) |= Bit(c.celdas[std::size_t(i)]);
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < c.n; ++i)
        if (!Valida(sujetos[std::size_t(j)], nuevas[std::size_t(j)], c.celdas[std::size_t(i)] / kHoras))
          return false;
    // Each teacher involved: the cells he leaves and takes, none taken where
    // he still teaches.
    for (int j = 0; j < m; ++j) {
      const std::int32_t t = docente[std::size_t(sujetos[std::size_t(j)])];
      if (t < 0) continue;
      Celdas deja = 0, toma = 0;
      for (int i = 0; i < c.n; ++i) {
        const int k = c.celdas[std::size_t(i)];
        const std::int32_t v = viejas[std::size_t(i)], w = c.nuevas[std::size_t(i)];
        if (v != kCeldalibre && docente[std::size_t(v)] == t) deja |= Bit(k);
        if (w != kCeldalibre && docente[std::size_t(w)] == t) toma |= Bit(k);
      }
      if (toma & ocupado[std::size_t(t)] & ~deja) return false;
    }
    const std::int32_t antes = Puntajededias(g, c);
    for (int i = 0; i < c.n; ++i) Celda(g, c.celdas[std::size_t(i)]) = c.nuevas[std::size_t(i)];
    if (Puntajededias(g, c) <= antes) {
      for (int i = 0; i < c.n; ++i) Celda(g, c.celdas[std::size_t(i)]) = viejas[std::size_t(i)];
      return false;
    }
    for (int i = 0; i < c.n; ++i) {
      const int k = c.celdas[std::size_t(i)];
      if (const std::int32_t v = viejas[std::size_t(i)]; v != kCeldalibre && docente[std::size_t(v)] >= 0)
        ocupado[std::size_t(docente[std::size_t(v)])] &= ~Bit(k);
    }
    for (int i = 0; i < c.n; ++i) {
      const int k = c.celdas[std::size_t(i)];
      if (const std::int32_t w = c.nuevas[std::size_t(i)]; w != kCeldalibre && docente[std::size_t(w)] >= 0)
        ocupado[std::size_t(docente[std::size_t(w)])] |= Bit(k);
    }
    for (int j = 0; j < m; ++j) colocadas[std::size_t(sujetos[std::size_t(j)])] = nuevas[std::size_t(j)];
    return true;
  }

  std::span<const Asignatura> a;
  std::vector<std::int32_t>& grilla;
  std::int32_t filas;
  std::vector<Celdas> disponibles, colocadas;
  std::vector<std::int32_t> docente;  // position among the teachers, -1 none
  std::vector<Celdas> ocupado;        // of each teacher, the cells he teaches
};

}  // namespace

std::int32_t Mejorar(std::span<const Asignatura> asignaturas, std::vector<std::int32_t>& grilla,
                     const std::function<bool()>& parar) {
  Mejora m(asignaturas, grilla);
  for (int i = 0; i < kBarridos && m.Barrer(parar); ++i) {
  }
  return Puntajedeordenacion(asignaturas, grilla);
}

}  // namespace tarvelo::completa
