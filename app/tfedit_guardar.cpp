// "Aplicar" of the teacher and subject pages: the names trimmed and checked,
// the record stored in the shift's file as one change made whole with the
// timetable it voids and the tree it gives (store/diario.h), and the node
// shown in the tree. A record is stored only where its node can go, and a
// failed write leaves the file, the tables and the tree as they were.
#include <QAction>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <optional>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/cursor.h"
#include "app/nodos.h"
#include "entry/almacen.h"
#include "entry/almacen_nombres.h"
#include "entry/ordenacionvigente.h"
#include "entry/validacion.h"
#include "platform/arbol.h"
#include "platform/dialogos.h"
#include "platform/edicion.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/motivos.h"
#include "store/texto.h"

namespace {

QString Q(std::u16string_view texto) { return QString::fromUtf16(texto.data(), qsizetype(texto.size())); }

constexpr std::u16string_view kNombresconcontrol =
    u"Los nombres no pueden contener tabulaciones, saltos de línea ni otros caracteres de control.";

}  // namespace

void TFEdit::Enlazaralmacen() {
  Enlazar(Button1, &QPushButton::clicked, &TFEdit::Button1Click);
  Enlazar(BtnAplicar, &QPushButton::clicked, &TFEdit::BtnAplicarClick);
}

bool TFEdit::Cambiarregistros(tarvelo::Cambioderegistros cambio,
                              const std::optional<std::vector<tarvelo::Lineadeindice>>& lineas) {
  cambio.turno = turno;
  if (lineas) cambio.indice = tarvelo::Textodeindice(*lineas, tarvelo::Codificacion::utf8);
  ultimocambio = tarvelo::Hacercambio(directorio, std::move(cambio), archivoprofesores, archivoasignaturas);
  if (ultimocambio.errordiario) Avisardiarionoborrado(ultimocambio.errordiario, ultimocambio.diarioquitado);
  // Stopped part-way: the records hold part of it, and its journal stays
  // for the next start to end; nothing more may be done over it.
  if (ultimocambio.amedias) {
    Detenerporcambioamedias();
    return false;
  }
  // Undone whole, nothing changed.
  if (ultimocambio.error) return false;
  guardado = false;
  if (ultimocambio.errorborrado)
    Avisarordenacionnoborrada(directorio + tarvelo::Archivosdelturno(turno).ordenacion, ultimocambio.errorborrado);
  return true;
}

std::u16string TFEdit::Archivoycausadelcambio() const {
  const int error = ultimocambio.error ? ultimocambio.error : EIO;
  return ultimocambio.archivo.empty() ? tarvelo::Textodeultimoerror(error)
                                      : tarvelo::Textodearchivoycausa(ultimocambio.archivo, error);
}

std::u16string TFEdit::Errordediscodelcambio() const {
  return (ultimocambio.lectura ? u"Se ha producido un error de lectura en disco.\n"
                               : u"Se ha producido un error de escritura en disco.\n") +
         Archivoycausadelcambio();
}

tarvelo::Archivoabierto TFEdit::Abierto(bool profesores) const {
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
  return profesores ? tarvelo::Archivoabierto{a.profesores, archivoprofesores}
                    : tarvelo::Archivoabierto{a.asignaturas, archivoasignaturas};
}

void TFEdit::Fallodelcambio(int error, bool profesores) {
  ultimocambio.error = error ? error : EIO;
  ultimocambio.archivo = directorio + Abierto(profesores).archivo;
}

void TFEdit::Terminarcambio() {
  if (ultimocambio.errorreemplazo) {
    Avisarindicenoguardado(ultimocambio.errorreemplazo);
    return;
  }
  codificaciondeindice = tarvelo::Codificacion::utf8;
}

void TFEdit::Escribirindice(bool cambiado) {
  const std::string ruta = directorio + tarvelo::kArchivoindice;
  if (int e = tarvelo::Reemplazarindice(ruta, tarvelo::Lineasdelarbol(*TreeView1), tarvelo::Codificacion::utf8)) {
    // Nothing changed: the file stays as it was, and whatever it lacked was
    // told when it happened.
    if (cambiado) Avisarindicenoguardado(e);
    return;
  }
  codificaciondeindice = tarvelo::Codificacion::utf8;
}

plataforma::Nodo* TFEdit::Nododelturno() const {
  const QChar digito = QString::number(turno).at(0);
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    auto* n = static_cast<plataforma::Nodo*>(TreeView1->topLevelItem(i));
    if (!n->Text().isEmpty() && n->Text().at(0) == digito) return n;
  }
  return nullptr;
}

