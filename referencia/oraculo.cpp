/*
 * Checks a flat array of cells, one row per group in the order of Listadegrupos, where a value is
 * -1 or a position in the subject records. Verificar walks the rows once, tallying hours per
 * subject, periods per subject and day, and teachers per slot; it then judges the tallies and
 * appends what Bloquespartidos finds in the same cells. Faults pile up as text, and only a wrong
 * number of cells ends the check early. Verificarbytes reaches the same path from raw bytes
 * through Celdasdebytes.
 */
#include "referencia/oraculo.h"

#include <cstring>
#include <map>
#include <set>

#include "store/ordenacion.h"

namespace oraculo {

using tarvelo::Asignatura;

namespace {

// Group 0 is valid. A record that fails this owes no hours, but is a fault when a cell names it.
bool Viva(const Asignatura& a) { return a.numero != 0 && a.grupo >= 0 && a.anio > 0; }

std::string Nombre(std::size_t i) { return "asignatura " + std::to_string(i); }

}  // namespace

std::vector<std::string> Verificar(const std::vector<Asignatura>& asignaturas,
                                   const std::vector<std::int32_t>& celdas) {
  std::vector<std::string> fallas;
  const std::vector<std::int32_t> grupos = tarvelo::Listadegrupos(asignaturas);
  // Must come first: the walk below indexes `celdas` without a bounds check, so 3 groups need
  // exactly 162 cells.
  if (celdas.size() != grupos.size() * tarvelo::kCeldas) {
    fallas.push_back("el archivo tiene " + std::to_string(celdas.size()) + " celdas y hay " +
                     std::to_string(grupos.size()) + " grupos");
    return fallas;
  }
  const std::size_t n = asignaturas.size();
  std::vector<int> colocadas(n, 0);
  // Per subject and day, the periods it holds.
  std::vector<std::map<int, std::vector<int>>> pordia(n);
  // Per slot, the teachers who hold a class there.
  std::map<int, std::set<std::int32_t>> profesoresporcelda;

  for (std::size_t g = 0; g < grupos.size(); ++g) {
    for (int k = 0; k < tarvelo::kCeldas; ++k) {
      const std::int32_t v = celdas[g * tarvelo::kCeldas + k];
      if (v == -1) continue;
      const std::string donde = "grupo " + std::to_string(grupos[g]) + " celda " + std::to_string(k);
      // Skipped because v indexes the records and the tallies below. The later faults do not skip,
      // so one cell can add several lines and still count as placed.
      if (v < 0 || std::size_t(v) >= n) {
        fallas.push_back(donde + ": registro " + std::to_string(v) + " inexistente");
        continue;
      }
      const Asignatura& a = asignaturas[v];
      if (!Viva(a)) fallas.push_back(donde + ": " + Nombre(v) + " no es una asignatura viva");
      if (a.grupo != grupos[g])
        fallas.push_back(donde + ": " + Nombre(v) + " es del grupo " + std::to_string(a.grupo));
      const char16_t celda = a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras];
      if (celda != tarvelo::kLibre && celda != tarvelo::kColocada)
        fallas.push_back(donde + ": " + Nombre(v) + " no tiene disponible ese período");
      ++colocadas[v];
      pordia[v][k / tarvelo::kHoras].push_back(k % tarvelo::kHoras);
      // Slot k means the same day and period in every row, so a failed insert reveals a clash
      // between groups too. Classes with teacher -1 cannot clash.
      if (a.profesor != -1 && !profesoresporcelda[k].insert(a.profesor).second)
        fallas.push_back(donde + ": el profesor " + std::to_string(a.profesor) +
                         " tiene dos clases a la vez");
    }
  }

  for (std::size_t i = 0; i < n; ++i) {
    const Asignatura& a = asignaturas[i];
    if (!Viva(a)) continue;
    const int debidas = a.horassemanales > 0 ? a.horassemanales : 0;
    if (colocadas[i] != debidas)
      fallas.push_back(Nombre(i) + ": " + std::to_string(colocadas[i]) + " horas colocadas de " +
                       std::to_string(debidas));
    for (const auto& [dia, horas] : pordia[i]) {
      const int cuantas = int(horas.size());
      if (cuantas > a.maximodiario)
        fallas.push_back(Nombre(i) + ": " + std::to_string(cuantas) + " clases el día " +
                         std::to_string(dia) + ", máximo " + std::to_string(a.maximodiario));
    }
  }
  for (const std::string& f : Bloquespartidos(asignaturas, celdas)) fallas.push_back(f);
  return fallas;
}

std::vector<std::string> Bloquespartidos(const std::vector<Asignatura>& asignaturas,
                                         const std::vector<std::int32_t>& celdas) {
  // Per subject and day, the periods it holds, in whichever row.
  std::map<std::pair<std::int32_t, int>, std::set<int>> horas;
  for (std::size_t c = 0; c < celdas.size(); ++c) {
    const std::int32_t v = celdas[c];
    // Cells that name no record are passed over, so this can also run on cells that Verificar has
    // not checked.
    if (v < 0 || std::size_t(v) >= asignaturas.size()) continue;
    if (asignaturas[v].contiguidad != tarvelo::kImperativa) continue;
    const int k = int(c % tarvelo::kCeldas);
    horas[{v, k / tarvelo::kHoras}].insert(k % tarvelo::kHoras);
  }
  std::vector<std::string> partidos;
  // Periods 2, 3 and 5 span 4 but number 3, so the day is split; 2, 3 and 4 span 3 and pass. A key
  // exists only once a period is inserted, so no set is empty.
  for (const auto& [donde, periodos] : horas)
    if (*periodos.rbegin() - *periodos.begin() + 1 != int(periodos.size()))
      partidos.push_back(Nombre(std::size_t(donde.first)) + ": el día " +
                         std::to_string(donde.second) + " no forma un solo bloque");
  return partidos;
}

std::vector<std::int32_t> Celdasdebytes(const std::vector<unsigned char>& bytes) {
  std::vector<std::int32_t> celdas(bytes.size() / 4);
  // Copied in the machine's own byte order. The guard keeps memcpy from getting the null pointer
  // that an empty vector may return.
  if (!celdas.empty()) std::memcpy(celdas.data(), bytes.data(), celdas.size() * 4);
  return celdas;
}

std::vector<std::string> Verificarbytes(const std::vector<Asignatura>& asignaturas,
                                        const std::vector<unsigned char>& bytes) {
  // Tested before the conversion, which would drop the odd bytes silently: 217 bytes would pass as
  // 54 cells.
  if (bytes.size() % 4 != 0) return {"el archivo no tiene un número entero de celdas"};
  return Verificar(asignaturas, Celdasdebytes(bytes));
}

}  // namespace oraculo
