#include "completa/completa.h"

#include "completa/flujo.h"
#include "completa/mejora.h"
#include "completa/modelo.h"
#include "completa/resolutor.h"
#include "engine/puntaje.h"
#include "store/ordenacion.h"

namespace tarvelo::completa {

namespace {

// How often a wait for the watcher looks at the stop flag: well within the
// 100 ms in which a stop must end the run.
constexpr auto kVistazo = std::chrono::milliseconds(10);
// The solver asks whether to stop very often; the clock is read every so many asks.
constexpr std::uint32_t kConsultasporreloj = 256;

}  // namespace

Busquedacompleta::Busquedacompleta(std::int32_t turno, const std::vector<Asignatura>& asignaturas,
                                   Estadodecorrida& corrida, std::optional<std::string> carpeta)
    : turno(turno), asignaturas(asignaturas), corrida(corrida), carpeta(std::move(carpeta)) {}

bool Busquedacompleta::Detenida(Paso paso) {
  if (alpreguntar) alpreguntar(paso);
  return corrida.detener.load();
}

bool Busquedacompleta::Parar() {
  if (Detenida(Paso::busqueda)) return true;
  if (!limite || ++consultas % kConsultasporreloj != 0) return false;
  return Reloj::now() >= *limite;
}

void Busquedacompleta::Carreraterminada() {
  {
    std::lock_guard<std::mutex> cerrado(cerrojo);
    carreraterminada = true;
  }
  aviso.notify_all();
}

Final Busquedacompleta::Buscar() {
  struct Fin {
    Estadodecorrida& corrida;
    ~Fin() { corrida.Avisar(); }
  } fin{corrida};
  std::vector<std::int32_t> grilla;
  Veredicto v = Veredicto::interrumpido;
  try {
    v = Resolver(grilla);
  } catch (...) {
    // Its own failure (memory, the solver) leaves the engines' run as it was.
    return Final::nada;
  }
  switch (v) {
    case Veredicto::imposible:
      // No timetable exists: the engines have nothing to find. Unless the
      // run was stopped first, this ends it.
      return corrida.detener.exchange(true) ? Final::nada : Final::imposible;
    case Veredicto::interrumpido:
      return Final::nada;
    case Veredicto::solucion:
      break;
  }
  if (!Esperarcarrera()) return Final::nada;
  return Escribir(grilla);
}

Veredicto Busquedacompleta::Resolver(std::vector<std::int32_t>& grilla) {
  if (limite && Reloj::now() >= *limite) return Veredicto::interrumpido;
  // Building and loading take a while on a large shift: a stop ends them too.
  // A teacher or a group whose own subjects cannot be placed is a proof at
  // once, where the solver may take the whole time limit to find it.
  if (!Cadaconjuntocabe(asignaturas, [this] { return Detenida(Paso::flujo); }))
    return Veredicto::imposible;
  if (corrida.detener.load()) return Veredicto::interrumpido;
  Modelo modelo = Construirmodelo(asignaturas, [this] { return Detenida(Paso::modelo); });
  if (corrida.detener.load()) return Veredicto::interrumpido;
  Resolutor resolutor(modelo.formula, [this] { return Detenida(Paso::carga); });
  modelo.formula = Formula();  // the solver holds the clauses now
  const Veredicto v = resolutor.Resolver([this] { return Parar(); });
  if (v != Veredicto::solucion) return v;
  grilla = Grilladesolucion(modelo, [&](int x) { return resolutor.Valor(x); });
  puntajeinicial = Puntajedeordenacion(asignaturas, grilla);
  // The improvement stops with the run, not with the time limit: a timetable
  // in hand is worth writing.
  puntaje = Mejorar(asignaturas, grilla, [this] { return Detenida(Paso::mejora); });
  return Veredicto::solucion;
}

bool Busquedacompleta::Esperarcarrera() {
  std::unique_lock<std::mutex> cerrado(cerrojo);
  while (!carreraterminada) {
    if (corrida.detener.load()) return false;
    aviso.wait_for(cerrado, kVistazo);
  }
  return !corrida.detener.load();
}

Final Busquedacompleta::Escribir(const std::vector<std::int32_t>& grilla) {
  // The claim rules of the engines: the first with a timetable owns the
  // result, and writes only if the run was not stopped meanwhile.
  if (corrida.reclamado.exchange(true)) return Final::nada;
  if (corrida.detener.exchange(true)) return Final::nada;
  corrida.sinasegurar.store(carpeta ? Guardarordenacion(*carpeta, turno, grilla) : Guardarordenacion(turno, grilla));
  return Final::escrito;
}

}  // namespace tarvelo::completa
