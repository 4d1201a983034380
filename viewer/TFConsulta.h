#pragma once
// The timetable viewer: a modal form that shows the generated week of one
// teacher or one group of a shift on a grid of 6 days by 9 periods. It holds
// its own read-only copy of the shift's records, groups and timetable
// (tarvelo::Tablasdeconsulta), which its print and export commands read too.
// Its handlers are thin: the reading, the lists, the cell texts and the
// drawing decisions are the plain functions of viewercore/.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogos.h"
#include "platform/formulario.h"
#include "store/errores.h"
#include "viewercore/celdas.h"
#include "viewercore/lectores.h"
#include "viewercore/tablas.h"

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QMenuBar;
class QRadioButton;
class QRect;
class QResizeEvent;
class QStatusBar;
class QTabWidget;

namespace plataforma {
class Grilla;
class Lienzo;
}  // namespace plataforma

namespace tarvelo {

// Thrown by the viewer's constructor when the data folder is missing, after
// its message has been shown: the viewer is not built.
struct Consultasincarpeta : Error {
  Consultasincarpeta() : Error{u"No es posible acceder al directorio de trabajo.", Forma::mostrada} {}
};

}  // namespace tarvelo

class TFConsulta : public plataforma::Formulario {
 public:
  // Builds the viewer over its owner; the owner's caption, when the owner is
  // a window, becomes the viewer's and the start of every shift's caption.
  // No shift is loaded yet. Throws tarvelo::Consultasincarpeta when the data
  // folder is missing, after saying so.
  explicit TFConsulta(QWidget* Owner);
  ~TFConsulta() override;

  // Controls (the designer's names). GroupBox1 and DrawGrid1 lie over both
  // pages: each page holds only its list.
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Archivo1 = nullptr;
  QMenu* Exportar1 = nullptr;  // "Guardar tarvelo de..."
  QAction* Esteprofesor1 = nullptr;
  QAction* Profesores2 = nullptr;
  QAction* Estegrupo1 = nullptr;
  QAction* Cursos2 = nullptr;
  QMenu* Imprimir1 = nullptr;
  QAction* Profesores1 = nullptr;
  QAction* Cursos1 = nullptr;
  QAction* Fichaenblanco1 = nullptr;
  QAction* N2 = nullptr;
  QAction* Cerrar1 = nullptr;
  QMenu* Ayuda1 = nullptr;
  QAction* Contenido1 = nullptr;  // F1
  QAction* Acercade1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;    // "Profesores", page 0
  QWidget* TabSheet2 = nullptr;    // "Grupos", page 1
  QComboBox* ComboBox1 = nullptr;  // teacher list
  QComboBox* ComboBox2 = nullptr;  // group list
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // "Mañana", Tag 1
  QRadioButton* RadioButton2 = nullptr;  // "Tarde", Tag 2
  QRadioButton* RadioButton3 = nullptr;  // "Noche", Tag 3
  plataforma::Grilla* DrawGrid1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  // The HTML export's save dialog, as the export asks the dialog service.
  plataforma::Dialogodearchivo SaveDialog1;
  // The print dialog of the three print commands (its range is kept).
  plataforma::Dialogodeimpresion PrintDialog1;

  // Closing: "Cerrar" asks the form to close as the close box does; the
  // close handler releases everything the viewer holds.
  void FormClose(QObject* Sender, plataforma::Accion& Action);
  void Cerrar1Click(QObject* Sender);
  void Liberardatos();

  // Shift selection and lists.
  void RadioButton1Click(QObject* Sender);
  void ComboBox1Change(QObject* Sender);
  void ComboBox2Change(QObject* Sender);
  void PageControl1Change(QObject* Sender);
  // The radio button of a shift (1, 2, anything else the night's).
  QRadioButton* Botondeturno(std::int32_t turno) const;
  // Checks a shift's button as the openers do, loading the shift here so
  // that a failure of the load reaches the caller instead of the boundary.
  void Marcarturno(std::int32_t turno);

  // The entries of the teacher list, in its order.
  std::vector<std::u16string> Entradasdeprofesores() const;

  // Cell texts of the page in front.
  void Llenarceldas();
  void Limpiarceldas();

  // The grid.
  void DrawGrid1DrawCell(QObject* Sender, int ACol, int ARow, const QRect& Rect, plataforma::Lienzo& Canvas);
  void DrawGrid1SelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
  void FormResize(QObject* Sender);

  // Help and About.
  void Contenido1Click(QObject* Sender);
  void Acercade1Click(QObject* Sender);

