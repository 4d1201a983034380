// The generation run: two engines and the complete search on threads of
// their own, the window that watches them, "Detener", and the viewer or a
// notice at the end: that no timetable can exist only when the complete
// search proved it, else that none was found in the time given (a run on
// the same subjects right after searches longer).
//
// The window and the engines share only the run state. The user-interface
// thread sleeps on the run's condition variable and wakes when engine 1
// reports a step or an engine ends; each time it shows engine 1's progress and
// lets the window answer, so "Detener" works during the search. When the
// first engine has ended, the other may still search for a long while (the
// engine of mode 1 reports nothing before its end), so from then on the
// thread wakes by itself a few times a second as well: the window keeps
// answering, and a stop reaches the last engine, until both tasks have ended.
// The results are taken only then, so taking them never blocks the window.
//
// The complete search runs beside the engines from the start. Its proof that
// no timetable exists stops them (the run ends with the notice, sooner); a
// timetable it finds is written only once both engines have ended without
// one: the window then says that the complete search goes on, its bar keeps
// moving, and the run ends when that search writes, proves, fails or reaches
// its time limit.
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>

#include "app/TFormOrdenar.h"
#include "app/cursor.h"
#include "app/progreso.h"
#include "engine/motor.h"
#include "platform/dialogos.h"
#include "platform/excepciones.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/ordenacion.h"

namespace {

tarvelo::Estadodecorrida corridadeprograma;

// How often the window answers while the last engine runs on by itself.
constexpr auto kPausa = std::chrono::milliseconds(50);

// The runs just before, in a row, that ended without an answer on the same
// shift and subjects (the user-interface thread's alone): the next one's
// complete search gets longer.
struct Sinrespuesta {
  std::int32_t turno = 0;
  std::vector<tarvelo::Asignatura> asignaturas;
  std::int32_t veces = 0;
} sinrespuesta;

bool Mismas(const std::vector<tarvelo::Asignatura>& a, const std::vector<tarvelo::Asignatura>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(tarvelo::Asignatura)) == 0);
}

std::int32_t Sinrespuestaantes(std::int32_t turno, const std::vector<tarvelo::Asignatura>& a) {
  return sinrespuesta.turno == turno && Mismas(sinrespuesta.asignaturas, a) ? sinrespuesta.veces : 0;
}

void Anotarsinrespuesta(std::int32_t turno, const std::vector<tarvelo::Asignatura>& a, bool sin) {
  if (!sin) {
    sinrespuesta = Sinrespuesta{};
    return;
  }
  const std::int32_t veces = Sinrespuestaantes(turno, a) + 1;
  sinrespuesta = Sinrespuesta{turno, a, veces};
}

}  // namespace

// One run: the engines, their tasks, and how many of the tasks have ended
// (guarded by the run's mutex); the complete search, its task and how it
// ended (guarded too). The participants outlive the tasks: Procesar takes or
// waits for every task before this goes.
struct TFormOrdenar::Carrera {
  std::array<std::unique_ptr<tarvelo::Motor>, 2> motores;
  std::unique_ptr<tarvelo::completa::Busquedacompleta> completa;
  std::array<std::future<bool>, 2> tareas;
  std::future<bool> tareacompleta;
  // The complete search's time limit in this run, which the notice names.
  std::chrono::seconds limite{};
  int lanzadas = 0;
  int terminadas = 0;
  bool completaterminada = true;  // none started counts as ended
  tarvelo::completa::Final finalcompleto = tarvelo::completa::Final::nada;
};

tarvelo::Estadodecorrida& TFormOrdenar::Corrida() { return corridadeprograma; }

void TFormOrdenar::Timer1Timer(QObject*) {
  Timer1->stop();  // one run per form
  Cursorocupado cursor;
  // The form closes however the run ends, an unexpected error included: it
  // must never stay on the screen with nothing left to do.
  struct Cierre {
    TFormOrdenar& f;
    ~Cierre() { f.Close(); }
  } cierre{*this};
  try {
    Procesar();
  } catch (const std::exception&) {
    plataforma::Mensaje(this, plataforma::Textodeexcepcionactual(), u"Error",
                        plataforma::Botones::aceptar, plataforma::Icono::error);
  }
}

