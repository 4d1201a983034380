// Deleting what the selected node of the tree stands for: a teacher with his
// subjects, a subject, or a whole shift. The node confirmed is the node
// deleted, the records are blanked (a teacher's only once his subjects are),
// and the nodes go only after the writes were confirmed; a failure leaves the
// tree showing what the files hold, and says so.
#include <QString>
#include <vector>

#include "app/TFEdit.h"
#include "app/nodos.h"
#include "entry/almacen.h"
#include "platform/arbol.h"
#include "platform/dialogos.h"
#include "store/escritura.h"
#include "store/registros.h"

namespace {

using plataforma::Botones;
using plataforma::Icono;

// A node's texts from its top node down: what it names.
std::vector<QString> Rutadenodo(plataforma::Nodo* nodo) {
  std::vector<QString> ruta;
  for (; nodo; nodo = nodo->Parent()) ruta.insert(ruta.begin(), nodo->Text());
  return ruta;
}

}  // namespace

std::int32_t TFEdit::Turnodenodo(plataforma::Nodo* nodo) const {
  while (nodo && nodo->Parent()) nodo = nodo->Parent();
  return nodo ? TreeView1->indexOfTopLevelItem(nodo) + 1 : 0;
}

void TFEdit::Borrarelemento() {
  plataforma::Nodo* nodo = TreeView1->Selected();
  if (!nodo) {
    plataforma::Mensaje(nullptr, u"Seleccione el ítem que desea borrar", u"Borrar", Botones::aceptar,
                        Icono::informacion);
    return;
  }
  const int nivel = nodo->Level();
  // The node asked about, by its place and texts: the question runs a message
  // loop, in which the tree may change.
  const int indice = nodo->AbsoluteIndex();
  const std::vector<QString> ruta = Rutadenodo(nodo);
  const auto preguntar = [this](std::u16string_view texto, std::u16string_view titulo) {
    return plataforma::Mensaje(this, std::u16string(texto), std::u16string(titulo), Botones::sino,
                               Icono::pregunta, 1) == plataforma::Respuesta::si;
  };
  if (nivel == 1 ? !preguntar(u"¿Desea eliminar al profesor seleccionado, junto con todas sus "
                              u"asignaturas?\n\nPara eliminarlo pulse \"Sí\"",
                              u"Borrar")
      : nivel == 2 ? !preguntar(u"Esta operación eliminará la ASIGNATURA seleccionada.\n\n¿Desea continuar?",
                                u"Borrar asignatura")
                   : !preguntar(u"Esta operación eliminará los datos de todos los profesores del turno "
                                u"seleccionado.\n\n¿Desea continuar?",
                                u"Eliminar los profesores del Turno"))
    return;
  // What is deleted is the node the user confirmed, wherever the selection
  // has gone since. A pending change of the selection runs first, so that the
  // form's shift is the node's; a switch that failed leaves the form on
  // another shift, whose records the node does not name.
  TreeView1->Vaciarcambio();
  nodo = TreeView1->Item(indice);
  if (!nodo || Rutadenodo(nodo) != ruta || Turnodenodo(nodo) != turno) {
    plataforma::Mensaje(this,
                        u"El elemento seleccionado no pertenece al turno actual.\nVuelva a "
                        u"seleccionarlo en el árbol e inténtelo de nuevo.",
                        u"Borrar", Botones::aceptar, Icono::aviso);
    return;
  }
  if (nivel == 1) Borrarprofesor(nodo);
  else if (nivel == 2) Borrarasignaturadenodo(nodo);
  else Borrarturno(nodo);
}

bool TFEdit::Borrarasignatura(std::int32_t indice) {
  if (archivoasignaturas < 0 || indice < 0 || indice >= asignaturas.cantidad ||
      std::size_t(indice) >= asignaturas.registros.size())
    return false;
  if (tarvelo::Blanquearasignatura(archivoasignaturas, indice, *acceso) != 0) return false;
  asignaturas.registros[std::size_t(indice)] = tarvelo::Asignatura();
  return true;
}

void TFEdit::Quitarasignaturassinregistro(plataforma::Nodo* docente, std::int32_t profesor) {
  for (int i = docente->Count() - 1; i >= 0; --i) {
    plataforma::Nodo* hijo = docente->Item(i);
    const std::optional<tarvelo::Asignaturadenodo> a =
        tarvelo::Partirasignatura(hijo->Text().toStdU16String());
    if (!a || tarvelo::Buscarasignatura(asignaturas, profesor, *a) < 0) TreeView1->Delete(hijo);
  }
}

