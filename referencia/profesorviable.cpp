// Teacher look-ahead: once s takes slot (d, p) its teacher is busy there, so
// his other subjects lose the slot; whether all of them, and the groups in
// which he gives them, can still be completed. A greedy simulation on scratch
// copies, like the group look-ahead; nothing of the engine changes.
#include <cstring>

#include "engine/entraconsiderandobmax.h"
#include "referencia/motor.h"
#include "referencia/razon.h"

namespace tarvelo::referencia {

namespace {

// The free slots met in the placements of one check and their hours.
struct Listadeceldas {
  std::vector<std::int32_t> celdas;
  std::int64_t horas = 0;
  Listadeceldas() { celdas.reserve(kCeldas); }
};

// Greedy placement of copy t, then the test of the free slots met so far
// against their hours; when they are exactly enough, all of them are reserved.
bool Colocar(Asignatura& t, std::int32_t celdapropia, bool descontarreservadas,
             Mascara& reservadas, Listadeceldas& todas) {
  if (!Colocacionvoraz(t, celdapropia, descontarreservadas, reservadas, todas.celdas, nullptr))
    return false;
  Sinrepetidos(todas.celdas);
  if (Menosceldasquehoras(todas.celdas.size(), todas.horas)) return false;
  if (todas.horas != 0 && std::uint64_t(todas.horas) == todas.celdas.size())
    for (std::int32_t k : todas.celdas) reservadas[k] = 1;
  return true;
}

}  // namespace

bool Motor::Profesorviable(std::int32_t s, std::int32_t d, std::int32_t p) {
  if (Detenido()) return false;
  ++contadores.anticipaciones;
  const std::vector<Asignatura>& A = asignaturastrabajo;
  const std::int32_t celda = d * kHoras + p;
  const std::int32_t profesor = A[s].profesor;

  Mascara reservadas;
  std::memset(reservadas, 0, sizeof reservadas);
  reservadas[celda] = 1;

  std::vector<std::int32_t> delprofesor;
  delprofesor.reserve(27);
  for (std::int32_t i = 0; i < std::int32_t(A.size()); ++i)
    if (A[i].profesor == profesor && A[i].horassemanales > 0 && A[i].grupo != -1)
      delprofesor.push_back(i);

  if (delprofesor.size() == 1) return Entraconsiderandobmax(A[delprofesor[0]]);

  Ordenarporrazon(delprofesor, A);

  // The teacher check.
  Listadeceldas competidoras, todas;
  for (std::int32_t e : delprofesor) {
    Asignatura t = A[e];
    if (t.disponibilidad[d][p] == kLibre) {
      t.disponibilidad[d][p] = 0;
      --t.horasdisponibles;
      if (e == s) {
        --t.horassemanales;
        if (t.horassemanales <= 0) continue;
      }
      if (t.horasdisponibles < t.horassemanales) return false;
      if (!Entraconsiderandobmax(t)) return false;
      competidoras.horas += t.horassemanales;
      for (int k = 0; k < kCeldas; ++k)
        if (t.disponibilidad[k / kHoras][k % kHoras] == kLibre) competidoras.celdas.push_back(k);
      Sinrepetidos(competidoras.celdas);
      if (Menosceldasquehoras(competidoras.celdas.size(), competidoras.horas)) return false;
    }
    if (!Diassuficientes(t, reservadas)) return false;
    todas.horas += t.horassemanales;
    if (!Colocar(t, e == s ? celda : -1, false, reservadas, todas)) return false;
  }

  // The groups of his other subjects: each compared only with the one before.
  std::int32_t g1 = -1, g2 = -1, g3 = -1;
  int tramo = 0;
  for (std::int32_t e : delprofesor) {
    if (e == s || A[e].grupo == A[s].grupo) continue;
    const std::int32_t g = A[e].grupo;
    if (tramo == 0) {
      g1 = g2 = g3 = g;
      tramo = 1;
    } else if (tramo == 1) {
      if (g != g1) {
        g2 = g3 = g;
        tramo = 2;
      }
    } else if (g != g2) {
      g3 = g;
      break;
    }
  }
  if (g1 == -1) return true;

  auto Grupocompleto = [&](std::int32_t grupo) {
    std::memset(reservadas, 0, sizeof reservadas);
    Listadeceldas todas;
    std::vector<std::int32_t> delgrupo;
    for (std::int32_t i = 0; i < std::int32_t(A.size()); ++i)
      if (A[i].grupo == grupo && A[i].horassemanales > 0) delgrupo.push_back(i);
    Ordenarporrazon(delgrupo, A);
    for (std::int32_t e : delgrupo) {
      const std::int32_t h = A[e].horassemanales;
      std::int32_t a = A[e].horasdisponibles;
      if (h > a) return false;
      Asignatura t = A[e];
      if (t.profesor == profesor && t.disponibilidad[d][p] == kLibre) {
        // The teacher's own subject loses the slot; its count stays as it was.
        t.disponibilidad[d][p] = 0;
        --a;
        if (a <= 0 || a < h) return false;
      }
      if (!Diassuficientes(t, reservadas)) return false;
      todas.horas += h;
      if (!Colocar(t, -1, true, reservadas, todas)) return false;
    }
    return true;
  };

  if (!Grupocompleto(g1)) return false;
  if (g2 != g1 && !Grupocompleto(g2)) return false;
  if (g3 != g2 && !Grupocompleto(g3)) return false;
  return true;
}

}  // namespace tarvelo::referencia
