#pragma once
// The rules behind the progress form of a generation run, in plain functions
// that tests call without a window.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/registros.h"

namespace tarvelo {

// Texts of the run.
inline constexpr std::u16string_view kTituloimposible = u"Tarvelo imposible";
inline constexpr std::u16string_view kTarveloimposible =
    u"No es posible obtener un tarvelo con esta distribución de datos.\n\nPuede intentar "
    u"modificar la disponibilidad horaria de alguna asignatura.";
// When no timetable was found and nothing proved that none exists (the
// complete search reached its time limit, or could not search): one may
// exist, and the notice must not say otherwise.
inline constexpr std::u16string_view kTitulonoencontrado = u"Tarvelo no encontrado";
inline constexpr std::u16string_view kTarvelonoencontrado =
    u"No se encontró un tarvelo en el tiempo disponible, aunque puede que exista.\n\nPuede "
    u"generar de nuevo para buscar durante más tiempo, o revisar la disponibilidad horaria de "
    u"las asignaturas.";
// The same after a search of the longest limit: generating again would
// search no longer, so the notice does not offer it.
inline constexpr std::u16string_view kTarvelonoencontradoalmaximo =
    u"No se encontró un tarvelo en el tiempo disponible, aunque puede que exista.\n\nPuede "
    u"revisar la disponibilidad horaria de las asignaturas.";
// The status line once both engines have ended without a timetable and the
// complete search goes on.
inline constexpr std::u16string_view kBusquedacompleta = u"Búsqueda completa en curso...";
inline constexpr std::u16string_view kSuspender = u"¿Desea suspender el proceso?";
inline constexpr std::u16string_view kTituloordenar = u"Ordenar";
inline constexpr std::u16string_view kNadaqueordenar = u"No hay datos que ordenar en este turno";
inline constexpr std::u16string_view kAperturaprofesoresorden = u"Fallo al abrir el archivo de profesores";
inline constexpr std::u16string_view kAperturaasignaturasorden = u"Fallo al abrir el archivo de asignaturas";
// A record file the run could not open, or read whole: the sentence of its
// kind (kApertura...orden, kLectura... of store/tablasderegistros.h), the
// file and why: for an open, what the path is when it is no regular file,
// else the system's text (Motivodearchivo); for a read, the system's text,
// or, for a code of 0, that the file ended early (Causadelectura).
std::u16string Textodeaperturaorden(std::u16string_view texto, const std::string& ruta, int codigo);
std::u16string Textodelecturaorden(std::u16string_view texto, const std::string& ruta, int codigo);

// The indicator's character for the engine's progress: the period of its walk,
// 1 to 9, drawn as the little symbols of the old OEM screen font
// (☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○); anything else (0 before the first report) draws nothing.
std::u16string Indicadordeprogreso(std::int32_t progreso);

// One step of the progress bar: past its maximum it starts again from its
// minimum.
int Pasodebarra(int posicion, int minimo, int maximo, int paso = 1);

// How a run ends for the user: the viewer on the timetable written; the
// notice that none can exist, only after a proof of it (the complete
// search's); the notice that none was found in the time given; or nothing,
// when the user stopped the run.
enum class Cierredecorrida { consulta, imposible, noencontrado, nada };
Cierredecorrida Cierrede(bool escrito, bool probado, bool detenidoporelusuario);

// The complete search's time limit in a run: the usual one, doubled for each
// run just before it that ended without an answer on the same subjects, up
// to eight times: generating again searches longer, as the notice says.
std::chrono::seconds Limitedebusqueda(std::int32_t sinrespuestaantes);

// The text of "Tarvelo no encontrado" after a run whose complete search was
// given `limite`: below the longest limit it offers to search longer, at it
// (or past it) only to look at the subjects.
std::u16string_view Textonoencontrado(std::chrono::seconds limite);

// Whether a shift's subjects give the engine anything to place: at least one
// live subject of a group. Records come from set files, so a subject table of
// free slots only is as empty as one without records; the teachers are not
// looked at (a subject whose teacher has no record is still placed).
bool Haydatosqueordenar(std::span<const Asignatura> asignaturas);

}  // namespace tarvelo
