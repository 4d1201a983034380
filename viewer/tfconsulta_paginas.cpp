// The viewer's "Guardar tarvelo de...": the pages of one teacher, of all
// teachers, of one group and of all groups. The pages are built by the plain
// functions of export/; these members ask for the file, write it and hand it
// to the desktop.
#include <QAction>
#include <QComboBox>

#include "export/avisos.h"
#include "export/escritura.h"
#include "export/grupos.h"
#include "export/html.h"
#include "export/plantilla.h"
#include "export/profesores.h"
#include "platform/dialogos.h"
#include "platform/documentos.h"
#include "viewer/TFConsulta.h"
#include "viewercore/celdas.h"
#include "viewercore/textos.h"

namespace {

// A combo box without a current item gives an empty text, which the page commands take as nothing
// to save.
std::u16string Texto(const QComboBox* lista) { return lista->currentText().toStdU16String(); }

}  // namespace

void TFConsulta::Enlazarpaginas() {
  Enlazar(Esteprofesor1, &QAction::triggered, &TFConsulta::WebPageProfesor);
  Enlazar(Profesores2, &QAction::triggered, &TFConsulta::WebPageProfesores);
  Enlazar(Estegrupo1, &QAction::triggered, &TFConsulta::WebPageGrupo);
  Enlazar(Cursos2, &QAction::triggered, &TFConsulta::WebPageGrupos);
}

// Returns no value when the dialog yields no file; each caller then stops without writing.
// SaveDialog1 is reused, so name and folder are set again before every showing.
std::optional<std::string> TFConsulta::Elegirarchivodepagina(std::u16string_view propuesto) {
  SaveDialog1.nombre = tarvelo::Nombrepropuesto(propuesto);
  // carpetas may be null. An empty folder then leaves the starting place to the dialog.
  SaveDialog1.carpetainicial = carpetas ? carpetas->Carpetainicial() : std::string();
  std::optional<std::string> ruta = plataforma::Servicio().Guardararchivo(SaveDialog1);
  // Only a path really chosen is reported back, so a cancelled dialog does not touch carpetas.
  if (ruta && carpetas) carpetas->Archivoelegido(*ruta);
  return ruta;
}

// Writes whatever cuerpohtml holds at this moment, so the caller must have filled it for the page
// being saved.
void TFConsulta::Escribirpaginahtml(const std::string& ruta, std::u16string_view titulo) {
  const tarvelo::Paginaescrita r = tarvelo::Guardarpagina(ruta, titulo, cuerpohtml);
  // The notice and enlugar are tested separately: a notice alone does not stop the page from being
  // opened, while a page not in place is never handed to the desktop.
  if (!r.aviso.empty())
    plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulodepaginanoguardada), r.aviso);
  if (!r.enlugar) return;
  // Saved and handed to the desktop at once; when its opener fails, the user
  // is told where the page is.
  plataforma::Mostrardocumento(this, ruta, [ruta](QWidget* ventana) {
    // The path is captured by copy and the window comes as an argument, so this callback depends
    // on neither the caller's string nor the viewer itself.
    plataforma::Servicio().Aviso(ventana, std::u16string(tarvelo::kTitulodepaginanoguardada),
                                 tarvelo::Textodepaginanoabierta(ruta));
  });
}

