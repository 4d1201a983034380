// Group look-ahead: before a subject takes a slot of its group, whether every
// candidate of the group could still have its remaining hours placed. A greedy
// simulation on scratch copies; nothing of the engine changes.
#include <cstring>

#include "engine/entraconsiderandobmax.h"
#include "referencia/motor.h"
#include "referencia/razon.h"

namespace tarvelo::referencia {

bool Motor::Grupoviable(std::int32_t s, std::int32_t g, std::int32_t d, std::int32_t p,
                        Listadecandidatas lista) {
  if (Detenido()) return false;
  ++contadores.anticipaciones;
  const std::vector<Asignatura>& A = asignaturastrabajo;
  const std::int32_t celda = d * kHoras + p;

  if (A[s].contiguidad == kImperativa && !Respetacontiguidad(A[s], d, p)) return false;

  Mascara reservadas;
  std::memset(reservadas, 0, sizeof reservadas);
  reservadas[celda] = 1;

  Asignatura copiades = A[s];
  if (copiades.disponibilidad[d][p] == kLibre) {
    copiades.disponibilidad[d][p] = 0;
    --copiades.horasdisponibles;
    --copiades.horassemanales;
  }

  Ordenarporrazon(lista, A);

  // Free slots of the competitors (candidates other than s available at the
  // slot), of all candidates, and of the candidates available at the slot.
  std::vector<std::int32_t> competidoras, todas, enlacelda;
  competidoras.reserve(kCeldas);
  todas.reserve(kCeldas);
  enlacelda.reserve(kCeldas);
  std::int64_t horascompetidoras = 0, horastodas = 0, horasenlacelda = 0;
  const std::vector<std::int32_t>& diasdelgrupo = Diasdegrupo(g);

  Asignatura copia;
  for (std::int32_t c : lista) {
    Asignatura& t = c == s ? copiades : (copia = A[c]);
    const bool disponibleenlacelda = A[c].disponibilidad[d][p] == kLibre;

    if (t.disponibilidad[d][p] == kLibre && t.horassemanales > 0) {
      // A competitor loses the slot.
      t.disponibilidad[d][p] = 0;
      --t.horasdisponibles;
      if (t.horasdisponibles < t.horassemanales) return false;
      if (!Entraconsiderandobmax(t)) return false;
      horascompetidoras += t.horassemanales;
      for (std::int32_t dia : diasdelgrupo)
        for (int q = 0; q < kHoras; ++q)
          if (t.disponibilidad[dia][q] == kLibre) competidoras.push_back(dia * kHoras + q);
      Sinrepetidos(competidoras);
      if (Menosceldasquehoras(competidoras.size(), horascompetidoras)) return false;
    }

    if (!Diassuficientes(t, reservadas)) return false;

    horastodas += t.horassemanales;
    if (disponibleenlacelda) horasenlacelda += t.horassemanales;

    if (!Colocacionvoraz(t, c == s ? celda : -1, false, reservadas, todas,
                         disponibleenlacelda ? &enlacelda : nullptr))
      return false;

    Sinrepetidos(todas);
    if (Menosceldasquehoras(todas.size(), horastodas)) return false;
    Sinrepetidos(enlacelda);
    if (Menosceldasquehoras(enlacelda.size(), horasenlacelda)) return false;

    if (horastodas != 0 && std::uint64_t(horastodas) == todas.size())
      for (std::int32_t k : todas) reservadas[k] = 1;
  }
  return true;
}

}  // namespace tarvelo::referencia