plataforma::Nodo* TFEdit::Nododeprofesoractual() const {
  plataforma::Nodo* nodo = TreeView1->Selected();
  if (nodo && nodo->Level() == 2) nodo = nodo->Parent();
  if (!nodo || nodo->Level() != 1 || Turnodenodo(nodo) != turno) return nullptr;
  const std::int32_t j = tarvelo::Buscarprofesordenodo(profesores, nodo->Text().toStdU16String());
  if (j < 0 || profesores.registros[std::size_t(j)].numero != profesoractual) return nullptr;
  return nodo;
}

bool TFEdit::Guardarprofesor(const std::optional<std::vector<tarvelo::Lineadeindice>>& lineas) {
  if (archivoprofesores < 0)
    throw tarvelo::Error{u"Se ha producido un error al intentar acceder al archivo de profesores.\n"
                         u"Verifique que tiene los permisos necesarios.\n",
                         tarvelo::Error::Forma::cadena};
  tarvelo::Profesor registro;
  tarvelo::Ponercampo(registro.apellido, Edit6->Text().toStdU16String());
  tarvelo::Ponercampo(registro.nombre, Edit7->Text().toStdU16String());
  ultimocambio = {};
  const tarvelo::Resultadodealta alta = tarvelo::Prepararprofesor(Abierto(true), registro);
  if (alta.alta == tarvelo::Alta::duplicada) {
    plataforma::Servicio().Aviso(this, u"Profesor ya ingresado",
                                 u"Este profesor ya fue ingresado en este turno, como debería "
                                 u"figurar en el árbol a mi derecha.");
    return false;
  }
  // The file could not be read first: nothing was written, and the user is
  // told it was a read that failed, and where.
  if (alta.alta == tarvelo::Alta::fallida) {
    ultimocambio.error = alta.error ? alta.error : EIO;
    plataforma::Mensaje(this,
                        tarvelo::Textodealtasinleer(true, directorio + tarvelo::Archivosdelturno(turno).profesores,
                                                    alta.error),
                        u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::error);
    return false;
  }
  // A new teacher voids the shift's timetable.
  if (alta.alta != tarvelo::Alta::nueva || !Cambiarregistros({0, {alta.escritura}, true, {}}, lineas)) {
    if (ultimocambio.amedias) return false;  // told, and the window is closing
    if (!ultimocambio.error) Fallodelcambio(alta.error, true);
    plataforma::Mensaje(this,
                        Errordediscodelcambio() + u"\nEste profesor no se guardará",
                        u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::error);
    return false;
  }
  return true;
}

void TFEdit::Button1Click(QObject*) {
  const std::u16string apellido = tarvelo::Recortarnombre(Edit6->Text().toStdU16String());
  const std::u16string nombre = tarvelo::Recortarnombre(Edit7->Text().toStdU16String());
  Edit6->SetText(Q(apellido));
  Edit7->SetText(Q(nombre));
  // The focus goes first, so the edit to mend has it when the notice closes.
  const auto rechazar = [this](plataforma::Edicion* campo, std::u16string_view titulo,
                               std::u16string_view texto) {
    campo->setFocus();
    plataforma::Servicio().Aviso(this, std::u16string(titulo), std::u16string(texto));
  };
  if (apellido.empty() || nombre.empty()) {
    rechazar(apellido.empty() ? Edit6 : Edit7, apellido.empty() ? u"Apellido" : u"Nombre",
             u"Para ingresar un nuevo profesor se necesita escribir su apellido, su nombre e "
             u"indicar el turno al que pertenece.");
    return;
  }
  if (!tarvelo::Nombreescribible(apellido) || !tarvelo::Nombreescribible(nombre)) {
    const bool enapellido = !tarvelo::Nombreescribible(apellido);
    rechazar(enapellido ? Edit6 : Edit7, enapellido ? u"Apellido" : u"Nombre", kNombresconcontrol);
    return;
  }
  if (!tarvelo::Apellidoseparable(apellido)) {
    rechazar(Edit6, u"Apellido",
             u"El apellido no puede contener una coma seguida de un espacio: en el árbol, esa "
             u"coma separa el apellido del nombre.");
    return;
  }
  // The teacher's node goes under his shift's: without it he is not stored.
  plataforma::Nodo* turnonodo = Nododelturno();
  if (!turnonodo) {
    plataforma::Mensaje(this, u"El árbol no tiene el turno de este profesor.\nEste profesor no se guardará",
                        u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::aviso);
    return;
  }
  // A node of his name already there (an index made elsewhere) now names him.
  const QString texto = Q(apellido) + QStringLiteral(", ") + Q(nombre);
  plataforma::Nodo* existente = nullptr;
  for (int i = 0; i < turnonodo->Count() && !existente; ++i)
    if (turnonodo->Item(i)->Text() == texto) existente = turnonodo->Item(i);
  const std::vector<tarvelo::Lineadeindice> lineas = tarvelo::Lineasdelarbol(*TreeView1);
  const bool nuevo = Guardarprofesor(
      existente ? lineas
                : tarvelo::Lineasconhijo(lineas, std::size_t(turnonodo->AbsoluteIndex()), texto.toStdU16String()));
  Leerprofesores();
  Leerasignaturas();
  if (!nuevo) {
    Escribirindice(false);
    return;
  }
  if (existente) {
    TreeView1->setFocus();
    turnonodo->setExpanded(true);
    TreeView1->SetSelected(existente);
  } else {
    Agregarnodoprofesor(Q(apellido), Q(nombre), 0);
  }
  Limpiarpaneles(1);
  Terminarcambio();
}

