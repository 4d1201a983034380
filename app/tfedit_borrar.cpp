// Deleting what the selected node of the tree stands for: a teacher with his
// subjects, a subject, or a whole shift. The node confirmed is the node
// deleted; its records are blanked (a whole shift's files emptied) as one
// change made whole with the timetable it voids and the tree it gives
// (store/diario.h), so a failure, or a run killed half-way, never leaves a
// teacher with part of his subjects; the nodes go only once it is done.
#include <QString>
#include <cerrno>
#include <vector>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/nodos.h"
#include "entry/almacen.h"
#include "platform/arbol.h"
#include "platform/dialogos.h"
#include "store/diario.h"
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

bool TFEdit::Borrarcambio(const tarvelo::Cambioderegistros& cambio, plataforma::Nodo* nodo, bool sololoshijos) {
  const std::vector<tarvelo::Lineadeindice> lineas = tarvelo::Lineasdelarbol(*TreeView1);
  const std::size_t indice = std::size_t(nodo->AbsoluteIndex());
  tarvelo::Cambioderegistros completo = cambio;
  completo.descartarordenacion = true;
  return Cambiarregistros(std::move(completo), sololoshijos ? tarvelo::Lineassinhijos(lineas, indice)
                                                             : tarvelo::Lineassinnodo(lineas, indice));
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
  ultimocambio = {};
  // His subjects, then himself: one change.
  tarvelo::Cambioderegistros cambio;
  bool enprofesores = archivoprofesores < 0;
  const int preparado = archivoprofesores >= 0 && archivoasignaturas >= 0
                            ? tarvelo::Prepararbajadeprofesor(Abierto(true), Abierto(false), j,
                                                              cambio.escrituras, &enprofesores)
                            : EBADF;
  if (preparado == 0 && Borrarcambio(cambio, nodo, false)) {
    Quitarnodoborrado(nodo);
    return;
  }
  if (ultimocambio.amedias) return;  // told, and the window is closing
  if (preparado) Fallodelcambio(preparado, enprofesores);
  // Whichever write failed, his subjects' or his own, the change was
  // undone whole: he and all his subjects are still there.
  plataforma::Mensaje(this,
                      u"Ha ocurrido un error que impide eliminar al profesor " + tarvelo::Etiquetadeprofesor(profesor) +
                          u"\n" + Archivoycausadelcambio() +
                          u"\nNo se eliminó nada: el profesor y sus asignaturas quedan como estaban.",
                      u"Borrar", Botones::aceptar, Icono::error);
  Leerprofesores();
  Leerasignaturas();
}

void TFEdit::Quitarnodoborrado(plataforma::Nodo* nodo) {
  TreeView1->Delete(nodo);
  TreeView1->setFocus();
  Leerprofesores();
  Leerasignaturas();
  Terminarcambio();
}

void TFEdit::Borrarasignaturadenodo(plataforma::Nodo* nodo) {
  const std::int32_t j = tarvelo::Buscarprofesordenodo(profesores, nodo->Parent()->Text().toStdU16String());
  const std::optional<tarvelo::Asignaturadenodo> a = tarvelo::Partirasignatura(nodo->Text().toStdU16String());
  const std::int32_t s =
      j >= 0 && a ? tarvelo::Buscarasignatura(asignaturas, profesores.registros[std::size_t(j)].numero, *a) : -1;
  ultimocambio = {};
  // A node that names no record is only taken out of the tree.
  tarvelo::Cambioderegistros cambio;
  bool hecho = true;
  if (s >= 0) {
    tarvelo::Escrituraenlugar blanco;
    const int preparado =
        archivoasignaturas >= 0 ? tarvelo::Prepararblancodeasignatura(Abierto(false), s, blanco) : EBADF;
    if (preparado) Fallodelcambio(preparado, false);
    hecho = preparado == 0;
    cambio.escrituras.push_back(std::move(blanco));
  }
  if (!hecho || !Borrarcambio(cambio, nodo, false)) {
    if (ultimocambio.amedias) return;  // told, and the window is closing
    plataforma::Mensaje(this,
                        u"Ha ocurrido un error que impide eliminar las asignaturas correspondientes a "
                        u"este profesor.\n" + Archivoycausadelcambio() +
                            u"\nSi este error se repitiera, deberá eliminar al profesor y "
                            u"cargar todas sus asignaturas nuevamente.",
                        u"Eliminar asignatura", Botones::aceptar, Icono::error);
    Leerprofesores();
    Leerasignaturas();
    return;
  }
  Quitarnodoborrado(nodo);
}

void TFEdit::Borrarturno(plataforma::Nodo* nodo) {
  // A file the form let go of (after a failed switch) is the shift's own again.
  if (archivoasignaturas < 0) Abrirarchivodeasignaturas();
  if (archivoprofesores < 0) Abrirarchivodeprofesores();
  ultimocambio = {};
  // The subjects first, then the teachers: both files emptied as one change.
  tarvelo::Cambioderegistros cambio;
  cambio.escrituras.resize(2);
  int preparado = 0;
  if ((preparado = tarvelo::Prepararvaciado(Abierto(false), cambio.escrituras[0])))
    Fallodelcambio(preparado, false);
  else if ((preparado = tarvelo::Prepararvaciado(Abierto(true), cambio.escrituras[1])))
    Fallodelcambio(preparado, true);
  if (preparado || !Borrarcambio(cambio, nodo, true)) {
    if (ultimocambio.amedias) return;  // told, and the window is closing
    plataforma::Mensaje(this,
                        u"Ha ocurrido un error que impide eliminar los datos de este turno.\n" +
                            Archivoycausadelcambio(),
                        u"Eliminar los profesores del Turno", Botones::aceptar, Icono::error);
    Leerprofesores();
    Leerasignaturas();
    return;
  }
  while (nodo->Count() > 0) TreeView1->Delete(nodo->Item(0));
  TreeView1->setFocus();
  Leerprofesores();
  Leerasignaturas();
  Terminarcambio();
}
