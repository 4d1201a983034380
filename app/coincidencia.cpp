#include "app/coincidencia.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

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

// One shift's lookups, by key (Buscadordenodos): a tree of many lines that
// name nobody costs no more than a tree of as many lines that name records.
class Turno {
 public:
  explicit Turno(const Registrosdeturno& r) : profesores(r.profesores), buscador(r.profesores, r.asignaturas) {}

  std::int32_t Profesorde(const std::u16string& texto) const { return buscador.Profesordelnodo(texto); }

  std::int32_t Asignaturade(std::int32_t profesor, const std::u16string& texto) const {
    const std::optional<Asignaturadenodo> a = Partirasignatura(texto);
    if (!a) return -1;
    return buscador.Asignaturadelnodo(profesores[std::size_t(profesor)].numero, *a);
  }

 private:
  const std::vector<Profesor>& profesores;
  Buscadordenodos buscador;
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