bool TFormOrdenar::Tarea(Carrera& carrera, int indice) {
  tarvelo::Estadodecorrida& corrida = Corrida();
  // Every end of a task is counted and told to the window, whatever the
  // search did, so the window never waits for a task that is gone.
  struct Fin {
    tarvelo::Estadodecorrida& corrida;
    Carrera& carrera;
    ~Fin() {
      {
        std::lock_guard<std::mutex> cerrado(corrida.mutexprogreso);
        ++carrera.terminadas;
        corrida.terminado = true;
      }
      corrida.Avisar();
    }
  } fin{corrida, carrera};
  try {
    return Buscar(*carrera.motores[std::size_t(indice)], indice);
  } catch (...) {
    // The run ends with this error: the other engine has nothing to search for.
    corrida.detener.store(true);
    throw;
  }
}

bool TFormOrdenar::Tareacompleta(Carrera& carrera) {
  tarvelo::Estadodecorrida& corrida = Corrida();
  tarvelo::completa::Final final = tarvelo::completa::Final::nada;
  struct Fin {
    tarvelo::Estadodecorrida& corrida;
    Carrera& carrera;
    tarvelo::completa::Final& final;
    ~Fin() {
      {
        std::lock_guard<std::mutex> cerrado(corrida.mutexprogreso);
        carrera.completaterminada = true;
        carrera.finalcompleto = final;
      }
      corrida.Avisar();
    }
  } fin{corrida, carrera, final};
  final = Completar(*carrera.completa);
  return final == tarvelo::completa::Final::escrito;
}

void TFormOrdenar::Lanzarcompleta(Carrera& carrera) {
  try {
    carrera.completa = std::make_unique<tarvelo::completa::Busquedacompleta>(
        turno, asignaturas.registros, Corrida());
    carrera.completa->Limitar(std::chrono::steady_clock::now() + carrera.limite);
    {
      std::lock_guard<std::mutex> cerrado(Corrida().mutexprogreso);
      carrera.completaterminada = false;
    }
    carrera.tareacompleta = Lanzar([this, &carrera] { return Tareacompleta(carrera); });
  } catch (const std::exception&) {
    // The engines' run goes on without it.
    std::lock_guard<std::mutex> cerrado(Corrida().mutexprogreso);
    carrera.completaterminada = true;
  }
}

void TFormOrdenar::Procesar() {
  tarvelo::Estadodecorrida& corrida = Corrida();
  corrida.Limpiar();
  escrito = false;
  Carrera carrera;
  try {
    carrera.limite = Limitedelacompleta(Sinrespuestaantes(turno, asignaturas.registros));
    for (auto& motor : carrera.motores)
      motor = std::make_unique<tarvelo::Motor>(turno, profesores.registros, asignaturas.registros,
                                               corrida);
    tarvelo::Motor::Compartirprimeras(*carrera.motores[0], *carrera.motores[1]);
    for (int i = 0; i < 2; ++i) {
      carrera.tareas[std::size_t(i)] = Lanzar([this, &carrera, i] { return Tarea(carrera, i); });
      ++carrera.lanzadas;
    }
    Lanzarcompleta(carrera);
    {
      std::unique_lock<std::mutex> cerrado(corrida.mutexprogreso);
      corrida.avisoprogreso.wait(cerrado, [&] { return Mostrarprogreso(*carrera.motores[0]); });
    }
    ProgressBar1->setValue(ProgressBar1->maximum());
    Esperarfin(carrera);

    // Both tasks have ended: taking their results does not wait. Engine 1's
    // error comes first; a timetable written by the other still counts.
    std::array<bool, 2> resultados{};
    std::exception_ptr error;
    for (std::size_t i = 0; i < 2; ++i) {
      try {
        resultados[i] = carrera.tareas[i].get();
      } catch (...) {
        if (!error) error = std::current_exception();
      }
    }
    escrito = resultados[0] || resultados[1];
    if (error) std::rethrow_exception(error);
    if (escrito) {
      Anotarsinrespuesta(turno, asignaturas.registros, false);
      // The writer stopped the complete search: the viewer need not wait for
      // it to let go of what it built, and it has ended by the time the
      // viewer closes.
      Avisarsinasegurar();
      Abrirconsulta();
      Esperarfin(carrera, true);
      return;
    }
    escrito = Etapacompleta(carrera);
    bool probado = false;
    {
      std::lock_guard<std::mutex> cerrado(corrida.mutexprogreso);
      probado = carrera.finalcompleto == tarvelo::completa::Final::imposible;
    }
    // Only a proof makes a timetable impossible: a search that ran out of
    // time (or could not search) proves nothing, and says so.
    const tarvelo::Cierredecorrida cierre =
        tarvelo::Cierrede(escrito, probado, corrida.detener.load());
    Anotarsinrespuesta(turno, asignaturas.registros,
                       cierre == tarvelo::Cierredecorrida::noencontrado);
    switch (cierre) {
      case tarvelo::Cierredecorrida::consulta:
        Avisarsinasegurar();
        Abrirconsulta();
        break;
      case tarvelo::Cierredecorrida::imposible:
        plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTituloimposible),
                                     std::u16string(tarvelo::kTarveloimposible));
        break;
      case tarvelo::Cierredecorrida::noencontrado:
        plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulonoencontrado),
                                     std::u16string(tarvelo::Textonoencontrado(carrera.limite)));
        break;
      case tarvelo::Cierredecorrida::nada:
        // The user stopped the run: nothing more to say.
        break;
    }
  } catch (const std::exception&) {
    Detenerysperar(carrera);
    plataforma::Mensaje(this, plataforma::Textodeexcepcionactual(), u"Error",
                        plataforma::Botones::aceptar, plataforma::Icono::error);
  } catch (...) {
    Detenerysperar(carrera);
    throw;
  }
}

