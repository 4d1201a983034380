#include "store/vigencia.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "store/ordenacion.h"

namespace tarvelo {

namespace {

bool Disponible(const Asignatura& a, int celda) {
  const char16_t c = a.disponibilidad[celda / kHoras][celda % kHoras];
  // A stored "2" is a period the subject may take, as every reader takes it.
  return c == kLibre || c == kColocada;
}

}  // namespace

bool Celdascorresponden(std::span<const std::int32_t> celdas, std::span<const Asignatura> asignaturas) {
  const std::vector<std::int32_t> grupos = Listadegrupos(asignaturas);
  if (celdas.size() != grupos.size() * std::size_t(kCeldas)) return false;
  const std::size_t n = asignaturas.size();

  // Each teacher of a live subject gets a place of its own, so that the
  // periods he teaches are one mask, found without a search per cell.
  std::vector<std::int32_t> docentes;
  for (const Asignatura& a : asignaturas)
    if (Asignaturaviva(a) && a.profesor != -1) docentes.push_back(a.profesor);
  std::sort(docentes.begin(), docentes.end());
  docentes.erase(std::unique(docentes.begin(), docentes.end()), docentes.end());
  std::vector<std::int32_t> docente(n, -1);
  for (std::size_t i = 0; i < n; ++i)
    if (Asignaturaviva(asignaturas[i]) && asignaturas[i].profesor != -1)
      docente[i] = std::int32_t(std::lower_bound(docentes.begin(), docentes.end(), asignaturas[i].profesor) -
                                docentes.begin());
  std::vector<std::uint64_t> ocupadas(docentes.size(), 0);  // bit k: the teacher has a class in slot k

  std::vector<std::int32_t> colocadas(n, 0);
  std::vector<std::int32_t> pordia(n * kDias, 0);
  for (std::size_t g = 0; g < grupos.size(); ++g) {
    for (int k = 0; k < kCeldas; ++k) {
      const std::int32_t v = celdas[g * kCeldas + std::size_t(k)];
      if (v == kCeldalibre) continue;
      if (v < 0 || std::size_t(v) >= n) return false;
      const Asignatura& a = asignaturas[std::size_t(v)];
      if (!Asignaturaviva(a) || a.grupo != grupos[g] || !Disponible(a, k)) return false;
      if (const std::int32_t d = docente[std::size_t(v)]; d >= 0) {
        const std::uint64_t bit = std::uint64_t(1) << k;
        if (ocupadas[std::size_t(d)] & bit) return false;  // two classes at once
        ocupadas[std::size_t(d)] |= bit;
      }
      // A subject lives in one row, so it is met at most 54 times: no count overflows.
      if (++colocadas[std::size_t(v)] > a.horassemanales) return false;
      if (++pordia[std::size_t(v) * kDias + std::size_t(k / kHoras)] > a.maximodiario) return false;
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (Asignaturaviva(asignaturas[i]) && colocadas[i] != std::max(asignaturas[i].horassemanales, 0))
      return false;
  return true;
}

bool Ordenacioncorresponde(std::span<const unsigned char> bytes, std::span<const Asignatura> asignaturas) {
  if (bytes.size() % sizeof(std::int32_t) != 0) return false;
  std::vector<std::int32_t> celdas(bytes.size() / sizeof(std::int32_t));
  if (!celdas.empty()) std::memcpy(celdas.data(), bytes.data(), bytes.size());
  return Celdascorresponden(celdas, asignaturas);
}

Juiciodeordenacion Juzgarordenacion(const std::string& carpeta, std::int32_t turno,
                                    const Registrosdeturno& registros) {
  Juiciodeordenacion juicio;
  // Records that could not be read say nothing of what the shift holds.
  if (!registros.ilegibles.empty()) {
    juicio.vigencia = Vigencia::sinjuzgar;
    return juicio;
  }
  const std::size_t grupos = Listadegrupos(registros.asignaturas).size();
  Ordenacionleida leida = Leerordenacion(carpeta, turno, grupos);
  switch (leida.estado) {
    case Ordenacionleida::falta:
      return juicio;
    case Ordenacionleida::leida:
      if (!Celdascorresponden(leida.celdas, registros.asignaturas)) {
        juicio.vigencia = Vigencia::nocorresponde;
        return juicio;
      }
      juicio.vigencia = Vigencia::corresponde;
      juicio.celdas = std::move(leida.celdas);
      return juicio;
    case Ordenacionleida::ilegible:
      break;
  }
  // The empty file a run that found nothing leaves holds no timetable.
  if (leida.error == 0 && leida.tamano == 0) return juicio;
  // Of another size: rows of other groups, not read.
  if (leida.error == 0 && leida.tamano != std::uint64_t(grupos) * kBytesporgrupo) {
    juicio.vigencia = Vigencia::nocorresponde;
    return juicio;
  }
  // It did not open or read whole (a file of the right size that ended
  // early changed under the read): what it holds is not known.
  juicio.vigencia = Vigencia::sinjuzgar;
  juicio.error = leida.error != 0 ? leida.error : EIO;
  return juicio;
}

}  // namespace tarvelo