bool TFEdit::Guardarasignatura(tarvelo::Asignatura& registro, const Lineasdeasignatura& lineas) {
  if (archivoasignaturas < 0)
    throw tarvelo::Error{u"Se ha producido un error al intentar acceder al archivo de asignaturas.\n"
                         u"Verifique que tiene los permisos necesarios.\n",
                         tarvelo::Error::Forma::cadena};
  ultimocambio = {};
  const tarvelo::Resultadodealta alta = tarvelo::Prepararasignatura(Abierto(false), registro);
  if (alta.alta == tarvelo::Alta::sinnumero) {
    plataforma::Mensaje(this, u"Demasiadas asignaturas para un mismo profesor.", u"Asignaturas",
                        plataforma::Botones::aceptar, plataforma::Icono::error);
    return false;
  }
  // The file could not be read first: nothing was written, and the user is
  // told it was a read that failed, and where.
  if (alta.alta == tarvelo::Alta::fallida) {
    ultimocambio.error = alta.error ? alta.error : EIO;
    registro.numero = 0;
    plataforma::Mensaje(this,
                        tarvelo::Textodealtasinleer(false, directorio + tarvelo::Archivosdelturno(turno).asignaturas,
                                                    alta.error),
                        u"Asignaturas", plataforma::Botones::aceptar, plataforma::Icono::error);
    return false;
  }
  const bool nueva = alta.alta == tarvelo::Alta::nueva;
  // A new subject voids the shift's timetable; a stored one changed in
  // place keeps its position and number, and the timetable stays only while
  // it fits the records with the change made, as every load judges it, with
  // an "Imperativa" subject changed in one block a day.
  const bool anula = nueva || (alta.alta == tarvelo::Alta::reemplazada &&
                               tarvelo::Anulaordenacion(directorio, turno, asignaturas.registros,
                                                        alta.posicion, registro));
  if ((!nueva && alta.alta != tarvelo::Alta::reemplazada) ||
      !Cambiarregistros({0, {alta.escritura}, anula, {}}, lineas ? lineas(alta) : std::nullopt)) {
    if (ultimocambio.amedias) return false;  // told, and the window is closing
    if (!ultimocambio.error) Fallodelcambio(alta.error, false);
    registro.numero = 0;
    plataforma::Mensaje(this,
                        Errordediscodelcambio() + u"\nEsta asignatura no se guardará",
                        u"Asignaturas", plataforma::Botones::aceptar, plataforma::Icono::error);
    return false;
  }
  if (!nueva) {
    Deshabilitarcasillas();
    Leerprofesores();
    Leerasignaturas();
  }
  return nueva;
}

plataforma::Nodo* TFEdit::Nodoarenombrar(const tarvelo::Asignatura& antes, const QString& texto) const {
  const std::optional<tarvelo::Asignaturadenodo> nuevo = tarvelo::Partirasignatura(texto.toStdU16String());
  // The same name and division make the same group with the same year, so
  // the old text is still the record's; other capitals in the name, or the
  // division written otherwise for the same group ("1" for "B"), leave a node
  // that names nothing.
  if (!nuevo || (nuevo->nombre == tarvelo::Textodecampo(antes.nombre) &&
                 nuevo->division == tarvelo::Textodecampo(antes.division)))
    return nullptr;
  plataforma::Nodo* turnonodo = Nododelturno();
  for (int i = 0; turnonodo && i < turnonodo->Count(); ++i) {
    plataforma::Nodo* docente = turnonodo->Item(i);
    const std::int32_t j = tarvelo::Buscarprofesordenodo(profesores, docente->Text().toStdU16String());
    if (j < 0 || profesores.registros[std::size_t(j)].numero != antes.profesor) continue;
    for (int k = 0; k < docente->Count(); ++k) {
      const std::optional<tarvelo::Asignaturadenodo> a =
          tarvelo::Partirasignatura(docente->Item(k)->Text().toStdU16String());
      if (a && a->nombre == tarvelo::Textodecampo(antes.nombre) &&
          tarvelo::Textoaentero(a->anio, 0) == antes.anio &&
          a->division == tarvelo::Textodecampo(antes.division))
        return docente->Item(k);
    }
  }
  return nullptr;
}

