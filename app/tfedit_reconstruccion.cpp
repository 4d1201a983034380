// The tree always shows what the record files hold. Wherever the index file
// is loaded (start-up, a set opened, a new set), a file that cannot be read,
// one missing beside stored records, or one whose lines are not exactly
// those the live records give (a run killed between a record's write and
// the index's, a disk that refused the index, a file made elsewhere) is told
// and replaced by the tree the records give; that notice also names the
// record files that end in part of a record, with their lengths, as they
// may be why the tree differs. A record file that is there but cannot be
// read is told by name, and its shift keeps the lines the index gives it.
// None of this stops the program from starting or a set from opening.
//
// The same loads judge each shift's generated timetable against the shift's
// records: one that does not fit (a run killed or a disk that failed while a
// change voided it, a set file made elsewhere) is deleted, the set counts as
// unsaved, and the user is told once which shifts need it generated again.
#include "app/arbolindice.h"
#include "app/coincidencia.h"
#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "platform/dialogos.h"
#include "store/archivosdeturno.h"
#include "store/descarte.h"
#include "store/errores.h"
#include "store/indice.h"
#include "durable/mirada.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"

void TFEdit::Cargarindiceoreconstruir() {
  const tarvelo::Registrosdelacarpeta registros = tarvelo::Leerregistros(directorio);
  Cargararbol(registros);
  Descartarordenacionesajenas(registros);
}

void TFEdit::Descartarordenacionesajenas(const tarvelo::Registrosdelacarpeta& registros) {
  const std::vector<tarvelo::Ordenaciondescartada> descartadas =
      tarvelo::Descartarordenacionesajenas(directorio, registros);
  if (descartadas.empty()) return;
  // Whatever the saved set holds, the working one no longer has it.
  guardado = false;
  plataforma::Mensaje(this, tarvelo::Avisodeordenacionesdescartadas(descartadas), u"Tarvelo",
                      plataforma::Botones::aceptar, plataforma::Icono::aviso);
}

void TFEdit::Cargararbol(const tarvelo::Registrosdelacarpeta& registros) {
  const std::string ruta = directorio + tarvelo::kArchivoindice;
  // Record files that are there but cannot be read are told at every load,
  // whatever becomes of the tree: their shifts cannot be judged, only kept.
  const std::u16string ilegibles = tarvelo::Avisodeilegibles(tarvelo::Archivosilegibles(registros));
  const auto avisar = [this](const std::u16string& texto) {
    if (!texto.empty())
      plataforma::Mensaje(this, texto, u"Tarvelo", plataforma::Botones::aceptar, plataforma::Icono::aviso);
  };
  std::u16string motivo;
  std::vector<tarvelo::Lineadeindice> indice;  // the loaded file's lines, when it loads
  // Only a file known to be missing is missing; one that cannot be looked at
  // fails to load below, and is told as unreadable.
  if (tarvelo::Mirarsiguiendo(ruta).Falta()) {
    if (!tarvelo::Hayregistrosvivos(registros)) {
      // Nothing stored: the three shift nodes, written as the new file.
      if (tarvelo::Lineasdelarbol(*TreeView1) != tarvelo::Nodosdeturnos())
        tarvelo::Ponerlineasenarbol(*TreeView1, tarvelo::Nodosdeturnos());
      Cargarindice();
      avisar(ilegibles);
      return;
    }
    motivo = u"No se encontró el índice de profesores y asignaturas (\"indice.dat\"), pero hay "
             u"profesores o asignaturas guardados.";
  } else {
    try {
      Cargarindice();
      indice = tarvelo::Lineasdelarbol(*TreeView1);
      // A tree of exactly the stored records' lines stays as it is, in its
      // order and with its nodes open or closed.
      if (tarvelo::Indicecoincide(indice, registros)) {
        avisar(ilegibles);
        return;
      }
      motivo = u"El índice de profesores y asignaturas (\"indice.dat\") no coincide con los "
               u"archivos de profesores y asignaturas: muestra datos que no están guardados o no "
               u"muestra datos guardados.";
    } catch (const tarvelo::Error& e) {
      motivo = u"No se pudo leer el índice de profesores y asignaturas (\"indice.dat\"):\n" + e.Texto();
    }
  }
  tarvelo::Ponerlineasenarbol(*TreeView1, tarvelo::Indicedesderegistros(registros, indice));
  indicecargado = true;
  // The repaired tree is not in the saved set yet: closing offers to keep it.
  guardado = false;
  std::u16string texto = motivo + u"\n\nSe reconstruirá a partir de los archivos de profesores y asignaturas.";
  if (const std::u16string cortados = tarvelo::Avisodecortados(tarvelo::Archivoscortados(registros));
      !cortados.empty())
    texto = cortados + u"\n\n" + texto;
  // The rebuilt tree replaces the file, so the next start and a saved set
  // find a good one; a disk that refuses it only means the same repair then.
  if (int e = tarvelo::Reemplazarindice(ruta, tarvelo::Lineasdelarbol(*TreeView1), tarvelo::Codificacion::utf8))
    texto += u"\n\n" + tarvelo::Avisodeindicenoguardado(ruta, e);
  else
    codificaciondeindice = tarvelo::Codificacion::utf8;
  TreeView1->Repaint();
  avisar(ilegibles.empty() ? texto : ilegibles + u"\n\n" + texto);
}
