#pragma once
// The timetable engine: one object per worker thread, built from one shift's
// teacher and subject records. It places every subject's weekly hours into
// the week of 6 days by 9 periods, group by group, scores the timetables it
// finds and writes the best one to the shift's timetable file.
//
// Groups are named by their code everywhere in the engine; a group's index
// (its position in `grupos`) only addresses cells: index * 54 + day * 9 + period.
//
// A search resets and refills the subjects thousands of times and asks the
// look-aheads at nearly every slot, so what a search changes of a subject is
// kept compact (`Estadodeasignatura`: its cells as 54-bit sets and two
// counts), what it never changes is read once (`Fijosdeasignatura`), and the
// subjects of each group and of each teacher are listed once per engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/celdas.h"
#include "engine/estadodecorrida.h"
#include "engine/memoria.h"
#include "engine/primeras.h"
#include "engine/resultado.h"
#include "store/ordenacion.h"
#include "store/registros.h"

namespace tarvelo {

// The cores this process may run on (its affinity mask), at least 1.
std::int32_t Nucleosdelproceso();

// What the fills change of a subject: its available cells ("1"; a stored "2"
// reads as "1"), the classes this search placed ("2") and the two counts.
struct Estadodeasignatura {
  Celdas libres = 0;
  Celdas colocadas = 0;
  std::int32_t horasdisponibles = 0;
  std::int32_t horassemanales = 0;
};

// What a search never changes of a subject.
struct Fijosdeasignatura {
  std::int32_t profesor = -1;
  std::int32_t grupo = -1;
  std::int32_t maximodiario = 0;
  std::int32_t contiguidad = 0;
  // Cells stored with a value other than 0, "1" and "2": they never change,
  // and only the contiguity check tells them apart from 0.
  Celdas otras = 0;
  // Every period of the days on which the subject's group has an available
  // period (none for a code that is not a group of the shift).
  Celdas diasdelgrupo = 0;
  std::int32_t clase = -1;     // position of `grupo` in the engine's list of codes, -1 for none
  std::int32_t docente = -1;   // position of `profesor` in the engine's list of teachers
};

// Candidate subjects of one group: subject positions, ascending.
using Listadecandidatas = std::vector<std::int32_t>;

// What one start of a level gives, enough to commit it in start order.
struct Arranque {
  bool solucion = false;     // a complete timetable was found
  bool entera = false;       // and its "Imperativa" blocks are whole: it may be kept
  bool sinreinicio = false;  // the second start could not be replayed (only after a stop)
  std::int32_t puntaje = 0;  // its score, when kept
  std::int64_t segunda = -1;  // the second start it needed, or -1
  Contadores cuenta;         // the fills and look-aheads it made
};

class Motor {
 public:
  // Copies the records (once: its helpers share the copy). Throws Error
  // "Nada que ordenar." when either table is empty. The timetable goes to
  // the data folder.
  Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
        const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida);
  // The same, writing the timetable into `carpeta` (ending in "/").
  Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
        const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida,
        std::string carpeta);
  Motor(const Motor&) = delete;
  Motor& operator=(const Motor&) = delete;
  ~Motor();

  // Progress (period of the current start + 1) and status text: written by the
  // mode-0 engine under `corrida.mutexprogreso`, read by the watcher under it.
  std::int32_t progreso = 0;
  std::u16string estado;
  Puntodepartida mejor;

 private:
  // The records, copied once per engine and shared by its helpers' copies
  // (engine/equipo.cpp), which never change them: a table as large as a
  // shift's file may be is held by an engine once, not once per helper.
  std::shared_ptr<const std::vector<Profesor>> registrosdeprofesores;
  std::shared_ptr<const std::vector<Asignatura>> registrosdeasignaturas;

 public:
  const std::vector<Profesor>& profesores;  // source copies, never changed
  const std::vector<Asignatura>& asignaturas;
  std::vector<std::int32_t> grilla;  // -1 free, else a position in the subject file
  std::vector<std::int32_t> grupos;  // group codes, ascending, each once
  std::int32_t cantidadgrupos = 0;
  std::int32_t turno;
  std::int32_t cantidadprofesores;
  std::int32_t cantidadasignaturas;
  std::int32_t nivel = 0;
  std::int32_t cantidadceldas = 0;
  std::vector<std::int32_t> orden;  // period order of Llenartodos
  std::mutex cerrojo;  // held by the claiming worker while it tests `detener` and writes

  Estadodecorrida& corrida;
  std::optional<std::string> carpeta;  // none: the data folder
  Contadores contadores;
  std::int32_t mejorpuntaje = 0;  // score of `mejor`, 0 while none

  // Writes `grilla` to the shift's timetable file; throws Error
  // "Fallo al abrir el archivo de Tarvelos" or "Error al escribir el archivo de tarvelos"
  // (with the file and the cause). A file in place whose folder's sync
  // failed is written: the run state's `sinasegurar` says so.
  void Guardarordenacion();

  bool Detenido() const { return corrida.detener.load(); }

  // The look-aheads' memory budget (engine/memoria.h); call before the search.
  // Tests give a small one so that the memory empties itself often.
  void Limitarmemoria(std::size_t numeros, std::size_t palabras, std::size_t respuestas);

  // Threads besides the engine's own that try a level's starts ahead, each on
  // a copy of the engine (engine/equipo.cpp); the engine commits their
  // results in start order, so the search takes exactly its course alone.
  // 0: the engine tries every start itself. Set before the search.
  std::int32_t ayudantes = Ayudantespordefecto();
  // How many an engine takes unless told: from the cores the process may run
  // on (Nucleosdelproceso), half of them each, at most four, none below two.
  static std::int32_t Ayudantespordefecto();
  static std::int32_t Ayudantespara(std::int32_t nucleos);

  // The two engines of a run, built from the same records, share what their
  // first fills find (engine/primeras.h); engines built from different
  // records share nothing. An engine that already shares brings its notes to
  // the other. Call before the search.
  static void Compartirprimeras(Motor& a, Motor& b);
  const Primerasfallidas* Primeras() const { return primeras.get(); }

 private:
  friend bool Buscarordenaciones(Motor& motor, std::int32_t modo);

  // A helper's copy of its engine (engine/equipo.cpp): the same shift,
  // records (shared) and run, the timetable going to the data folder.
  struct Copiadeayudante {};
  Motor(Copiadeayudante, const Motor& dueno);

  // The search itself (levels, starts, the best, the claim and the write).
  bool Buscar(std::int32_t modo);
  // Start i of the current level, (g, d, p), on a clean working state (the
  // caller resets afterwards).
  Arranque Probararranque(std::int32_t g, std::int32_t d, std::int32_t p, std::size_t i);
  std::shared_ptr<Primerasfallidas> primeras;  // shared with the other engine, if any
  struct Equipo;
  std::unique_ptr<Equipo> equipo;  // the helpers, while a search has them
  struct Limites {
    std::size_t numeros, palabras, respuestas;
  };
  std::optional<Limites> limites;  // the memory budget given, for the helpers' copies

  // Preparation, once per engine: groups, the lists by group and teacher,
  // day and period lists, period order.
  void Preparar();
  void Reiniciarbusqueda();
  std::int32_t Indicegrupo(std::int32_t codigo) const;

  // Filling.
  bool Llenardesde(std::int32_t dia, std::int32_t hora, std::int32_t codigogrupo);
  bool Llenartodos();
  bool Pasodecelda(std::int32_t g, std::int32_t indice, std::int32_t d, std::int32_t p,
                   const Listadecandidatas& lista);
  bool Cierrecompleto() const;
  void Confirmarcolocacion(std::int32_t s, std::int32_t g, std::int32_t d, std::int32_t p,
                           const Listadecandidatas& lista);
  void Podardisponibilidad(std::int32_t s, std::int32_t d);
  void Quitarcelda(std::int32_t s, std::int32_t k);

  // Marks and choice.
  std::int32_t Marcarcandidata(std::int32_t s, std::int32_t d, std::int32_t p, std::int32_t indice,
                               const Listadecandidatas& lista);
  void Propagarocupacion(std::int32_t s, std::int32_t k, const Listadecandidatas& lista);
  std::int32_t Elegirasignatura(std::int32_t indice, std::int32_t d, std::int32_t p,
                                const Listadecandidatas& lista);

  // Fit checks on a subject's fixed data and a state.
  bool Respetacontiguidad(std::int32_t s, std::int32_t d, std::int32_t p) const;
  // Whether every "Imperativa" subject's classes of each day form one block.
  bool Bloquesenteros() const;
  static bool Diassuficientes(const Fijosdeasignatura& f, const Estadodeasignatura& t,
                              Celdas reservadas);
  bool Entraahora(std::int32_t s, Celdas libres) const;

  // Look-aheads.
  bool Grupoviable(std::int32_t s, std::int32_t d, std::int32_t p, const Listadecandidatas& lista);
  bool Probargrupoviable(std::int32_t s, std::int32_t celda, const Listadecandidatas& lista);
  bool Profesorviable(std::int32_t s, std::int32_t d, std::int32_t p);
  bool Probarprofesor(std::int32_t s, std::int32_t celda, const std::vector<std::int32_t>& delprofesor);
  bool Grupocompleto(std::int32_t clase, std::int32_t profesor, std::int32_t celda);
  bool Probargrupo(std::int32_t clase, std::int32_t profesor, std::int32_t celda);

  // The look-aheads' memory: numbers for the states their answers depend on
  // (a group code's subjects, a teacher's, the candidate list being filled),
  // kept while the stamps say nothing changed, and answers by number,
  // subject or teacher, and slot. Numerador::kNinguno: no number, compute.
  std::uint32_t Numerodeclase(std::int32_t clase);
  std::uint32_t Numerodedocente(std::int32_t docente);
  std::uint32_t Numerodelista(const Listadecandidatas& lista);
  std::uint32_t Numerodesujeto(std::int32_t i);
  std::uint32_t Numerodesujetos(std::uint64_t cabeza, const std::vector<std::int32_t>& sujetos);
  std::uint32_t Numerar(const std::uint64_t* p, std::uint32_t n);
  enum Pregunta : std::uint64_t { kGrupoviable = 1, kProfesor = 2, kGruposinperdida = 3, kGrupo = 4 };
  static Respuestas::Clave Clave(Pregunta q, std::uint32_t numero, std::int32_t x, std::int32_t celda) {
    return {(std::uint64_t(q) << 56) | numero, (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(celda)};
  }
  // The remembered answer to question q about the state numbered `numero`,
  // subject or teacher x and slot; else `calcular()`, kept for next time.
  template <typename Calculo>
  bool Responder(Pregunta q, std::uint32_t numero, std::int32_t x, std::int32_t celda,
                 Calculo calcular) {
    if (numero == Numerador::kNinguno) return calcular();
    const std::uint32_t cuando = epoca;
    const Respuestas::Clave clave = Clave(q, numero, x, celda);
    const int recordada = respuestas.Buscar(clave);
    if (recordada >= 0) return recordada == 1;
    const bool viable = calcular();
    Anotar(clave, cuando, viable);
    return viable;
  }
  // Keeps an answer whose key was numbered while `epoca` was `epocadelaclave`.
  void Anotar(const Respuestas::Clave& c, std::uint32_t epocadelaclave, bool viable);
  void Olvidar();
  // A subject's state changed: what was remembered of it, its group and its
  // teacher no longer holds.
  void Cambio(std::int32_t s) {
    sellos[std::size_t(fijos[s].clase)] = sellosdocente[std::size_t(fijos[s].docente)] = ++reloj;
    numerosdesujeto[s] = Numerador::kNinguno;
  }
  // Lists sorted by hours per available cell, kept while no member changes.
  struct Ordenguardado {
    std::uint64_t sello = 0;
    std::vector<std::int32_t> lista;
  };
  const std::vector<std::int32_t>& Ordendeclase(std::int32_t clase);
  const std::vector<std::int32_t>& Ordendedocente(std::int32_t docente);
  const std::vector<std::int32_t>& Ordenconhoras(Ordenguardado& o, std::uint64_t sello,
                                                 const std::vector<std::int32_t>& sujetos);
  const std::vector<std::int32_t>& Ordendelista(const Listadecandidatas& lista);
  // The list sorted by hours per available cell, as the look-aheads visit it.
  void Ordenarporrazon(std::vector<std::int32_t>& lista) const;
  // Greedy placement of a scratch state's remaining hours.
  bool Colocacionvoraz(const Fijosdeasignatura& f, Estadodeasignatura& t, std::int32_t celdapropia,
                       bool descontarreservadas, Celdas& reservadas) const;

  // Score and rebuild.
  std::int32_t Calcularpuntaje() const;
  void Reconstruirmejor(const Puntodepartida& r);

  std::vector<Fijosdeasignatura> fijos;
  std::vector<Estadodeasignatura> inicial;  // the records as stored, counted afresh
  std::vector<Estadodeasignatura> trabajo;  // working state, back to `inicial` at every reset
  std::vector<std::int32_t> marcas;         // mark of each subject for the slot being filled
  // The candidate list of the group a fill is walking (the fills never nest),
  // with room for the largest group from the start.
  Listadecandidatas candidatas;
  // Every group code of the records (-1 aside), and the subjects of each, ascending.
  std::vector<std::int32_t> codigos;
  std::vector<std::vector<std::int32_t>> porclase;
  // Of each teacher, the subjects that have a group, ascending.
  std::vector<std::vector<std::int32_t>> pordocente;
  // By group index: its position in `codigos`, its days and each day's periods.
  std::vector<std::int32_t> clasedegrupo;
  std::vector<std::vector<std::int32_t>> diasdegrupo;
  std::vector<std::vector<std::int32_t>> horasdegrupo;  // index * 6 + day
  // Stamps of each group code's and each teacher's subjects: a new value
  // from `reloj` at every change and reset.
  std::vector<std::uint64_t> sellos, sellosdocente;
  std::uint64_t reloj = 0;
  // Of each group code and each teacher, the subjects with hours left, and
  // the candidate list of the group being filled (`generacion` counts the
  // lists the fills have made), all in the look-aheads' order.
  std::vector<Ordenguardado> ordenesdeclase, ordenesdedocente;
  Ordenguardado ordendelista;
  std::uint64_t generacion = 0, generaciondelorden = 0;

  // Budget of the memory, emptied whole when full: at most about 14 MiB an
  // engine (numbers: 2 MiB of slots and 8 of words; answers: 4 MiB of slots).
  static constexpr std::size_t kNumeros = std::size_t(1) << 16;
  static constexpr std::size_t kPalabras = std::size_t(1) << 20;
  static constexpr std::size_t kRespuestas = std::size_t(1) << 17;
  Numerador numerador{kNumeros, kPalabras};
  Respuestas respuestas{kRespuestas};
  std::uint32_t epoca = 1;  // a new value whenever the memory is emptied
  struct Numeroguardado {
    std::uint64_t sello = 0;
    std::uint32_t epoca = 0;
    std::uint32_t numero = 0;
  };
  std::vector<Numeroguardado> numerosdeclase, numerosdedocente;
  std::vector<std::uint32_t> numerosdesujeto;  // kNinguno: changed since numbered
  // In front of the memory, the last answers of each group's tests while
  // its stamp holds: no numbering, and all in the processor's cache.
  struct Ultimasdegrupo {
    static constexpr int kEntradas = 4;
    std::uint64_t sello = 0;
    std::int8_t sinperdida = -1;  // -1 not known yet
    std::uint8_t usadas = 0, siguiente = 0;
    struct Entrada {
      std::int32_t profesor, celda;
      bool viable;
    } entradas[kEntradas];
  };
  std::vector<Ultimasdegrupo> ultimas;
  Numeroguardado numerodelista;
  std::uint64_t generaciondelnumero = 0;
  std::vector<std::uint64_t> palabras;
};

// The whole search of one worker: true only when this engine wrote the
// shift's timetable file. Sets `terminado` and notifies on every way out,
// also when an error leaves it.
bool Buscarordenaciones(Motor& motor, std::int32_t modo);

}  // namespace tarvelo