  // Printing (menu "Imprimir"), on the printer in use (plataforma::Printer):
  // the sheets of all teachers or groups of the shift, or of the one chosen,
  // and the blank sheet. Each first asks for a default printer, telling the
  // user when there is none, and sets up PrintDialog1; the dialog follows.
  bool Hayimpresorapordefecto();
  void Profesores1Click(QObject* Sender);
  void Cursos1Click(QObject* Sender);
  void Fichaenblanco1Click(QObject* Sender);

  // "Guardar tarvelo de..." (viewer/tfconsulta_paginas.cpp): the timetable of
  // the teacher or the group chosen, or of all of them, saved as one HTML page
  // and opened with the desktop's program. The blocks go into cuerpohtml.
  void WebPageProfesor(QObject* Sender);
  void WebPageProfesores(QObject* Sender);
  void WebPageGrupo(QObject* Sender);
  void WebPageGrupos(QObject* Sender);
  // The file a page goes to, asked in SaveDialog1 with a proposed name (see
  // tarvelo::Nombrepropuesto), the dialog starting where `carpetas` says;
  // nothing when the user cancels.
  std::optional<std::string> Elegirarchivodepagina(std::u16string_view propuesto);
  // Writes cuerpohtml as a page of that title to the file and opens it. A file
  // that cannot be written is told in a notice, and nothing is opened; a page
  // that the desktop cannot open is told with the file's path.
  void Escribirpaginahtml(const std::string& ruta, std::u16string_view titulo);

  // The shift's readers, the steps of a load in the order tarvelo::Leerenorden
  // runs them; each tells whether the load goes on (a step that ends it has
  // emptied the tables). They are the steps of tarvelo::Lectordeturno on
  // `tablas`, for the shift in `turno`.
  bool Abrirarchivodeprofesores();
  bool Leerprofesores();
  bool Abrirarchivodeasignaturas();
  bool Leerasignaturas();
  bool Abrirarchivodeordenacion();
  bool Leerordenacion();
  void Liberarprofesores();
  void Liberarasignaturas();
  std::int32_t Reunirgrupos();

  // What the viewer holds of its shift: every load replaces all of it, and a
  // load that fails leaves it empty.
  tarvelo::Tablasdeconsulta tablas;
  // The same, read-only, under the names print and export use.
  const std::vector<tarvelo::Profesor>& profesores() const { return tablas.profesores.registros; }
  const std::vector<tarvelo::Asignatura>& asignaturas() const { return tablas.asignaturas.registros; }
  // The group codes in ascending order: a code's position is its group index.
  const std::vector<std::int32_t>& grupos() const { return tablas.grupos; }
  std::int32_t cantidadprofesores() const { return std::int32_t(tablas.profesores.registros.size()); }
  std::int32_t cantidadasignaturas() const { return std::int32_t(tablas.asignaturas.registros.size()); }
  std::int32_t cantidadgrupos() const { return std::int32_t(tablas.grupos.size()); }
  // The timetable: cantidadgrupos() * 54 cells by group index * 54 + slot,
  // or empty (absent) while none is held. A cell holds what the file held:
  // read it through tarvelo::Posicionencelda or tarvelo::Asignaturaencelda.
  std::span<const std::int32_t> ordenacion() const;
  std::string directorio;     // the data folder (UTF-8, ends in "/"), taken at creation
  tarvelo::Celdas celdas;     // the texts of the page in front
  std::u16string titulo;      // the caption kept from the owner
  std::u16string seleccion;   // the text of the grid cell selected last
  std::u16string cuerpohtml;  // the HTML export's page body
  std::int32_t turno = 0;     // the shift shown, 1 to 3 (0 before one is chosen)
  // Where the pages' save dialog starts, and what it leaves for the program's
  // next file dialog (the opener's); nullptr: the dialog's own choice.
  plataforma::Carpetasdedialogos* carpetas = nullptr;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Crearcontroles();
  void Crearmenu();
  void Enlazarmanejadores();
  void Enlazarimpresion();
  // A default printer, then the print dialog confirmed: the command goes on.
  bool Confirmarimpresion();
  // Whether the list holds anything to print; an empty one is told (the
  // notice's title and text) and nothing is printed.
  bool Hayqueimprimir(const QComboBox* lista, std::u16string_view titulo, std::u16string_view texto);
  void Enlazarpaginas();
  // Places the controls for the form's size: the page control fills the
  // client area above the status bar, the grid follows the right edge.
  void Colocarcontroles();
  int Altodemenu() const;
  // The reader of the load in progress, made on first use for `turno`.
  tarvelo::Lectordeturno& Lectura();

  std::unique_ptr<tarvelo::Lectordeturno> lectura;
};