void TFConsulta::WebPageGrupo(QObject*) {
  const std::u16string elegido = Texto(ComboBox2);
  if (elegido.empty()) {
    plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulodelgrupo),
                                 std::u16string(tarvelo::kSingrupoelegido));
    return;
  }
  // cuerpohtml is shared by the four page commands. When no group is found below nothing else
  // writes to it, so without this the previous page's body would be saved again.
  cuerpohtml.clear();
  const std::u16string turnotexto = tarvelo::Nombredeturno(turno);
  // A label that finds no group gives a page without a block, under an
  // empty proposed name.
  tarvelo::Grupoenpagina grupo;
  const int indice = tarvelo::Indicedegrupoelegido(tablas, elegido);
  if (indice >= 0) {
    grupo = tarvelo::Paginadegrupo(tablas, indice);
    tarvelo::Paginahtmlcuerpo(cuerpohtml, grupo.primeralinea, turnotexto, grupo.tabla);
  }
  // The body is already built when the file is asked for, since the proposed name comes from the
  // same group data. Cancelling leaves that body in memory, unwritten.
  const std::optional<std::string> ruta = Elegirarchivodepagina(grupo.nombre);
  if (!ruta) return;
  // The shift closes the title: with turno 1 it ends in " - Turno Mañana". If no group was found,
  // the title begins with the separator.
  Escribirpaginahtml(*ruta, grupo.primeralinea + u" - " + turnotexto);
}

void TFConsulta::WebPageGrupos(QObject*) {
  if (Texto(ComboBox2).empty()) {
    plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulodelosgrupos),
                                 std::u16string(tarvelo::kSingrupos));
    return;
  }
  // The proposed name is fixed, so the file is asked for first and a cancelled dialog costs no
  // page building.
  const std::optional<std::string> ruta = Elegirarchivodepagina(tarvelo::kArchivodegrupos);
  if (!ruta) return;
  const std::u16string turnotexto = tarvelo::Nombredeturno(turno);
  // Assignment replaces the former body whole, so no clear is needed here.
  cuerpohtml = tarvelo::Cuerpodegrupos(tablas, turnotexto);
  Escribirpaginahtml(*ruta, std::u16string(tarvelo::kTitulodegrupos) + turnotexto);
}

void TFConsulta::WebPageProfesor(QObject*) {
  const std::u16string elegido = Texto(ComboBox1);
  if (elegido.empty()) {
    plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulodelprofesor),
                                 std::u16string(tarvelo::kSinprofesorelegido));
    return;
  }
  // The list text is matched back to a teacher record. Unlike a group label without a match, a
  // failed search ends the command with a notice and no page.
  const std::optional<tarvelo::Profesorhallado> profesor = tarvelo::Buscarprofesor(profesores(), elegido);
  if (!profesor) {
    plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulodelprofesor),
                                 std::u16string(tarvelo::kProfesornohallado));
    return;
  }
  cuerpohtml.clear();
  const std::u16string turnotexto = tarvelo::Nombredeturno(turno);
  // The escaped name goes into the body and the title; the save dialog is given the plain one,
  // since a file name is not HTML.
  const std::u16string nombre = tarvelo::Escaparhtml(profesor->nombrecompleto);
  tarvelo::Paginahtmlcuerpo(
      cuerpohtml, nombre, turnotexto,
      tarvelo::Tabladeprofesor(tablas, profesor->numero, tarvelo::kSeparadordeunprofesor));
  const std::optional<std::string> ruta = Elegirarchivodepagina(profesor->nombrecompleto);
  if (!ruta) return;
  Escribirpaginahtml(*ruta, nombre + u" - " + turnotexto);
}

void TFConsulta::WebPageProfesores(QObject*) {
  if (Texto(ComboBox1).empty()) {
    plataforma::Servicio().Aviso(this, std::u16string(tarvelo::kTitulodelosprofesores),
                                 std::u16string(tarvelo::kSinprofesores));
    return;
  }
  const std::optional<std::string> ruta = Elegirarchivodepagina(tarvelo::kArchivodeprofesores);
  if (!ruta) return;
  const std::u16string turnotexto = tarvelo::Nombredeturno(turno);
  // Takes the entries of the teacher list, not just the current one, which was tested above only
  // to see that there is something to save.
  cuerpohtml = tarvelo::Cuerpodeprofesores(tablas, Entradasdeprofesores(), turnotexto);
  Escribirpaginahtml(*ruta, std::u16string(tarvelo::kTitulodeprofesores) + turnotexto);
}
