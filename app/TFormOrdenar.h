#pragma once
// The window of a generation run. The main window makes one for its current
// shift, has it read the shift's records into tables of its own, and shows it
// modally; on its start timer's first tick the form runs two engines and the
// complete search on threads of their own, shows the first engine's progress
// (then, if both engines end without a timetable, that the complete search
// goes on), offers "Detener", and at the end opens the viewer on the new
// timetable, or says that none can be built (only once that is proved) or
// that none was found in the time given. It never writes the record files.
#include <QPixmap>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "completa/completa.h"
#include "engine/estadodecorrida.h"
#include "platform/formulario.h"
#include "store/registros.h"
#include "store/tablasderegistros.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace plataforma {
class Carpetasdedialogos;
}
namespace tarvelo {
class Motor;
}

class TFormOrdenar : public plataforma::Formulario {
 public:
  // The form as designed; with a window as owner it takes the owner's caption.
  explicit TFormOrdenar(QWidget* Owner);
  ~TFormOrdenar() override;

  // The run state shared with the engines, one for the whole process.
  static tarvelo::Estadodecorrida& Corrida();

  // Controls (the designer's names).
  QFrame* Panel1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Detener"
  QTimer* Timer1 = nullptr;        // one tick starts the run
  QLabel* Label1 = nullptr;        // status line
  QLabel* Label2 = nullptr;        // one-character indicator

  // The shift's files, read-only (descriptors, -1 when closed); the teacher
  // file stays open until the form goes, the subject file is closed once read.
  int archivoprofesores = -1;
  int archivoasignaturas = -1;
  // Entry i: record i of the file, free slots kept.
  tarvelo::Tabladeprofesores profesores;
  tarvelo::Tabladeasignaturas asignaturas;
  std::int32_t turno = 0;
  // The run wrote the shift's timetable file.
  bool escrito = false;

  // The readers: true when the table holds every whole record of the file
  // (possibly none); false once the user has been told of the failure. A
  // missing file is not created.
  bool Leerprofesores();
  bool Leerasignaturas();

  // The run (on the user-interface thread).
  void Timer1Timer(QObject* Sender);
  void Procesar();
  // The wait's condition, called with the run's mutex held: shows engine 1's
  // progress, lets the window answer, and tells whether an engine has ended.
  bool Mostrarprogreso(tarvelo::Motor& motor);
  void BitBtn1Click(QObject* Sender);
  void Abrirconsulta();

  // What the run reaches outside the form; tests put stand-ins here.
  // One engine's search; true when that engine wrote the timetable file.
  std::function<bool(tarvelo::Motor& motor, std::int32_t modo)> Buscar;
  // Starts a task on a thread of its own.
  std::function<std::future<bool>(std::function<bool()> tarea)> Lanzar;
  // The complete search's time limit in a run, from how many runs just
  // before it ended without an answer on the same shift and subjects
  // (tarvelo::Limitedebusqueda); the notice at the end depends on it.
  std::function<std::chrono::seconds(std::int32_t sinrespuestaantes)> Limitedelacompleta;
  // The complete search's whole life (on its own thread).
  std::function<tarvelo::completa::Final(tarvelo::completa::Busquedacompleta& busqueda)> Completar;
  // The viewer on the run's shift, owned by this form.
  std::function<void(QWidget* propietario, std::int32_t turno)> Consultar;
  // Where the viewer's file dialogs start: the main window's (nullptr: the
  // dialogs' own choice).
  plataforma::Carpetasdedialogos* carpetas = nullptr;

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  struct Carrera;
  // Engine 1's status text and indicator.
  void Mostrarestado(const tarvelo::Motor& motor);
  // The wait after the first engine has ended: the window answers until
  // every engine task that was started has ended too (`etapacompleta`: and
  // the complete search, which is all that still runs).
  void Esperarfin(Carrera& carrera, bool etapacompleta = false);
  // An error ends the run: every participant is told to stop, then waited for.
  void Detenerysperar(Carrera& carrera);
  bool Tarea(Carrera& carrera, int indice);
  bool Tareacompleta(Carrera& carrera);
  // Starts the complete search beside the engines; without it (it could not
  // be built or started) the engines' run goes on as it is.
  void Lanzarcompleta(Carrera& carrera);
  // Once no engine wrote: the complete search's timetable, if it writes one.
  bool Etapacompleta(Carrera& carrera);
  // A timetable written whose folder's sync failed is the shift's from now
  // on, but a power cut might take it back: told before the viewer shows it.
  void Avisarsinasegurar();
  template <class Registro>
  bool Leerarchivo(int& archivo, const char* nombre, tarvelo::Tabladeregistros<Registro>& tabla,
                   std::u16string_view fallodeapertura, std::u16string_view fallodelectura);

  // What lies under the form, drawn as its background: the form's own
  // colour is see-through, so only the panel, the texts and the button show.
  QPixmap fondo;
};