void TFEdit::Borrarprofesor(plataforma::Nodo* nodo) {
  const std::int32_t j = tarvelo::Buscarprofesordenodo(profesores, nodo->Text().toStdU16String());
  if (j < 0) {
    plataforma::Mensaje(this,
                        u"El profesor que desea eliminar, no se encuentra en el archivo de datos, o ha "
                        u"ocurrido un error durante su lectura. Se recomienda que salga de la "
                        u"aplicación, y que vuelva a intentarlo, asegurándose que tenga los permisos "
                        u"de usuario correspondientes.",
                        u"No encontrado", Botones::aceptar, Icono::aviso);
    return;
  }
  const tarvelo::Profesor profesor = profesores.registros[std::size_t(j)];
  const std::int32_t t = profesor.numero;
  // His subjects first, each confirmed blank: a teacher number is freed only
  // when no subject is left to pass to the next teacher who takes it.
  bool cambiado = false;
  const auto detenerse = [&](std::u16string texto, std::u16string_view titulo) {
    plataforma::Mensaje(this, texto, std::u16string(titulo), Botones::aceptar, Icono::error);
    Leerprofesores();
    Leerasignaturas();
    if (!cambiado) return;
    Quitarasignaturassinregistro(nodo, t);
    Escribirindice();
  };
  for (std::int32_t i : tarvelo::Asignaturasdelprofesor(asignaturas.registros, t)) {
    if (!Borrarasignatura(i)) {
      detenerse(u"Ha ocurrido un error que impide eliminar la asignatura " +
                    tarvelo::Textodecampo(asignaturas.registros[std::size_t(i)].nombre),
                u"Eliminar asignatura");
      return;
    }
    // Marked at the first record, so that a stop half way leaves the set
    // changed and the timetable discarded; once, so that a timetable file
    // that cannot be deleted is told once.
    if (!cambiado) Registrocambiado(true);
    cambiado = true;
  }
  Leerasignaturas();
  const std::vector<std::int32_t> quedan = tarvelo::Asignaturasdelprofesor(asignaturas.registros, t);
  if (!quedan.empty()) {
    detenerse(u"Ha ocurrido un error que impide eliminar la asignatura " +
                  tarvelo::Textodecampo(asignaturas.registros[std::size_t(quedan[0])].nombre),
              u"Eliminar asignatura");
    return;
  }
  if (tarvelo::Blanquearprofesor(archivoprofesores, j, *acceso) != 0) {
    detenerse(u"Ha ocurrido un error que impide eliminar al profesor " + tarvelo::Etiquetadeprofesor(profesor),
              u"Borrar");
    return;
  }
  if (!cambiado) Registrocambiado(true);
  Quitarnodoborrado(nodo);
}

void TFEdit::Quitarnodoborrado(plataforma::Nodo* nodo) {
  TreeView1->Delete(nodo);
  TreeView1->setFocus();
  Leerprofesores();
  Leerasignaturas();
  Escribirindice();
}

void TFEdit::Borrarasignaturadenodo(plataforma::Nodo* nodo) {
  const std::int32_t j = tarvelo::Buscarprofesordenodo(profesores, nodo->Parent()->Text().toStdU16String());
  const std::optional<tarvelo::Asignaturadenodo> a = tarvelo::Partirasignatura(nodo->Text().toStdU16String());
  const std::int32_t s =
      j >= 0 && a ? tarvelo::Buscarasignatura(asignaturas, profesores.registros[std::size_t(j)].numero, *a) : -1;
  // A node that names no record is only taken out of the tree.
  if (s >= 0 && !Borrarasignatura(s)) {
    plataforma::Mensaje(this,
                        u"Ha ocurrido un error que impide eliminar las asignaturas correspondientes a "
                        u"este profesor.\nSi este error se repitiera, deberá eliminar al profesor y "
                        u"cargar todas sus asignaturas nuevamente.",
                        u"Eliminar asignatura", Botones::aceptar, Icono::error);
    Leerprofesores();
    Leerasignaturas();
    return;
  }
  Registrocambiado(true);
  Quitarnodoborrado(nodo);
}

void TFEdit::Borrarturno(plataforma::Nodo* nodo) {
  // A file the form let go of (after a failed switch) is the shift's own again.
  if (archivoasignaturas < 0) Abrirarchivodeasignaturas();
  if (archivoprofesores < 0) Abrirarchivodeprofesores();
  const auto fallo = [this] {
    plataforma::Mensaje(this, u"Ha ocurrido un error que impide eliminar los datos de este turno.",
                        u"Eliminar los profesores del Turno", Botones::aceptar, Icono::error);
    Leerprofesores();
    Leerasignaturas();
  };
  // The subjects first, confirmed empty; then the teachers.
  if (tarvelo::Vaciarconfirmado(*acceso, archivoasignaturas) != 0) {
    fallo();
    return;
  }
  Registrocambiado(true);
  if (tarvelo::Vaciarconfirmado(*acceso, archivoprofesores) != 0) {
    fallo();
    for (int i = 0; i < nodo->Count(); ++i)
      while (nodo->Item(i)->Count() > 0) TreeView1->Delete(nodo->Item(i)->Item(0));
    Escribirindice();
    return;
  }
  while (nodo->Count() > 0) TreeView1->Delete(nodo->Item(0));
  TreeView1->setFocus();
  Leerprofesores();
  Leerasignaturas();
  Escribirindice();
}
