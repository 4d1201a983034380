// The tree of shifts, teachers and subjects: the selected node shown in the
// entry pages, the delete command's entry points, and a new teacher's node.
// The deletion itself is in app/tfedit_borrar.cpp.
#include <QLabel>
#include <QTabWidget>

#include "app/TFEdit.h"
#include "app/nodos.h"
#include "platform/arbol.h"
#include "platform/dialogos.h"
#include "platform/edicion.h"
#include "platform/listadesplegable.h"
#include "store/indice.h"
#include "store/texto.h"

namespace {

// The length is passed because a view need not end in a null; the QString holds its own copy.
QString Q(std::u16string_view texto) { return QString::fromUtf16(texto.data(), qsizetype(texto.size())); }

}  // namespace

// The node's level picks the case: 0 for a shift, 1 for a teacher, 2 for a subject. The records
// are found again from the node's text, so that text must keep the form the parsing functions
// expect. The shift is changed before any search, since the searches read profesores and
// asignaturas as they then stand.
void TFEdit::TreeView1Change(QObject*, plataforma::Nodo* Node) {
  if (!Node) return;
  const auto turnode = [this](plataforma::Nodo* n) { return TreeView1->indexOfTopLevelItem(n); };
  const auto error = [this](const char16_t* texto, const char16_t* titulo) {
    plataforma::Mensaje(this, texto, titulo, plataforma::Botones::aceptar, plataforma::Icono::error);
  };
  const int nivel = Node->Level();
  if (nivel == 0) {
    Limpiarpaneles(0);
    const int i = turnode(Node);
    // turno counts from 1 and the tree from 0: the first shift has i = 0 and matches turno 1.
    // Seleccionarturno takes the index from 0.
    if (i + 1 != turno) Seleccionarturno(i);
  } else if (nivel == 1) {
    const int i = turnode(Node->Parent());
    if (i + 1 != turno) Seleccionarturno(i);
    const tarvelo::Nombredenodo n = tarvelo::Partirprofesor(Node->Text().toStdU16String());
    Edit6->SetText(Q(n.apellido));
    Edit7->SetText(Q(n.nombre));
    Limpiarpaneles(1);
    PageControl1->setCurrentWidget(TabSheet1);
    // Cleared before the search, so a failed one leaves no teacher current instead of the previous
    // one.
    profesoractual = -1;
    // The record the node shows, as every other use of the node finds it.
    const std::int32_t k = tarvelo::Buscarprofesordenodo(profesores, Node->Text().toStdU16String());
    if (k >= 0) {
      const tarvelo::Profesor& p = profesores.registros[std::size_t(k)];
      // This holds the record's own number, not its position k in the table.
      profesoractual = p.numero;
      rotuloprofesor = Q(tarvelo::Etiquetadeprofesor(p));
    } else {
      error(u"Error al determinar el profesor actual.", u"Profesor");
    }
  } else if (nivel == 2) {
    plataforma::Nodo* docente = Node->Parent();
    const int i = turnode(docente->Parent());
    if (i + 1 != turno) Seleccionarturno(i);
    const tarvelo::Nombredenodo n = tarvelo::Partirprofesor(docente->Text().toStdU16String());
    Edit6->SetText(Q(n.apellido));
    Edit7->SetText(Q(n.nombre));
    rotuloprofesor = QStringLiteral("Profesor: ") + Q(n.apellido) + QStringLiteral(", ") + Q(n.nombre);
    Label25->setText(rotuloprofesor);
    PageControl1->setCurrentWidget(TabSheet2);
    profesoractual = -1;
    const std::int32_t k = tarvelo::Buscarprofesordenodo(profesores, docente->Text().toStdU16String());
    if (k < 0) {
      error(u"Error al determinar el profesor actual.", u"Profesor");
    } else {
      profesoractual = profesores.registros[std::size_t(k)].numero;
      asignaturaactual = -1;
      const std::optional<tarvelo::Asignaturadenodo> a =
          tarvelo::Partirasignatura(Node->Text().toStdU16String());
      // Text that cannot be split gives -1 like a missing record, so both reach the same error,
      // and `a` is read below only when it has a value.
      const std::int32_t j = a ? tarvelo::Buscarasignatura(asignaturas, profesoractual, *a) : -1;
      if (j < 0) {
        error(u"Error al determinar la materia actual.", u"Asignatura");
      } else {
        const tarvelo::Asignatura& registro = asignaturas.registros[std::size_t(j)];
        // Unlike profesoractual, this is the position in asignaturas.registros.
        asignaturaactual = j;
        Deshabilitarcasillas();
        // The name, anio and division come from the node's text; the hours, daily maximum,
        // contiguity and ticks come from the stored record.
        Edit1->SetText(Q(a->nombre));
        Edit2->SetText(Q(a->anio));
        Edit3->SetText(Q(a->division));
        Edit4->SetText(QString::number(registro.horassemanales));
        Edit5->SetText(QString::number(registro.maximodiario));
        ComboBox1->setCurrentIndex(registro.contiguidad);
        Marcarcasillas(registro);
      }
    }
  }
  // Reached after the error notices too, so a node whose record was not found is still recorded as
  // the one shown.
  nodomostrado = Node->AbsoluteIndex();
}

void TFEdit::Borrar1Click(QObject*) { Borrarelemento(); }

void TFEdit::TreeView1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
  if (Key == Qt::Key_Delete) Borrarelemento();
}

// Does nothing when the current shift has no node. The text joins surname and name with a comma
// and a space, and TreeView1Change later finds the teacher from that text.
void TFEdit::Agregarnodoprofesor(const QString& apellido, const QString& nombre, std::int32_t) {
  plataforma::Nodo* turnonodo = Nododelturno();
  if (!turnonodo) return;
  // The tree keeps every level in its Spanish order as nodes go in.
  plataforma::Nodo* nodo = TreeView1->AddChild(turnonodo, apellido + QStringLiteral(", ") + nombre);
  nodo->SetImageIndex(tarvelo::Imagendenivel(1));
  // The same picture for both states, so the node does not change its image when selected.
  nodo->SetSelectedIndex(tarvelo::Imagendenivel(1));
  TreeView1->setFocus();
  // The shift is opened before its new child is selected and scrolled to, so the child is in view.
  turnonodo->setExpanded(true);
  TreeView1->SetSelected(nodo);
  TreeView1->scrollToItem(nodo);
}
