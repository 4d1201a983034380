#include "entry/validacion.h"

#include <algorithm>

#include "engine/entraconsiderandobmax.h"
#include "store/codigodegrupo.h"
#include "store/texto.h"

namespace tarvelo {

std::u16string Recortarnombre(std::u16string_view nombre) {
  std::size_t inicio = 0, fin = nombre.size();
  while (inicio < fin && nombre[inicio] <= u' ') ++inicio;
  while (fin > inicio && nombre[fin - 1] <= u' ') --fin;
  return std::u16string(nombre.substr(inicio, fin - inicio));
}

void Ponernombre(Asignatura& registro, std::u16string_view nombre) {
  std::size_t n = std::min(nombre.size(), kLargonombre - 1);
  // A high surrogate is only half a character: its other half did not fit.
  if (n > 0 && nombre[n - 1] >= 0xD800 && nombre[n - 1] <= 0xDBFF) --n;
  Ponercampo(registro.nombre, nombre.substr(0, n));
}

namespace {

// The ticked boxes, their count against the weekly hours, the fit.
Comprobacion Comprobarhoras(const Paginadeasignatura& pagina, Asignatura& registro) {
  std::int32_t marcadas = 0;
  for (int s = 0; s < kCeldas; ++s) {
    const bool marcada = pagina.casillas[std::size_t(s)];
    registro.disponibilidad[s / kHoras][s % kHoras] = marcada ? kLibre : 0;
    marcadas += marcada;
  }
  if (marcadas == 0) return Comprobacion::sinhoras;
  if (marcadas < registro.horassemanales) return Comprobacion::horasinsuficientes;
  registro.horasdisponibles = marcadas;
  registro.contiguidad = pagina.contiguidad;
  if (!Entraconsiderandobmax(registro)) return Comprobacion::ajuste;
  return Comprobacion::ninguna;
}

// The division, by the rule the group code of the page is always worked out with.
Comprobacion Comprobargrupo(const Paginadeasignatura& pagina, Asignatura& registro) {
  const Codigocalculado d = Partededivision(pagina.division);
  switch (d.fallo) {
    case Fallodegrupo::ninguno: break;
    case Fallodegrupo::divisioncero: return Comprobacion::divisioncero;
    case Fallodegrupo::divisionmayor: return Comprobacion::divisionnumero;
    default: return Comprobacion::divisionletra;
  }
  registro.grupo = Formuladegrupo(registro.anio, d.codigo);
  return Comprobacion::ninguna;
}

}  // namespace

Comprobacion Comprobarpagina(Paginadeasignatura& pagina, Asignatura& registro) {
  if (pagina.profesoractual <= 0) return Comprobacion::profesor;
  pagina.nombre = Recortarnombre(pagina.nombre);
  if (pagina.nombre.empty()) return Comprobacion::nombre;
  Ponernombre(registro, pagina.nombre);

  // Numbers below 1 can only be pasted or set by the program; they are
  // refused like 0, since no group, hour count or maximum is below 1. A year
  // the group code cannot hold (more than the edit's two digits) is refused
  // with them: the code would overflow.
  const std::int32_t anio = Enterodeedicion(pagina.anio);
  if (pagina.anio.empty() || !Aniodegrupo(anio)) return Comprobacion::anio;
  registro.anio = anio;
  if (pagina.division.empty()) return Comprobacion::divisionvacia;
  if (Valordedivision(pagina.division) > 26) return Comprobacion::divisionmayor;
  Ponercampo(registro.division, pagina.division);

  const std::int32_t horas = Enterodeedicion(pagina.horas);
  if (horas < 1) return Comprobacion::horassemanales;
  registro.horassemanales = horas;
  const std::int32_t maximo = Enterodeedicion(pagina.maximo);
  if (maximo < 1) return Comprobacion::maximodiario;
  registro.maximodiario = maximo;
  if (maximo > kHoras) return Comprobacion::maximodiariomayor;

  if (Comprobacion c = Comprobarhoras(pagina, registro); c != Comprobacion::ninguna) return c;
  if (Comprobacion c = Comprobargrupo(pagina, registro); c != Comprobacion::ninguna) return c;

  registro.profesor = pagina.profesoractual;
  if (!pagina.haynodo || pagina.nivel == 0) return Comprobacion::seleccion;
  return Comprobacion::ninguna;
}

}  // namespace tarvelo
