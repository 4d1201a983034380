#include "app/coincidencia.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/nodos.h"

namespace tarvelo {
namespace {

// What a node names: its shift and level, the record positions the lookup
// found (-1 none) and, for a node that names nothing, its text and, when its
// teacher node names nothing either, that node's text.
struct Clave {
  std::int32_t turno = 0;
  std::int32_t nivel = 0;
  std::int32_t profesor = -1;
  std::int32_t asignatura = -1;
  std::u16string texto;
  std::u16string docente;
  auto operator<=>(const Clave&) const = default;
};

// One shift's tables for the lookups, and each teacher's subjects apart:
// the first match among his is the first in the whole table too.
class Turno {
 public:
  explicit Turno(const Registrosdeturno& r)
      : profesores{r.profesores, std::int32_t(r.profesores.size()), false} {
    for (std::size_t k = 0; k < r.asignaturas.size(); ++k) {
      Propias& p = porprofesor[r.asignaturas[k].profesor];
      p.tabla.registros.push_back(r.asignaturas[k]);
      p.posiciones.push_back(std::int32_t(k));
    }
    for (auto& [numero, p] : porprofesor) p.tabla.cantidad = std::int32_t(p.tabla.registros.size());
  }

  std::int32_t Profesorde(const std::u16string& texto) {
    auto [it, nuevo] = profesoresvistos.try_emplace(texto, -1);
    if (nuevo) it->second = Buscarprofesordenodo(profesores, texto);
    return it->second;
  }

  std::int32_t Asignaturade(std::int32_t profesor, const std::u16string& texto) {
    auto [it, nuevo] = asignaturasvistas.try_emplace({profesor, texto}, -1);
    if (!nuevo) return it->second;
    const std::int32_t numero = profesores.registros[std::size_t(profesor)].numero;
    const std::optional<Asignaturadenodo> a = Partirasignatura(texto);
    auto p = porprofesor.find(numero);
    if (!a || p == porprofesor.end()) return -1;
    const std::int32_t k = Buscarasignatura(p->second.tabla, numero, *a);
    if (k >= 0) it->second = p->second.posiciones[std::size_t(k)];
    return it->second;
  }

 private:
  struct Propias {
    Tabladeasignaturas tabla{{}, 0, false};
    std::vector<std::int32_t> posiciones;
  };
  Tabladeprofesores profesores;
  std::map<std::int32_t, Propias> porprofesor;
  // Equal texts name the same record: a tree of many equal nodes is looked up once.
  std::map<std::u16string, std::int32_t> profesoresvistos;
  std::map<std::pair<std::int32_t, std::u16string>, std::int32_t> asignaturasvistas;
};

// The keys of every node below the shifts, sorted; nothing when the shift
// nodes are not the three in their order or a node lies deeper than a subject.
std::optional<std::vector<Clave>> Claves(const std::vector<Lineadeindice>& lineas,
                                         std::vector<Turno>& turnos) {
  const std::vector<Lineadeindice> nodosdeturno = Nodosdeturnos();
  std::vector<Clave> claves;
  std::int32_t turno = 0;
  bool docentearriba = false;  // a teacher node above in this shift
  std::int32_t profesor = -1;  // the record it names, -1 none
  std::u16string docente;
  for (const Lineadeindice& l : lineas) {
    if (l.nivel == 0) {
      if (turno == 3 || l.texto != nodosdeturno[std::size_t(turno)].texto) return std::nullopt;
      ++turno;
      docentearriba = false;
      continue;
    }
    if (turno == 0 || l.nivel > 2 || (l.nivel == 2 && !docentearriba)) return std::nullopt;
    Turno& t = turnos[std::size_t(turno - 1)];
    if (l.nivel == 1) {
      profesor = t.Profesorde(l.texto);
      docentearriba = true;
      docente = l.texto;
      claves.push_back(profesor >= 0 ? Clave{turno, 1, profesor, -1, {}, {}}
                                     : Clave{turno, 1, -1, -1, l.texto, {}});
      continue;
    }
    const std::int32_t s = profesor >= 0 ? t.Asignaturade(profesor, l.texto) : -1;
    claves.push_back(s >= 0 ? Clave{turno, 2, profesor, s, {}, {}}
                            : Clave{turno, 2, profesor, -1, l.texto, profesor >= 0 ? u"" : docente});
  }
  if (turno != 3) return std::nullopt;
  std::sort(claves.begin(), claves.end());
  return claves;
}

}  // namespace

bool Indicecoincide(const std::vector<Lineadeindice>& lineas, const Registrosdelacarpeta& registros) {
  std::vector<Turno> turnos;
  for (const Registrosdeturno& r : registros) turnos.emplace_back(r);
  const std::optional<std::vector<Clave>> arbol = Claves(lineas, turnos);
  return arbol && arbol == Claves(Indicedesderegistros(registros), turnos);
}

}  // namespace tarvelo
