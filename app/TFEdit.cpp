// The main form's life: construction and start-up, the create event, the
// splitter, "Salir", closing and destruction.
#include "app/TFEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "app/conjunto.h"
#include "app/diseno.h"
#include "durable/intercambio.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/dialogos.h"
#include "platform/edicion.h"
#include "platform/grupo.h"
#include "platform/listadesplegable.h"
#include "sets/archivodeconjunto.h"
#include "sets/comandos.h"
#include "sets/mensajes.h"
#include "sets/nota.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "store/version.h"

TFEdit::TFEdit(QWidget* Owner) : plataforma::Ventanaprincipal(Owner) {
  Crearcontroles();
  directorio = tarvelo::Directoriodelfabricante();
  conjunto = std::make_unique<Ventanadeedicion>(*this);
  OnClose = [this](plataforma::Accion& accion) { FormClose(this, accion); };
}

TFEdit::TFEdit(const std::vector<std::u16string>& lineadeordenes, QWidget* Owner)
    : TFEdit(Owner) {
  Arrancar(lineadeordenes);
}

TFEdit::~TFEdit() {
  // Streams left open by a form that never closed (a failed start, a test).
  tarvelo::Cerrararchivo(archivoprofesores);
  tarvelo::Cerrararchivo(archivoasignaturas);
}

void TFEdit::Arrancar(const std::vector<std::u16string>& lineadeordenes) {
  PageControl1->setCurrentIndex(0);
  SetCaption(QString::fromStdU16String(tarvelo::Titulodeprograma()));
  Ponerhint(BitBtn4, QStringLiteral("Inicia la ordenación\ndel turno seleccionado"));
  Verificardirectoriodedatos();
  // Only one instance runs: what a run killed in the middle of something
  // left in the data folder is ended before anything there is read.
  const tarvelo::Restosdelinicio restos = tarvelo::Recogerrestosaliniciar(directorio);
  tarvelo::Mostrarrestos(Conjunto(), restos.restos);
  if (restos.restos.error) {
    // Neither set is whole in the data folder: the start stops there, as
    // after a record that cannot be read, and the next one tries again.
    textodefallodelectura = tarvelo::Textodeintercambiosinterminar(restos.restos, directorio);
    cierreporfallodelectura = true;
  }
  Avisarcambiopendiente(restos.cambio);
  // A record that cannot be read, or a change that could be neither finished
  // nor undone, has been reported and has closed the form.
  const auto interrumpir = [this] {
    // The start stops; its reason has been shown, and the working files stay.
    if (cierreporfallodelectura)
      throw tarvelo::Error{textodefallodelectura, tarvelo::Error::Forma::mostrada};
  };
  interrumpir();
  // The working set a run that never closed left belongs to the set its
  // note names: the window names that set, as if it had been opened, so
  // that closing offers to save into it.
  Tomarnotadeconjunto();
  // Records in the data folder were left by a run that never closed: they
  // are unsaved work, and closing must ask.
  if (!Tomarregistrosdetrabajo()) interrumpir();
  if (std::optional<std::u16string> archivo = tarvelo::Conjuntodelalinea(lineadeordenes)) {
    // Such records would be replaced by the named set: the user is offered
    // to keep them as "Abrir" does. No answer, or a save that did not
    // happen, keeps them and leaves the named set unopened.
    if (tarvelo::Conservarcambios(Conjunto())) Abrirconjunto(*archivo);
  }
  interrumpir();
  try {
    Abrirturno();
  } catch (const tarvelo::Noesarchivoderegistros&) {
    // A record file of the start's shift that no start could ever read (a
    // folder, a named pipe, a file larger than any shift's) blocks that
    // shift only, as it blocks any other shift: stopping here would stop
    // every later start the same way. Nothing of the shift stays open, so
    // nothing is written into it; the tree's load below names the file and
    // why, and a later switch back to the shift tells it again.
    Cerrararchivos();
  }
  interrumpir();
  Cargarindiceoreconstruir();
  ComboBox1->setCurrentIndex(1);
}

void TFEdit::Tomarnotadeconjunto() {
  int error = 0;
  const std::optional<std::u16string> archivo = tarvelo::Leernota(directorio, error);
  // Untitled, the set is saved only where the user then chooses.
  if (error)
    plataforma::Mensaje(this, tarvelo::Textodenotasinleer(directorio, error), u"Tarvelo",
                        plataforma::Botones::aceptar, plataforma::Icono::aviso);
  if (!archivo) return;
  archivoconjunto = tarvelo::Convertiracadena(*archivo);
  SetCaption(QString::fromStdU16String(tarvelo::Titulodeconjunto(*archivo)));
}

