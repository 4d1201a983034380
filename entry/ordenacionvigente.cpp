#include "entry/ordenacionvigente.h"
#include "durable/es.h"
#include "durable/sistema.h"

#include <vector>

#include "store/ordenacion.h"

namespace tarvelo {

namespace {

// The records as they will be after the change.
std::vector<Asignatura> Despues(std::span<const Asignatura> asignaturas, std::int32_t posicion,
                                const Asignatura& cambiada) {
  std::vector<Asignatura> despues(asignaturas.begin(), asignaturas.end());
  despues[std::size_t(posicion)] = cambiada;
  return despues;
}

bool Disponible(const Asignatura& a, int celda) {
  const char16_t c = a.disponibilidad[celda / kHoras][celda % kHoras];
  // A stored "2" is a period the subject may take, as every reader takes it.
  return c == kLibre || c == kColocada;
}

}  // namespace

bool Ordenacionvigente(std::span<const std::int32_t> celdas, std::span<const Asignatura> asignaturas,
                       std::int32_t posicion, const Asignatura& cambiada) {
  if (posicion < 0 || std::size_t(posicion) >= asignaturas.size()) return false;
  const std::vector<Asignatura> despues = Despues(asignaturas, posicion, cambiada);
  const std::vector<std::int32_t> grupos = Listadegrupos(despues);
  // Rows for other groups: the timetable was made for other subjects.
  if (celdas.size() != grupos.size() * std::size_t(kCeldas)) return false;
  const bool viva = Asignaturaviva(cambiada);
  const int fila = Indicedegrupo(grupos, cambiada.grupo);
  int colocadas = 0;
  int pordia[kDias] = {};
  int primera[kDias] = {}, ultima[kDias] = {};
  for (std::size_t c = 0; c < celdas.size(); ++c) {
    if (celdas[c] != posicion) continue;
    const int celda = int(c % kCeldas);
    const int dia = celda / kHoras, hora = celda % kHoras;
    if (!viva || int(c / kCeldas) != fila || !Disponible(cambiada, celda)) return false;
    // Its teacher has no other class in that period, in any group.
    if (cambiada.profesor != -1)
      for (std::size_t g = 0; g < grupos.size(); ++g) {
        const std::int32_t otra = celdas[g * kCeldas + std::size_t(celda)];
        if (otra != posicion && otra >= 0 && std::size_t(otra) < despues.size() &&
            despues[std::size_t(otra)].profesor == cambiada.profesor)
          return false;
      }
    ++colocadas;
    if (pordia[dia]++ == 0) primera[dia] = hora;
    ultima[dia] = hora;
  }
  if (!viva) return true;  // placed nowhere, as a subject that takes no periods
  if (colocadas != (cambiada.horassemanales > 0 ? cambiada.horassemanales : 0)) return false;
  for (int d = 0; d < kDias; ++d) {
    if (pordia[d] == 0) continue;
    if (pordia[d] > cambiada.maximodiario) return false;
    // One row, so each period at most once: a block is as long as its count.
    if (cambiada.contiguidad == kImperativa && ultima[d] - primera[d] + 1 != pordia[d]) return false;
  }
  return true;
}

bool Anulaordenacion(const std::string& carpeta, std::int32_t turno, std::span<const Asignatura> asignaturas,
                     std::int32_t posicion, const Asignatura& cambiada) {
  if (posicion < 0 || std::size_t(posicion) >= asignaturas.size()) {
    // A record the table does not hold cannot be judged; only a timetable
    // that is not there is safe to leave.
    return Leerordenacion(carpeta, turno, 0).estado != Ordenacionleida::falta;
  }
  const std::size_t grupos = Listadegrupos(Despues(asignaturas, posicion, cambiada)).size();
  const Ordenacionleida leida = Leerordenacion(carpeta, turno, grupos);
  switch (leida.estado) {
    case Ordenacionleida::falta: return false;
    case Ordenacionleida::ilegible: return true;
    case Ordenacionleida::leida: break;
  }
  return !Ordenacionvigente(leida.celdas, asignaturas, posicion, cambiada);
}

}  // namespace tarvelo
