#include "referencia/motor.h"

#include <algorithm>
#include <set>

#include "store/codigodegrupo.h"
#include "store/errores.h"
#include "store/ordenacion.h"

namespace tarvelo::referencia {

namespace {

const std::vector<std::int32_t> kListavacia;

// A record from outside as the search reads it. A record that is not a live
// subject (a free slot, or one without a group or a year) takes no part in the
// search: its copy has no group, so it is never a candidate, never loses a
// period to a teacher's class and is never asked to fit. A stored "2" (the mark
// of a placed class, which only the engine's working copies hold) is an
// available period: counted as a class, it would close a day early or anchor a
// block on a class that is not in the timetable. The available cells are
// counted: the count stored beside them is not trusted (a wrong one would let
// a timetable with missing hours pass as complete, or divide by zero in the marks).
void Leerregistro(Asignatura& a) {
  if (!Asignaturaviva(a)) a.grupo = kSingrupo;
  std::int32_t n = 0;
  for (int d = 0; d < kDias; ++d)
    for (int p = 0; p < kHoras; ++p) {
      char16_t& v = a.disponibilidad[d][p];
      if (v == kColocada) v = kLibre;
      if (v == kLibre) ++n;
    }
  a.horasdisponibles = n;
}

}  // namespace

Motor::Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
             const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida,
             Bloques bloques)
    : mejor(),
      profesores(profesores),
      asignaturas(asignaturas),
      turno(turno),
      cantidadprofesores(std::int32_t(profesores.size())),
      cantidadasignaturas(std::int32_t(asignaturas.size())),
      corrida(corrida),
      bloques(bloques) {
  if (cantidadprofesores == 0 || cantidadasignaturas == 0)
    throw Error{u"Nada que ordenar."};
  for (Asignatura& a : this->asignaturas) Leerregistro(a);
  estado = u"Procesando la información...";
}

Motor::Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
             const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida,
             std::string carpeta, Bloques bloques)
    : Motor(turno, profesores, asignaturas, corrida, bloques) {
  this->carpeta = std::move(carpeta);
}

std::int32_t Motor::Contargrupos() {
  // The same rule by which every reader of the timetable file numbers groups.
  std::vector<std::int32_t> vivos = Listadegrupos(asignaturas);
  grupos.insert(grupos.end(), vivos.begin(), vivos.end());
  std::sort(grupos.begin(), grupos.end());
  grupos.erase(std::unique(grupos.begin(), grupos.end()), grupos.end());
  return std::int32_t(grupos.size());
}

void Motor::Reiniciarbusqueda() {
  if (Detenido()) return;
  profesorestrabajo = profesores;
  asignaturastrabajo = asignaturas;
  std::fill(grilla.begin(), grilla.end(), kCeldalibre);
}

void Motor::Armardiasporgrupo() {
  for (std::int32_t c : grupos) {
    std::set<std::int32_t> dias;
    for (const Asignatura& a : asignaturas) {
      if (a.grupo != c) continue;
      for (int d = 0; d < kDias; ++d)
        for (int p = 0; p < kHoras; ++p)
          if (a.disponibilidad[d][p] == kLibre) dias.insert(d);
    }
    if (!dias.empty()) diasporgrupo[c] = std::vector<std::int32_t>(dias.begin(), dias.end());
  }
}

void Motor::Armarhorasporgrupoydia() {
  std::set<std::int32_t> todas;
  for (std::int32_t c : grupos) {
    for (std::int32_t d : Diasdegrupo(c)) {
      std::set<std::int32_t> horas;
      for (const Asignatura& a : asignaturas) {
        if (a.grupo != c) continue;
        for (int p = 0; p < kHoras; ++p)
          if (a.disponibilidad[d][p] == kLibre) horas.insert(p);
      }
      if (!horas.empty()) {
        horasporgrupoydia[{c, d}] = std::vector<std::int32_t>(horas.begin(), horas.end());
        todas.insert(horas.begin(), horas.end());
      }
    }
  }
  orden.insert(orden.end(), todas.begin(), todas.end());
}

const std::vector<std::int32_t>& Motor::Diasdegrupo(std::int32_t codigo) const {
  auto it = diasporgrupo.find(codigo);
  return it == diasporgrupo.end() ? kListavacia : it->second;
}

const std::vector<std::int32_t>& Motor::Horasdegrupoydia(std::int32_t codigo,
                                                         std::int32_t dia) const {
  auto it = horasporgrupoydia.find({codigo, dia});
  return it == horasporgrupoydia.end() ? kListavacia : it->second;
}

std::int32_t Motor::Indicegrupo(std::int32_t codigo) const {
  for (std::int32_t i = 0; i < std::int32_t(grupos.size()); ++i)
    if (grupos[i] == codigo) return i;
  return -1;
}

void Motor::Guardarordenacion() {
  corrida.sinasegurar.store(carpeta ? tarvelo::Guardarordenacion(*carpeta, turno, grilla)
                                    : tarvelo::Guardarordenacion(turno, grilla));
}

}  // namespace tarvelo::referencia
