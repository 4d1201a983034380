#pragma once
// The main form. Its members all live in app/, in files named for what they
// hold; the rules they apply are plain functions of store/ and sets/.
#include <QString>
#include <QtCore/qnamespace.h>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogos.h"
#include "entry/almacen.h"
#include "platform/formulario.h"
#include "store/diario.h"
#include "store/indice.h"
#include "store/reconstruccion.h"
#include "store/registros.h"
#include "store/tablasderegistros.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRect;
class QSplitter;
class QStatusBar;
class QTabWidget;

namespace plataforma {
class Arbol;
class Barradeestado;
class Lienzo;
class Listadesplegable;
class Nodo;
class Botonderadio;
class Botonrapido;
class Edicion;
class Grupo;
class Listadeimagenes;
}  // namespace plataforma

namespace tarvelo {
class Ventanadeconjunto;
}

class TFEdit : public plataforma::Ventanaprincipal {
 public:
  // The form as designed, with its fields at their first values and nothing
  // read from the data folder: what the data-store members are tested on.
  explicit TFEdit(QWidget* Owner = nullptr);
  // The program's main form: the design, then the start-up in order (data
  // folder, the set named on the command line, shift 1's records, the
  // index). lineadeordenes is the whole command line, the program's name
  // first. A record file that cannot be read ends the start with
  // an error of the form "mostrada" once the user has been told.
  explicit TFEdit(const std::vector<std::u16string>& lineadeordenes, QWidget* Owner = nullptr);
  ~TFEdit() override;

  // Controls (the designer's names). Menu.
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Archivo1 = nullptr;
  QAction *N1 = nullptr, *Nuevo1 = nullptr, *Abrir1 = nullptr, *Guardar1 = nullptr,
          *Guardarcomo1 = nullptr, *Imprimir1 = nullptr, *N3 = nullptr, *Salir1 = nullptr;
  QMenu* Cortar1 = nullptr;
  QAction *Nuevoprofesor1 = nullptr, *Nuevaasignatura1 = nullptr, *N2 = nullptr,
          *Borrar1 = nullptr;
  QMenu* Ver2 = nullptr;
  QAction* Resumendedatosingresados1 = nullptr;
  QMenu* Ver1 = nullptr;
  QAction *Tarvelos1 = nullptr, *Generar1 = nullptr;
  QMenu* Ayuda1 = nullptr;
  QAction *Contenido1 = nullptr, *Acercade1 = nullptr;
  plataforma::Listadeimagenes* ImageList1 = nullptr;
  // Top bar: tool buttons and the shift radio buttons (Tag 1 to 3).
  QGroupBox* GroupBox1 = nullptr;
  QFrame* Panel2 = nullptr;
  plataforma::Botonrapido *SpeedButton3 = nullptr, *SpeedButton1 = nullptr,
                          *SpeedButton2 = nullptr;
  plataforma::Grupo* Panel4 = nullptr;
  plataforma::Botonderadio *RadioButton1 = nullptr, *RadioButton2 = nullptr,
                           *RadioButton3 = nullptr;
  // The tree, the splitter and the pages.
  QSplitter* Splitter1 = nullptr;
  QFrame* Panel1 = nullptr;
  plataforma::Arbol* TreeView1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
  // "Profesores".
  QLabel *Label15 = nullptr, *Label16 = nullptr;
  plataforma::Edicion *Edit6 = nullptr, *Edit7 = nullptr;
  QPushButton *Button1 = nullptr, *BitBtn3 = nullptr;
  // "Asignaturas". The grid's boxes CheckBox1 to CheckBox54 and header
  // buttons SpeedButton4 to SpeedButton18 are held below.
  QLabel *Label25 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
         *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
  plataforma::Edicion *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
                      *Edit5 = nullptr;
  plataforma::Listadesplegable* ComboBox1 = nullptr;  // contiguity, drawn by the form
  QPushButton* Button2 = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton *BtnAplicar = nullptr, *BitBtn2 = nullptr;
  // "Tarvelos".
  QPushButton *BitBtn5 = nullptr, *BitBtn4 = nullptr;
  QLabel *StaticText2 = nullptr, *StaticText1 = nullptr;
  plataforma::Barradeestado* StatusBar1 = nullptr;
  // The set files' dialogs, shown through the dialog service.
  plataforma::Dialogodearchivo OpenDialog1;
  plataforma::Dialogodearchivo SaveDialog1;

  // The availability grid, held once it is built: box n (1 to 54) is
  // casillas[n - 1], header button n (4 to 18) botonesdegrilla[n - 4].
  std::array<QCheckBox*, tarvelo::kCeldas> casillas{};
  std::array<plataforma::Botonrapido*, 15> botonesdegrilla{};
  // Box n and header button n by their numbers; nullptr for any other number.
  QCheckBox* CheckBox(int n) const;
  plataforma::Botonrapido* SpeedButton(int n) const;