bool TFormOrdenar::Etapacompleta(Carrera& carrera) {
  // Unless the run was stopped (by the user, or by the complete search's
  // proof), the complete search may now write what it found or finds.
  if (!Corrida().detener.load() && carrera.completa) carrera.completa->Carreraterminada();
  Esperarfin(carrera, true);
  ProgressBar1->setValue(ProgressBar1->maximum());
  // Its task has ended: taking the result does not wait, and brings the
  // writer's error if there was one.
  return carrera.tareacompleta.valid() && carrera.tareacompleta.get();
}

void TFormOrdenar::Mostrarestado(const tarvelo::Motor& motor) {
  Label2->setText(QString::fromStdU16String(tarvelo::Indicadordeprogreso(motor.progreso)));
  Label1->setText(QString::fromStdU16String(motor.estado));
}

bool TFormOrdenar::Mostrarprogreso(tarvelo::Motor& motor) {
  Mostrarestado(motor);
  if (motor.progreso == 1)
    ProgressBar1->setValue(tarvelo::Pasodebarra(ProgressBar1->value(), ProgressBar1->minimum(),
                                                ProgressBar1->maximum()));
  // A click on "Detener" is answered here.
  QCoreApplication::processEvents();
  return Corrida().terminado;
}

void TFormOrdenar::Esperarfin(Carrera& carrera, bool etapacompleta) {
  tarvelo::Estadodecorrida& corrida = Corrida();
  std::unique_lock<std::mutex> cerrado(corrida.mutexprogreso);
  auto Terminado = [&] {
    return carrera.terminadas >= carrera.lanzadas && (!etapacompleta || carrera.completaterminada);
  };
  // Only the complete search still runs once the engines have ended: the
  // window says so, unless the run was stopped, and its bar keeps moving.
  const bool avisar = etapacompleta && !carrera.completaterminada && !corrida.detener.load();
  while (!Terminado()) {
    if (avisar) {
      Label1->setText(QString::fromStdU16String(std::u16string(tarvelo::kBusquedacompleta)));
      ProgressBar1->setValue(tarvelo::Pasodebarra(ProgressBar1->value(), ProgressBar1->minimum(),
                                                  ProgressBar1->maximum()));
    } else if (carrera.motores[0]) {
      Mostrarestado(*carrera.motores[0]);
    }
    QCoreApplication::processEvents();
    if (Terminado()) break;
    corrida.avisoprogreso.wait_for(cerrado, kPausa);
  }
}

void TFormOrdenar::Detenerysperar(Carrera& carrera) {
  Corrida().detener.store(true);
  Esperarfin(carrera, true);
}

void TFormOrdenar::BitBtn1Click(QObject*) {
  if (plataforma::Mensaje(this, std::u16string(tarvelo::kSuspender),
                          std::u16string(tarvelo::kTituloordenar), plataforma::Botones::sino,
                          plataforma::Icono::pregunta) != plataforma::Respuesta::si)
    return;
  try {
    Corrida().detener.store(true);
    // Inside the run this only records the result: the form stays until the
    // engines have seen the stop and the run has returned.
    Close();
  } catch (...) {
    QCoreApplication::quit();
  }
}

void TFormOrdenar::Avisarsinasegurar() {
  if (const int codigo = Corrida().sinasegurar.load())
    plataforma::Mensaje(this,
                        tarvelo::Textodeordenacionsinasegurar(
                            tarvelo::Directoriodedatos() + tarvelo::Archivosdelturno(turno).ordenacion, codigo),
                        u"Tarvelo", plataforma::Botones::aceptar, plataforma::Icono::aviso);
}

void TFormOrdenar::Abrirconsulta() { Consultar(this, turno); }
