#include "app/coincidencia.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "store/motivos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

// "1 registro", "30 registros", the number as Spanish writes it.
std::u16string Cuenta(std::uint64_t cantidad, std::u16string_view uno, std::u16string_view varios) {
  return Textodebytes(cantidad) + u" " + std::u16string(cantidad == 1 ? uno : varios);
}

// A teacher node's text with the texts of the subject nodes under it.
using Docente = std::pair<std::u16string, std::vector<std::u16string>>;
// Each shift's teacher nodes.
using Formadearbol = std::array<std::vector<Docente>, 3>;

// The tree's lines grouped by shift and teacher, every level sorted, so that
// two trees compare equal whatever their order; nothing when the shift nodes
// are not the three in their order or a node has no parent of the level above.
// Sorting costs the size of the tree times its logarithm, whatever it holds.
std::optional<Formadearbol> Forma(const std::vector<Lineadeindice>& lineas) {
  const std::vector<Lineadeindice> nodosdeturno = Nodosdeturnos();
  Formadearbol forma;
  std::size_t turno = 0;
  for (const Lineadeindice& l : lineas) {
    if (l.nivel == 0) {
      if (turno == 3 || l.texto != nodosdeturno[turno].texto) return std::nullopt;
      ++turno;
      continue;
    }
    if (turno == 0 || l.nivel < 0 || l.nivel > 2) return std::nullopt;
    std::vector<Docente>& docentes = forma[turno - 1];
    if (l.nivel == 1) {
      docentes.push_back({l.texto, {}});
    } else {
      // A subject right under a shift node belongs to no teacher of it.
      if (docentes.empty()) return std::nullopt;
      docentes.back().second.push_back(l.texto);
    }
  }
  if (turno != 3) return std::nullopt;
  for (std::vector<Docente>& docentes : forma) {
    for (Docente& d : docentes) std::sort(d.second.begin(), d.second.end());
    std::sort(docentes.begin(), docentes.end());
  }
  return forma;
}

}  // namespace

bool Indicecoincide(const std::vector<Lineadeindice>& lineas, const Registrosdelacarpeta& registros) {
  const std::optional<Formadearbol> arbol = Forma(lineas);
  return arbol && arbol == Forma(Indicedesderegistros(registros, lineas));
}

std::u16string Avisodeilegibles(const std::vector<Archivoilegible>& ilegibles) {
  if (ilegibles.empty()) return {};
  const bool uno = ilegibles.size() == 1;
  std::u16string texto = uno ? u"No se puede leer este archivo de datos:\n"
                             : u"No se pueden leer estos archivos de datos:\n";
  for (const Archivoilegible& a : ilegibles)
    texto += u"\n" + Utf8aUtf16(a.ruta) + u"\n" + Motivodearchivo(a.ruta, a.codigo, a.tamano) + u"\n";
  return texto + (uno ? u"\nEl árbol muestra los profesores y asignaturas de su turno tal como los "
                        u"guarda el índice, sin comprobarlos. Hasta que pueda leerse, no podrá trabajar "
                        u"en ese turno ni guardar el conjunto."
                      : u"\nEl árbol muestra los profesores y asignaturas de sus turnos tal como los "
                        u"guarda el índice, sin comprobarlos. Hasta que puedan leerse, no podrá trabajar "
                        u"en esos turnos ni guardar el conjunto.");
}

std::u16string Avisodecortados(const std::vector<Archivocortado>& cortados) {
  if (cortados.empty()) return {};
  std::u16string texto = cortados.size() == 1
                             ? u"La longitud de este archivo de datos no es un número entero de registros:\n"
                             : u"La longitud de estos archivos de datos no es un número entero de registros:\n";
  for (const Archivocortado& a : cortados) {
    const std::uint64_t enteros = a.registro ? a.tamano / a.registro : 0;
    texto += u"\n" + Utf8aUtf16(a.ruta) + u"\nOcupa " + Cuenta(a.tamano, u"byte", u"bytes") + u": " +
             Cuenta(enteros, u"registro", u"registros") + u" de " + Textodebytes(a.registro) + u" bytes y " +
             Cuenta(a.tamano - enteros * a.registro, u"byte", u"bytes") + u" más.\n";
  }
  return texto + u"\nSe usan sus registros enteros; los bytes que sobran no forman un registro y no se leen.";
}

}  // namespace tarvelo