  // Handlers of this window's life.
  void FormCreate(QObject* Sender);
  void Splitter1Moved(QObject* Sender);
  void Salir1Click(QObject* Sender);
  // The form's close handler, run by Close and by the window's close box.
  void FormClose(QObject* Sender, plataforma::Accion& Action);
  // Help menu.
  void Contenido1Click(QObject* Sender);
  void Acercade1Click(QObject* Sender);
  // "Archivo": "Nuevo", "Abrir...", "Guardar", "Guardar como..." (the set
  // commands of sets/comandos.h over Conjunto()).
  void Nuevo1Click(QObject* Sender);
  void Abrir1Click(QObject* Sender);
  void Guardar1Click(QObject* Sender);
  void Guardarcomo1Click(QObject* Sender);
  // Makes a set file the current set; every failure is shown here.
  void Abrirconjunto(const std::u16string& archivo);
  // "Consultar" (menu and button): the viewer on the current shift, modal.
  void Tarvelos1Click(QObject* Sender);
  void BitBtn5Click(QObject* Sender);
  void Abrirconsulta();
  // "Resumen de datos" (app/tfedit_resumen.cpp): the current shift's weekly
  // hours written to "resumen.txt" in the data folder and opened.
  void Resumendedatosingresados1Click(QObject* Sender);
  // Generation (app/tfedit_generar.cpp): the button and the menu item start a
  // run of the current shift; the menu item first marks the set as changed
  // and shows the page "Tarvelos".
  void BitBtn4Click(QObject* Sender);
  void Generar1Click(QObject* Sender);
  void Ordenarturno();

  // Shifts (app/tfedit_turnos.cpp). The radio buttons' handler makes the
  // button's shift current, reopens its record files and selects the shift's
  // node, whichever way the button was turned on; a switch that fails
  // returns to the shift before it. Seleccionarturno turns a shift's button on
  // (0 to 2) for the tree, keeping the node the user picked there. (A
  // change of the records deletes the timetable it voids itself:
  // store/diario.h.)
  void RadioButton1Click(QObject* Sender);
  void Seleccionarturno(std::int32_t indice);

  // The tree (app/tfedit_arbol.cpp): a selected node shown in the pages, the
  // delete command's entry points, a new teacher's node.
  void TreeView1Change(QObject* Sender, plataforma::Nodo* Node);
  void Borrar1Click(QObject* Sender);
  void TreeView1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void Borrarelemento();
  void Agregarnodoprofesor(const QString& apellido, const QString& nombre, std::int32_t numero);

  // Data entry (app/tfedit_guardar.cpp): "Aplicar" of the teacher and the
  // subject pages and their stores. A store shows what went wrong and gives
  // true only for a new record confirmed in the file. What the tree's lines
  // will be once the record is shown goes into the same change (none: the
  // index file is not written); for a subject it is worked out once the
  // store knows where the record goes.
  using Lineasdeasignatura = std::function<std::optional<std::vector<tarvelo::Lineadeindice>>(
      const tarvelo::Resultadodealta& alta)>;
  void Button1Click(QObject* Sender);
  void BtnAplicarClick(QObject* Sender);
  bool Guardarprofesor(const std::optional<std::vector<tarvelo::Lineadeindice>>& lineas = std::nullopt);
  bool Guardarasignatura(tarvelo::Asignatura& registro, const Lineasdeasignatura& lineas = {});

  // Entry pages (app/tfedit_paneles.cpp): 0 empties both pages and forgets
  // the teacher, any other value the subject fields only; both end with the
  // grid disabled. New teacher and new subject.
  void Limpiarpaneles(std::int32_t modo);
  void Deshabilitarcasillas();
  void Desactivarcasillas();
  void Nuevoprofesor1Click(QObject* Sender);
  void Nuevaasignatura1Click(QObject* Sender);

  // The subject page (app/tfedit_asignatura.cpp): the grid's ticks from a
  // record, the teacher's line, the fields' change and key events, the day
  // and period buttons.
  void Marcarcasillas(const tarvelo::Asignatura& registro);
  void TabSheet2Show(QObject* Sender);
  void Edit1Change(QObject* Sender);
  void Edit1KeyPress(QObject* Sender, char16_t& Key);
  void Edit3KeyPress(QObject* Sender, char16_t& Key);
  void SpeedButton4Click(QObject* Sender);
  void Alternarcasillas(char16_t modo, std::int32_t valor);

