#pragma once
// The exact engine, kept as the reference that the program's engine is
// compared with: every routine in its plain form, slot lists, whole-record
// copies and all. Same records and mode, same best start, file and counters.
//
// The timetable engine: one object per worker thread, built from one shift's
// teacher and subject records. It places every subject's weekly hours into
// the week of 6 days by 9 periods, group by group, scores the timetables it
// finds and writes the best one to the shift's timetable file.
//
// Groups are named by their code everywhere in the engine; a group's index
// (its position in `grupos`) only addresses cells: index * 54 + day * 9 + period.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/estadodecorrida.h"
#include "engine/resultado.h"
#include "referencia/razon.h"
#include "store/ordenacion.h"
#include "store/registros.h"

namespace tarvelo::referencia {

using Grupoydia = std::pair<std::int32_t, std::int32_t>;
struct Hashgrupoydia {
  std::size_t operator()(const Grupoydia& k) const noexcept {
    return std::hash<std::int64_t>()((std::int64_t(k.first) << 3) ^ k.second);
  }
};

// Candidate subjects of one group: positions in `asignaturastrabajo`, ascending.
using Listadecandidatas = std::vector<std::int32_t>;

class Motor {
 public:
  // Which complete timetables the search may keep: only those in which every
  // "Imperativa" subject's classes of a day form one unbroken block (the
  // program's rule), or every one, as the search is written (Motorliteral).
  enum class Bloques { enteros, partidos };

  // Copies the records. Throws Error "Nada que ordenar." when
  // either table is empty. The timetable goes to the data folder.
  Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
        const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida,
        Bloques bloques = Bloques::enteros);
  // The same, writing the timetable into `carpeta` (ending in "/").
  Motor(std::int32_t turno, const std::vector<Profesor>& profesores,
        const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida,
        std::string carpeta, Bloques bloques = Bloques::enteros);
  Motor(const Motor&) = delete;
  Motor& operator=(const Motor&) = delete;

  // Progress (period of the current start + 1) and status text: written by the
  // mode-0 engine under `corrida.mutexprogreso`, read by the watcher under it.
  std::int32_t progreso = 0;
  std::u16string estado;
  Puntodepartida mejor;
  std::vector<Profesor> profesores;    // source copies, never changed
  std::vector<Asignatura> asignaturas;
  std::vector<Profesor> profesorestrabajo;  // working copies, restored at every reset
  std::vector<Asignatura> asignaturastrabajo;
  std::vector<std::int32_t> grilla;  // -1 free, else a position in the subject file
  std::vector<std::int32_t> grupos;  // group codes, ascending, each once
  std::int32_t cantidadgrupos = 0;
  std::int32_t turno;
  std::int32_t cantidadprofesores;
  std::int32_t cantidadasignaturas;
  std::int32_t nivel = 0;
  std::int32_t cantidadceldas = 0;
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> diasporgrupo;
  std::unordered_map<Grupoydia, std::vector<std::int32_t>, Hashgrupoydia> horasporgrupoydia;
  std::vector<std::int32_t> orden;
  std::mutex cerrojo;  // held by the claiming worker while it tests `detener` and writes

  Estadodecorrida& corrida;
  const Bloques bloques;
  std::optional<std::string> carpeta;  // none: the data folder
  Contadores contadores;
  std::int32_t mejorpuntaje = 0;  // score of `mejor`, 0 while none

  // Preparation.
  std::int32_t Contargrupos();
  void Reiniciarbusqueda();
  void Armardiasporgrupo();
  void Armarhorasporgrupoydia();
  // The day list of a group and the period list of a group's day; empty when none.
  const std::vector<std::int32_t>& Diasdegrupo(std::int32_t codigo) const;
  const std::vector<std::int32_t>& Horasdegrupoydia(std::int32_t codigo, std::int32_t dia) const;
  // Index of a group code in `grupos`, -1 when it is not there.
  std::int32_t Indicegrupo(std::int32_t codigo) const;

  // Filling.
  bool Llenardesde(std::int32_t dia, std::int32_t hora, std::int32_t codigogrupo);
  bool Llenartodos();
  void Confirmarcolocacion(std::int32_t s, std::int32_t g, std::int32_t d, std::int32_t p,
                           Listadecandidatas& lista);
  void Podardisponibilidad(std::int32_t s, std::int32_t d);

  // Marks and choice.
  std::int32_t Marcarcandidata(std::int32_t s, std::int32_t d, std::int32_t p, std::int32_t g,
                               Listadecandidatas& lista);
  bool Horaimprescindible(std::int32_t s, std::int32_t d, std::int32_t p);
  void Propagarocupacion(std::int32_t s, std::int32_t d, std::int32_t p, Listadecandidatas& lista);
  std::int32_t Elegirasignatura(std::int32_t d, std::int32_t p, Listadecandidatas& lista);

  // Fit checks that read the engine.
  bool Respetacontiguidad(const Asignatura& a, std::int32_t d, std::int32_t p) const;
  bool Diassuficientes(const Asignatura& a, const Mascara& ocupadas) const;
  // Whether, in the grid, every "Imperativa" subject's classes of each day
  // form one unbroken block.
  bool Bloquesenteros() const;

  // Look-aheads.
  bool Grupoviable(std::int32_t s, std::int32_t g, std::int32_t d, std::int32_t p,
                   Listadecandidatas lista);
  bool Profesorviable(std::int32_t s, std::int32_t d, std::int32_t p);

  // Score and rebuild.
  std::int32_t Calcularpuntaje() const;
  void Reconstruirmejor(const Puntodepartida& r);

  // Writes `grilla` to the shift's timetable file; throws Error
  // "Fallo al abrir el archivo de Tarvelos" or "Error al escribir el archivo de tarvelos"
  // (with the file and the cause). A file in place whose folder's sync
  // failed is written: the run state's `sinasegurar` says so.
  void Guardarordenacion();

  bool Detenido() const { return corrida.detener.load(); }

 private:
  // One slot of a fill: mark, choose, commit or free. False: the fill fails.
  bool Pasodecelda(std::int32_t g, std::int32_t d, std::int32_t p, Listadecandidatas& lista);
  // No subject with a group is left with fewer available cells than hours.
  bool Cierrecompleto() const;
};

// The search as it is written, without the block rule: it keeps a complete
// timetable even when an "Imperativa" subject's classes of a day are split.
// The tests and the bench run it to show what the rule changes.
class Motorliteral : public Motor {
 public:
  Motorliteral(std::int32_t turno, const std::vector<Profesor>& profesores,
               const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida)
      : Motor(turno, profesores, asignaturas, corrida, Bloques::partidos) {}
  Motorliteral(std::int32_t turno, const std::vector<Profesor>& profesores,
               const std::vector<Asignatura>& asignaturas, Estadodecorrida& corrida,
               std::string carpeta)
      : Motor(turno, profesores, asignaturas, corrida, std::move(carpeta), Bloques::partidos) {}
};

// The whole search of one worker: true only when this engine wrote the
// shift's timetable file. Sets `terminado` and notifies on every way out,
// also when an error leaves it.
bool Buscarordenaciones(Motor& motor, std::int32_t modo);

}  // namespace tarvelo::referencia
