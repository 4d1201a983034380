// An index file that cannot be used must not stop the program from starting
// or a set from opening: the records say what the tree holds.
#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "platform/arbol.h"
#include "platform/dialogos.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"

void TFEdit::Cargarindiceoreconstruir() {
  // Without a file there is nothing to read: a failure is one of writing it.
  if (!tarvelo::Existe(directorio + tarvelo::kArchivoindice)) {
    Cargarindice();
    return;
  }
  try {
    Cargarindice();
    return;
  } catch (const tarvelo::Error& e) {
    plataforma::Mensaje(this,
                        u"No se pudo leer el índice de profesores y asignaturas (\"indice.dat\"):\n" +
                            e.Texto() +
                            u"\n\nSe reconstruirá a partir de los archivos de profesores y "
                            u"asignaturas.",
                        u"Tarvelo", plataforma::Botones::aceptar, plataforma::Icono::aviso);
  }
  tarvelo::Ponerlineasenarbol(*TreeView1, tarvelo::Indicedesderegistros(directorio));
  // The rebuilt tree replaces the bad file, so the next start and a saved
  // set find a good one.
  tarvelo::Guardararbol(*TreeView1, directorio + tarvelo::kArchivoindice, tarvelo::Codificacion::utf8);
  codificaciondeindice = tarvelo::Codificacion::utf8;
  indicecargado = true;
  // The repaired tree is not in the saved set yet: closing offers to keep it.
  guardado = false;
  TreeView1->Repaint();
}