bool TFEdit::Tomarregistrosdetrabajo() {
  const tarvelo::Registrosdetrabajo trabajo = tarvelo::Hayregistrosdetrabajo(directorio);
  if (trabajo.hay) guardado = false;
  if (!trabajo.error) return true;
  // Taken for saved, the work would be cleared at closing without a word.
  bool profesores = false;
  for (std::int32_t t = 1; t <= 3; ++t)
    profesores = profesores || trabajo.ruta == directorio + tarvelo::Archivosdelturno(t).profesores;
  textodefallodelectura = tarvelo::Mensajedelectura(
      profesores ? tarvelo::kLecturaprofesores : tarvelo::kLecturaasignaturas, trabajo.ruta, trabajo.error);
  plataforma::Servicio().Mostrarmensaje(textodefallodelectura);
  cierreporfallodelectura = true;
  return false;
}

void TFEdit::FormCreate(QObject*) {
  if (indicecargado) return;
  Cargarindiceoreconstruir();
  indicecargado = true;
  TreeView1->SetSelected(TreeView1->Item(0));
}

void TFEdit::Splitter1Moved(QObject*) {
  // The top bar stays divided like the area below it. Panel4 takes the
  // pages' width now; the bar's layout keeps it filling the rest afterwards.
  Panel2->setFixedWidth(Panel1->width());
  Panel4->resize(PageControl1->width(), Panel4->height());
}

void TFEdit::Salir1Click(QObject*) { Close(); }

void TFEdit::FormClose(QObject*, plataforma::Accion& Action) {
  // Files a failed restore left aside come back first: the question below
  // then offers to save them, and the clear never deletes them unasked. A
  // window that stopped over what it could neither end nor undo (a swap, a
  // change of the records, a start that failed) touches nothing more: it
  // said the next start would end it, and the disk that just failed may
  // fail the same way again.
  if (!cierreporfallodelectura) tarvelo::Recogerrestos(Conjunto());
  // After a failed read the working files stay for the next start, which
  // offers to save them: nothing is asked and nothing is lost now.
  if (!guardado && !cierreporfallodelectura) {
    std::u16string nombre = archivoconjunto.empty()
                                ? u"<Sin título>"
                                : tarvelo::Nombresinextension(tarvelo::Convertiracadenaancha(archivoconjunto));
    switch (plataforma::Mensaje(this, u"¿Desea guardar los cambios hechos a " + nombre + u"?",
                                u"Tarvelo", plataforma::Botones::sinocancelar,
                                plataforma::Icono::pregunta, 0)) {
      case plataforma::Respuesta::si:
        tarvelo::Guardarconjunto(Conjunto());
        if (!guardado) {
          Action = plataforma::Accion::ninguna;
          return;
        }
        break;
      case plataforma::Respuesta::no:
        break;
      default:
        // Cancel, or a box closed without an answer: nothing is dropped.
        Action = plataforma::Accion::ninguna;
        return;
    }
  }
  Cerrararchivos();
  if (!cierreporfallodelectura) tarvelo::Eliminaarchivos(Conjunto());
}

void TFEdit::Liberarprofesores() { tarvelo::Liberartabla(profesores); }

void TFEdit::Liberarasignaturas() { tarvelo::Liberartabla(asignaturas); }

void TFEdit::Cerrararchivos() {
  Liberarprofesores();
  Liberarasignaturas();
  tarvelo::Cerrararchivo(archivoprofesores);
  tarvelo::Cerrararchivo(archivoasignaturas);
}

QCheckBox* TFEdit::CheckBox(int n) const {
  return n >= 1 && n <= tarvelo::kCeldas ? casillas[std::size_t(n - 1)] : nullptr;
}

plataforma::Botonrapido* TFEdit::SpeedButton(int n) const {
  return n >= 4 && n <= 18 ? botonesdegrilla[std::size_t(n - 4)] : nullptr;
}

tarvelo::Ventanadeconjunto& TFEdit::Conjunto() { return *conjunto; }

plataforma::Carpetasdedialogos& TFEdit::Carpetasdedialogos() {
  return static_cast<Ventanadeedicion&>(*conjunto);
}
