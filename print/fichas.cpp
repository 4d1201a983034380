#include "print/fichas.h"

#include "store/ordenacion.h"
#include "viewercore/celdas.h"
#include "viewercore/listas.h"

namespace tarvelo {
namespace {

constexpr std::u16string_view kBlanco = u" ";

// Printed cells are never empty: an empty text is a blank.
Celdas Conblancos(Celdas semana) {
  for (auto& dia : semana)
    for (std::u16string& texto : dia)
      if (texto.empty()) texto.push_back(u' ');
  return semana;
}

std::u16string Titulodegrupo(const Tablasdeconsulta& tablas, int indice) {
  const std::int32_t codigo = tablas.grupos[std::size_t(indice)];
  // Only the group's own subjects name it: a cell of a timetable that no
  // longer matches the records may hold a free slot or another group's class.
  auto delgrupo = [codigo](const Asignatura& a) { return a.grupo == codigo && Asignaturaviva(a); };
  std::u16string titulo;
  for (int celda = 0; celda < kCeldas; ++celda)
    if (const Asignatura* a = Asignaturaencelda(tablas, indice, celda); a && delgrupo(*a))
      titulo = Etiquetadegrupo(*a);
  if (!titulo.empty()) return titulo;
  for (const Asignatura& a : tablas.asignaturas.registros)
    if (delgrupo(a)) return Etiquetadegrupo(a);
  return std::u16string(kBlanco);
}

}  // namespace

std::vector<std::u16string> Profesoresaimprimir(std::vector<std::u16string> lista, bool seleccion,
                                                std::u16string_view elegido) {
  if (seleccion) return {std::u16string(elegido)};
  return lista;
}

std::vector<Ficha> Fichasdeprofesores(const Tablasdeconsulta& tablas, std::span<const std::u16string> entradas,
                                      std::u16string_view subtitulo) {
  std::vector<Ficha> fichas;
  if (!Hayordenacion(tablas)) return fichas;
  for (const std::u16string& entrada : entradas) {
    // Title and cells from one record: the one the list took the entry from.
    const std::optional<Profesorhallado> profesor = Buscarprofesor(tablas.profesores.registros, entrada);
    if (!profesor) continue;
    // Every class of his, also of a subject without a name: its group label
    // still tells where he teaches, as on his page.
    fichas.push_back({profesor->nombrecompleto, std::u16string(subtitulo),
                      Tabladesemana(kBlanco, Conblancos(Semanadeprofesor(tablas, profesor->numero, true)))});
  }
  return fichas;
}

std::vector<int> Gruposaimprimir(const Tablasdeconsulta& tablas, bool seleccion, std::u16string_view elegido) {
  std::vector<int> indices;
  if (seleccion) {
    const int indice = Indicedegrupoelegido(tablas, elegido);
    if (indice >= 0) indices.push_back(indice);
    return indices;
  }
  for (int g = 0; g < int(tablas.grupos.size()); ++g) indices.push_back(g);
  return indices;
}

std::vector<Ficha> Fichasdegrupos(const Tablasdeconsulta& tablas, std::span<const int> indices,
                                  std::u16string_view subtitulo) {
  std::vector<Ficha> fichas;
  if (!Hayordenacion(tablas)) return fichas;
  for (int indice : indices) {
    if (indice < 0 || std::size_t(indice) >= tablas.grupos.size()) continue;
    fichas.push_back({Titulodegrupo(tablas, indice), std::u16string(subtitulo),
                      Tabladesemana(kBlanco, Conblancos(Celdasdeindice(tablas, indice)))});
  }
  return fichas;
}

Ficha Fichaenblanco() {
  return {std::u16string(kBlanco), std::u16string(kBlanco), Tabladesemana(kBlanco, Conblancos(Celdas()))};
}

}  // namespace tarvelo
