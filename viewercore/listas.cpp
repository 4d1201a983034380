/*
 * Turns teacher and subject records into sorted labels and finds a teacher again from a label.
 * Both teacher functions skip records with an empty surname and build the label with the same
 * call, so a text taken from the list matches its record exactly.
 */
#include "viewercore/listas.h"

#include <algorithm>

#include "store/codigodegrupo.h"
#include "viewercore/colacion.h"

namespace tarvelo {
namespace {

bool Antes(const std::u16string& a, const std::u16string& b) { return Compararespanol(a, b) < 0; }

}  // namespace

std::vector<std::u16string> Listadeprofesores(std::span<const Profesor> profesores) {
  std::vector<std::u16string> lista;
  for (const Profesor& p : profesores)
    if (p.apellido[0] != 0) lista.push_back(Etiquetadeprofesor(p));
  // Equal labels stay in file order; Buscarprofesor answers all of them with the first record.
  std::stable_sort(lista.begin(), lista.end(), Antes);
  return lista;
}

std::vector<std::u16string> Listadeetiquetasdegrupo(std::span<const Asignatura> asignaturas) {
  std::vector<std::u16string> lista;
  for (const Asignatura& a : asignaturas)
    if (a.grupo != kSingrupo) lista.push_back(Etiquetadegrupo(a));
  // The stable order keeps, among labels that differ in case only, the one
  // met first in the subject file.
  std::stable_sort(lista.begin(), lista.end(), Antes);
  // unique drops only neighbours, so it relies on the sort above having used the same comparison.
  lista.erase(std::unique(lista.begin(), lista.end(),
                          [](const std::u16string& a, const std::u16string& b) {
                            // Comparing with == here would keep labels that differ only in case.
                            return Compararespanol(a, b) == 0;
                          }),
              lista.end());
  return lista;
}

std::optional<Profesorhallado> Buscarprofesor(std::span<const Profesor> profesores,
                                              std::u16string_view entrada) {
  for (const Profesor& p : profesores)
    if (p.apellido[0] != 0 && Etiquetadeprofesor(p) == entrada)
      return Profesorhallado{p.numero, Textodecampo(p.nombre) + u" " + Textodecampo(p.apellido)};
  return std::nullopt;
}

}  // namespace tarvelo