void TFEdit::BtnAplicarClick(QObject*) {
  const Cursorocupado cursor(Qt::WaitCursor);
  // A name the tree could not show as stored is refused before anything else.
  if (!tarvelo::Nombreescribible(tarvelo::Recortarnombre(Edit1->Text().toStdU16String()))) {
    Edit1->setFocus();
    plataforma::Servicio().Aviso(this, u"Nombre de la asignatura", std::u16string(kNombresconcontrol));
    return;
  }
  tarvelo::Asignatura registro;
  if (!Validarasignatura(registro)) return;
  // A new subject goes under its teacher's node: without one it is not stored.
  const tarvelo::Lugardeasignatura lugar = tarvelo::Ubicarasignatura(asignaturas.registros, registro);
  plataforma::Nodo* docente = Nododeprofesoractual();
  if (lugar.tipo == tarvelo::Lugardeasignatura::nueva && !docente) {
    plataforma::Servicio().Aviso(this, u"Nueva Asignatura",
                                 u"Se debe indicar a qué profesor pertenece esta nueva asignatura.");
    return;
  }
  // The node's text is the record's, as the tree rebuilt from the records
  // writes it: a year typed "03" shows as stored, 3, so that the check at the
  // next load finds the tree the records give.
  const QString texto = Q(tarvelo::Textodenodo(tarvelo::Textodecampo(registro.nombre) + u" " +
                                               tarvelo::Etiquetadegrupo(registro)));
  // The node the change shows in: a new one under the teacher (unless one
  // of that text, from an index made elsewhere, is there already), or the
  // stored subject's own, renamed.
  plataforma::Nodo* existente = nullptr;
  plataforma::Nodo* renombrado = nullptr;
  const auto lineas = [&](const tarvelo::Resultadodealta& alta) -> std::optional<std::vector<tarvelo::Lineadeindice>> {
    if (alta.alta == tarvelo::Alta::reemplazada) {
      tarvelo::Asignatura antes;
      if (alta.escritura.antes.size() != sizeof antes) return std::nullopt;
      std::memcpy(&antes, alta.escritura.antes.data(), sizeof antes);
      renombrado = Nodoarenombrar(antes, texto);
      if (!renombrado) return std::nullopt;
      return tarvelo::Lineasconrotulo(tarvelo::Lineasdelarbol(*TreeView1), std::size_t(renombrado->AbsoluteIndex()),
                                      texto.toStdU16String());
    }
    if (!docente) return std::nullopt;
    for (int i = 0; i < docente->Count() && !existente; ++i)
      if (docente->Item(i)->Text() == texto) existente = docente->Item(i);
    if (existente) return std::nullopt;
    return tarvelo::Lineasconhijo(tarvelo::Lineasdelarbol(*TreeView1), std::size_t(docente->AbsoluteIndex()),
                                  texto.toStdU16String());
  };
  const bool nueva = Guardarasignatura(registro, lineas);
  Leerprofesores();
  Leerasignaturas();
  if (ultimocambio.error) return;  // told; nothing changed
  if (renombrado) {
    renombrado->SetText(texto);
    Terminarcambio();
    return;
  }
  if (!nueva || !docente) return;
  if (existente) {
    // A node of that text (an index made elsewhere) now names the record.
    Deshabilitarcasillas();
    return;
  }
  plataforma::Nodo* nodo = TreeView1->AddChild(docente, texto);
  nodo->SetImageIndex(tarvelo::Imagendenivel(2));
  nodo->SetSelectedIndex(tarvelo::Imagendenivel(2));
  docente->setExpanded(true);
  TreeView1->SetSelected(nodo);
  TreeView1->scrollToItem(nodo);
  TreeView1->setFocus();
  Deshabilitarcasillas();
  Terminarcambio();
}
