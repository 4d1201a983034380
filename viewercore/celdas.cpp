#include "viewercore/celdas.h"

#include "store/codigodegrupo.h"
#include "store/ordenacion.h"

namespace tarvelo {

std::u16string Textodeceldadeprofesor(const Asignatura& asignatura) {
  return Textodecampo(asignatura.nombre) + u" " + Etiquetadegrupo(asignatura);
}

Celdas Celdasdeprofesor(const Tablasdeconsulta& tablas, std::u16string_view profesor) {
  Celdas celdas;
  const Profesor* elegido = nullptr;
  for (const Profesor& p : tablas.profesores.registros)
    if (Etiquetadeprofesor(p) == profesor) {
      elegido = &p;
      break;
    }
  if (!elegido) return celdas;

  const int grupos = int(tablas.grupos.size());
  for (int celda = 0; celda < kCeldas; ++celda) {
    int mejor = -1;
    for (int g = 0; g < grupos; ++g) {
      int j = Posicionencelda(tablas, g, celda);
      if (j <= mejor) continue;
      const Asignatura& a = tablas.asignaturas.registros[std::size_t(j)];
      if (a.profesor == elegido->numero && a.nombre[0] != 0) mejor = j;
    }
    if (mejor >= 0)
      celdas[celda / kHoras][celda % kHoras] =
          Textodeceldadeprofesor(tablas.asignaturas.registros[std::size_t(mejor)]);
  }
  return celdas;
}

int Indicedegrupoelegido(const Tablasdeconsulta& tablas, std::u16string_view grupo) {
  for (const Asignatura& a : tablas.asignaturas.registros) {
    if (a.grupo == kSingrupo || Etiquetadegrupo(a) != grupo) continue;
    if (Listadegrupos(std::span(&a, 1)).empty()) return -1;
    return Indicedegrupo(tablas.grupos, a.grupo);
  }
  return -1;
}

Celdas Celdasdeindice(const Tablasdeconsulta& tablas, int indice) {
  Celdas celdas;
  for (int celda = 0; celda < kCeldas; ++celda)
    if (const Asignatura* a = Asignaturaencelda(tablas, indice, celda))
      celdas[celda / kHoras][celda % kHoras] = Textodecampo(a->nombre);
  return celdas;
}

Celdas Celdasdegrupo(const Tablasdeconsulta& tablas, std::u16string_view grupo) {
  return Celdasdeindice(tablas, Indicedegrupoelegido(tablas, grupo));
}

Celdas Llenarceldas(const Tablasdeconsulta& tablas, int pagina, std::u16string_view profesor,
                    std::u16string_view grupo) {
  return pagina == 0 ? Celdasdeprofesor(tablas, profesor) : Celdasdegrupo(tablas, grupo);
}

std::u16string Cadenadeuncaracter(char16_t c) { return std::u16string(1, c); }

}  // namespace tarvelo