  // Availability (app/tfedit_disponibilidad.cpp): "Ingresar horas
  // disponibles" opens the grid on the slots the page's subject can take;
  // the mask marks the others in bloqueadas for a group code and the current
  // teacher; the stored subject of the current teacher that the page names,
  // -1 for none.
  void Button2Click(QObject* Sender);
  void Marcarhorasbloqueadas(std::int32_t indice, std::int32_t grupo);
  std::int32_t Buscarasignaturaeditada();

  // The contiguity list (app/tfedit_contiguidad.cpp).
  void ComboBox1DrawItem(QObject* Control, int Index, const QRect& Rect, plataforma::Lienzo& Canvas);
  void ComboBox1DropDown(QObject* Sender);
  void ComboBox1CloseUp(QObject* Sender);

  // Data folder.
  void Verificardirectoriodedatos();
  // Group code.
  std::int32_t Codigodegrupo(std::int32_t indice);
  // The subject on the page checked and filled into registro (blank on
  // entry) when "Aplicar" is pressed (app/tfedit_validacion.cpp): false
  // after the first refusal, which the user has been told of.
  bool Validarasignatura(tarvelo::Asignatura& registro);
  // Shift record files.
  void Abrirarchivodeprofesores();
  void Abrirarchivodeasignaturas();
  void Leerprofesores();
  void Leerasignaturas();
  void Liberarprofesores();
  void Liberarasignaturas();
  // The current shift's two record files opened (made when missing) and read;
  // a read that fails has closed the form, and nothing more is opened.
  void Abrirturno();
  // Both tables freed and both record files closed, each only when held.
  void Cerrararchivos();
  // Index file.
  void Guardarindice();
  void Cargarindice();
  // Cargarindice, then the tree checked against every shift's records: an
  // index file that cannot be read, is missing beside stored records or is
  // not exactly the lines the live records give is reported and the tree
  // rebuilt from the record files (and written back) instead.
  // Then each shift's timetable judged against its records: one that does
  // not fit is deleted and told, and the set counts as unsaved.
  void Cargarindiceoreconstruir();

  // The window as the saved-set commands see it (app/conjunto.cpp).
  tarvelo::Ventanadeconjunto& Conjunto();
  // Where the program's file dialogs start (app/conjunto.cpp): the set
  // dialogs, and the pages' of the viewers it opens.
  plataforma::Carpetasdedialogos& Carpetasdedialogos();

  // True after a close caused by a record file that could not be read: the
  // working files are then the only copy of the data and must be kept.
  bool Conservararchivosdetrabajo() const { return cierreporfallodelectura; }

 private:
  // The set commands' view of the window, and the tests' seam into the
  // form's state (tests/app/datos.h).
  friend class Ventanadeedicion;
  friend class Pruebadeformulario;

  // The form's state. Each table is one value: entry i is the record at
  // position i of its file, free slots included.
  tarvelo::Tabladeprofesores profesores;
  tarvelo::Tabladeasignaturas asignaturas;
  std::int32_t profesoractual = 0;
  std::int32_t asignaturaactual = 0;
  bool indicecargado = false;
  std::int32_t turno = 1;
  // The shift's record files, open for update: descriptors, -1 when closed.
  int archivoprofesores = -1;
  int archivoasignaturas = -1;
  std::string directorio;                   // UTF-8, ends in "/"
  QString rotuloprofesor;
  std::array<std::uint8_t, tarvelo::kCeldas> bloqueadas{};
  std::string archivoconjunto;              // UTF-8 path of the saved set; empty: untitled
  // The form "indice.dat" was last read in (the 8-bit code page before any).
  tarvelo::Codificacion codificaciondeindice = tarvelo::Codificacion::ansi;
  bool guardado = true;
  bool cierreporfallodelectura = false;
  // The tree node the pages show (its absolute index), -1 for none yet.
  int nodomostrado = -1;

  // Steps of construction.
  void Crearcontroles();
  void Crearmenu();
  void Crearbarrasuperior(QWidget* padre);
  void Crearpaginadeprofesores();
  void Crearpaginadeasignaturas();
  void Crearpaginadetarvelos();
  void Enlazarmanejadores();
  void Enlazargeneracion();
  void Enlazarentrada();
  // A shift switch that failed: the shift before it back, its files open and
  // its node selected as before, without the handlers running again.
  void Volveralturno(std::int32_t anterior);
  plataforma::Botonderadio* Botondelturno(std::int32_t t) const;
  // The switch itself; `delarbol` when the tree asked for it.
  void Cambiarturno(plataforma::Botonderadio* boton, bool delarbol);
  void Arrancar(const std::vector<std::u16string>& lineadeordenes);
  // A record file could not be read whole, even at a second try: say so
  // with its path and the cause, close that file, close the form.
  void Fallodelectura(int& archivo, std::u16string_view texto, const std::string& ruta, int error);
  // The set file the data folder's note names, when a start finds one: the
  // working set is that set's, the title names it. A note that cannot be
  // read is told, and the set shown untitled.
  void Tomarnotadeconjunto();
  // Whether a run that never closed left records: they are unsaved work.
  // Not known (a record file that could not be measured): told, and the
  // start stops keeping every file. True when the start may go on.
  bool Tomarregistrosdetrabajo();

