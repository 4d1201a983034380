#include "engine/motor.h"

#include <algorithm>
#include <cstring>

#include "engine/equipo.h"
#include "store/codigodegrupo.h"
#include "store/errores.h"
#include "store/ordenacion.h"

namespace tarvelo {

namespace {

// The position of a value in a sorted list of distinct values.
std::int32_t Posicion(const std::vector<std::int32_t>& lista, std::int32_t valor) {
  return std::int32_t(std::lower_bound(lista.begin(), lista.end(), valor) - lista.begin());
}

std::vector<std::int32_t> Distintos(std::vector<std::int32_t> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

Motor::Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
             const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida)
    : mejor(),
      registrosdeprofesores(std::make_shared<const std::vector<Profesor>>(profesores)),
      registrosdeasignaturas(std::make_shared<const std::vector<Asignatura>>(asignaturas)),
      profesores(*registrosdeprofesores),
      asignaturas(*registrosdeasignaturas),
      turno(turno),
      cantidadprofesores(std::int32_t(profesores.size())),
      cantidadasignaturas(std::int32_t(asignaturas.size())),
      corrida(corrida) {
  if (cantidadprofesores == 0 || cantidadasignaturas == 0)
    throw Error{u"Nada que ordenar."};
  estado = u"Procesando la información...";
}

Motor::Motor(Copiadeayudante, const Motor& dueno)
    : mejor(),
      registrosdeprofesores(dueno.registrosdeprofesores),
      registrosdeasignaturas(dueno.registrosdeasignaturas),
      profesores(*registrosdeprofesores),
      asignaturas(*registrosdeasignaturas),
      turno(dueno.turno),
      cantidadprofesores(dueno.cantidadprofesores),
      cantidadasignaturas(dueno.cantidadasignaturas),
      corrida(dueno.corrida) {
  estado = u"Procesando la información...";
}

Motor::Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
             const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida,
             std::string carpeta)
    : Motor(turno, profesores, asignaturas, corrida) {
  this->carpeta = std::move(carpeta);
}

void Motor::Compartirprimeras(Motor& a, Motor& b) {
  // Records byte for byte (their layout has no hidden padding): the first
  // fills of two engines agree only on the same subjects.
  const bool iguales =
      a.asignaturas.size() == b.asignaturas.size() &&
      std::memcmp(a.asignaturas.data(), b.asignaturas.data(), a.asignaturas.size() * sizeof(Asignatura)) == 0;
  if (!iguales) return;
  // An engine that shares already brings its notes along.
  std::shared_ptr<Primerasfallidas> p = a.primeras ? a.primeras : b.primeras;
  if (!p) p = std::make_shared<Primerasfallidas>();
  a.primeras = b.primeras = p;
}

void Motor::Preparar() {
  // The same rule by which every reader of the timetable file numbers groups.
  grupos = Listadegrupos(asignaturas);
  cantidadgrupos = std::int32_t(grupos.size());
  cantidadceldas = cantidadgrupos * kCeldas;
  grilla.assign(std::size_t(cantidadceldas), kCeldalibre);

  // Every record's cells as sets. A stored "2" (the mark of a placed class,
  // which only working copies hold) is an available period: counted as a
  // class, it would close a day early or anchor a block on a class that is not
  // in the timetable. The available count is counted here rather than read (a
  // wrong stored one would let a timetable with missing hours pass as complete).
  const std::size_t n = asignaturas.size();
  fijos.assign(n, Fijosdeasignatura{});
  inicial.assign(n, Estadodeasignatura{});
  std::vector<std::int32_t> todoscodigos, todosdocentes;
  for (std::size_t i = 0; i < n; ++i) {
    const Asignatura& a = asignaturas[i];
    Fijosdeasignatura& f = fijos[i];
    Estadodeasignatura& e = inicial[i];
    f.profesor = a.profesor;
    // A record that is not a live subject takes no part in the search: with
    // no group it is never a candidate, never loses a period to a teacher's
    // class and is never asked to fit.
    f.grupo = Asignaturaviva(a) ? a.grupo : kSingrupo;
    f.maximodiario = a.maximodiario;
    f.contiguidad = a.contiguidad;
    for (int k = 0; k < kCeldas; ++k) {
      const char16_t v = a.disponibilidad[k / kHoras][k % kHoras];
      if (v == kLibre || v == kColocada) e.libres |= Bit(k);
      else if (v != 0) f.otras |= Bit(k);
    }
    e.horasdisponibles = Cuantas(e.libres);
    e.horassemanales = a.horassemanales;
    if (f.grupo != kSingrupo) {
      todoscodigos.push_back(f.grupo);
      todosdocentes.push_back(f.profesor);
    }
  }
  codigos = Distintos(std::move(todoscodigos));
  const std::vector<std::int32_t> docentes = Distintos(std::move(todosdocentes));
  porclase.assign(codigos.size(), {});
  pordocente.assign(docentes.size(), {});
  for (std::size_t i = 0; i < n; ++i) {
    Fijosdeasignatura& f = fijos[i];
    if (f.grupo == -1) continue;
    f.clase = Posicion(codigos, f.grupo);
    f.docente = Posicion(docentes, f.profesor);
    porclase[std::size_t(f.clase)].push_back(std::int32_t(i));
    pordocente[std::size_t(f.docente)].push_back(std::int32_t(i));
  }
  std::size_t mayor = 0;
  for (const std::vector<std::int32_t>& sujetos : porclase) mayor = std::max(mayor, sujetos.size());
  candidatas.reserve(mayor);

  // Days of each group, periods of each group's day, and the period order:
  // from every live subject with the group's code, whatever its hours.
  clasedegrupo.assign(std::size_t(cantidadgrupos), -1);
  diasdegrupo.assign(std::size_t(cantidadgrupos), {});
  horasdegrupo.assign(std::size_t(cantidadgrupos) * kDias, {});
  std::uint32_t todas = 0;
  for (std::int32_t g = 0; g < cantidadgrupos; ++g) {
    const std::int32_t clase = Posicion(codigos, grupos[g]);
    clasedegrupo[g] = clase;
    Celdas libres = 0;
    for (std::int32_t i : porclase[std::size_t(clase)]) libres |= inicial[i].libres;
    Celdas dias = 0;
    for (std::int32_t d = 0; d < kDias; ++d) {
      const std::uint32_t horas = Deldia(libres, d);
      if (horas == 0) continue;
      diasdegrupo[g].push_back(d);
      dias |= Aldia(kDiaentero, d);
      todas |= horas;
      for (std::int32_t p = 0; p < kHoras; ++p)
        if ((horas >> p) & 1) horasdegrupo[std::size_t(g) * kDias + d].push_back(p);
    }
    for (std::int32_t i : porclase[std::size_t(clase)]) fijos[i].diasdelgrupo = dias;
  }
  orden.clear();
  for (std::int32_t p = 0; p < kHoras; ++p)
    if ((todas >> p) & 1) orden.push_back(p);

  trabajo = inicial;
  marcas.assign(n, 0);
  sellos.assign(codigos.size(), ++reloj);
  sellosdocente.assign(docentes.size(), reloj);
  numerosdeclase.assign(codigos.size(), Numeroguardado{});
  numerosdedocente.assign(docentes.size(), Numeroguardado{});
  ultimas.assign(codigos.size(), Ultimasdegrupo{});
  numerosdesujeto.assign(n, Numerador::kNinguno);
  ordenesdeclase.assign(codigos.size(), Ordenguardado{});
  ordenesdedocente.assign(docentes.size(), Ordenguardado{});
}

void Motor::Reiniciarbusqueda() {
  if (Detenido()) return;
  std::copy(inicial.begin(), inicial.end(), trabajo.begin());
  std::fill(grilla.begin(), grilla.end(), kCeldalibre);
  std::fill(sellos.begin(), sellos.end(), ++reloj);
  std::fill(sellosdocente.begin(), sellosdocente.end(), reloj);
  std::fill(numerosdesujeto.begin(), numerosdesujeto.end(), Numerador::kNinguno);
}

std::int32_t Motor::Indicegrupo(std::int32_t codigo) const {
  const auto it = std::lower_bound(grupos.begin(), grupos.end(), codigo);
  return it != grupos.end() && *it == codigo ? std::int32_t(it - grupos.begin()) : -1;
}

void Motor::Guardarordenacion() {
  corrida.sinasegurar.store(carpeta ? tarvelo::Guardarordenacion(*carpeta, turno, grilla)
                                    : tarvelo::Guardarordenacion(turno, grilla));
}

}  // namespace tarvelo