  // Data entry's steps.
  void Enlazaralmacen();
  // A change of the current shift's records made whole (store/diario.h),
  // with the tree's lines afterwards (none: the index file stays as it is).
  // Done: the set is changed, and a timetable it voided that could not be
  // deleted is told. Its result stays in ultimocambio.
  bool Cambiarregistros(tarvelo::Cambioderegistros cambio,
                        const std::optional<std::vector<tarvelo::Lineadeindice>>& lineas);
  // What stopped the last change of the records (ultimocambio), for its
  // notice: the file and the system's text, or the text alone when no file
  // is known. A change that failed before it started (a record file that
  // could not be read first) names that file: Fallodelcambio sets both.
  std::u16string Archivoycausadelcambio() const;
  // The same after the sentence of a failed store: a read's when the call
  // that failed read a file, a write's otherwise.
  std::u16string Errordediscodelcambio() const;
  void Fallodelcambio(int error, bool profesores);
  // The shift's teacher or subject file as this form holds it open, with
  // its name, for the writes of a change.
  tarvelo::Archivoabierto Abierto(bool profesores) const;
  // Once the tree shows the change: an index file the change could not
  // write is told with the change stored.
  void Terminarcambio();
  void Avisarindicenoguardado(int error);
  // What the start tells of a change of the records that a killed run left
  // part-way: nothing when it was finished, else what became of it.
  void Avisarcambiopendiente(const tarvelo::Resultadodependiente& pendiente);
  void Avisarordenacionnoborrada(const std::string& ruta, int error);
  // The loads' two checks against the records read once for both: the tree
  // (rebuilt when it does not match), then each shift's timetable (deleted
  // when it does not fit, with one notice).
  void Cargararbol(const tarvelo::Registrosdelacarpeta& registros);
  void Descartarordenacionesajenas(const tarvelo::Registrosdelacarpeta& registros);
  // The journal of a change that ended could not be removed; `quitado`: it
  // was, but the removal is not known to be on the disk.
  void Avisardiarionoborrado(int error, bool quitado);
  // A change stopped part-way (neither made nor undone): say so and close
  // the form, keeping the working files for the next start.
  void Detenerporcambioamedias();
  // Shows why the work must stop (a swap of the working set neither done
  // nor undone) and closes the form, keeping the working files.
  void Detener(const std::u16string& texto);
  // Closes the form keeping the working files, once the reason (kept for
  // the start's log) has been shown: no question, nothing cleared.
  void Cerrarsinborrar(const std::u16string& motivo);
  // The tree into "indice.dat", UTF-8, replacing the file whole, after a
  // change of the records (cambiado) or, without one, to write the tree
  // again. A file that cannot be saved after a change is told with the
  // change stored; the tree goes on showing the records.
  void Escribirindice(bool cambiado = true);
  // The current shift's top node: the first whose text begins with its digit.
  plataforma::Nodo* Nododelturno() const;
  // The shift (1 to 3) a node lies in, by its top node's place.
  std::int32_t Turnodenodo(plataforma::Nodo* nodo) const;
  // The teacher node the selection stands in (itself or a subject's parent)
  // when it names the current teacher of the current shift; nullptr else.
  plataforma::Nodo* Nododeprofesoractual() const;
  // The node of a stored subject that takes a new text when the subject is
  // changed in place under a name or division the old text no longer names
  // (other capitals, a division of the same group written otherwise);
  // nullptr when none does.
  plataforma::Nodo* Nodoarenombrar(const tarvelo::Asignatura& antes, const QString& texto) const;
  void Borrarprofesor(plataforma::Nodo* nodo);
  void Borrarasignaturadenodo(plataforma::Nodo* nodo);
  void Borrarturno(plataforma::Nodo* nodo);
  // A deletion's change, with the tree's lines once the node (or, for a
  // shift, what is under it) is gone; false when it did not happen.
  bool Borrarcambio(const tarvelo::Cambioderegistros& cambio, plataforma::Nodo* nodo, bool sololoshijos);
  // A deletion whose change is done: the node gone, the tables reread, an
  // index file the change could not write told.
  void Quitarnodoborrado(plataforma::Nodo* nodo);
  // Removes the subject nodes under a teacher node that name no live record
  // of his: after blanking stopped half way the tree shows what is stored.

  std::u16string textodefallodelectura;  // what the failed read told the user
  tarvelo::Resultadodetransaccion ultimocambio;  // the last change of the records
  std::unique_ptr<tarvelo::Ventanadeconjunto> conjunto;
};

