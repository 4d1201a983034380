// The main form's index file: the tree of shifts, teachers and subjects.
#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "platform/arbol.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/protegidos.h"

void TFEdit::Guardarindice() {
  std::string ruta = directorio + tarvelo::kArchivoindice;
  if (tarvelo::Existe(ruta)) return;
  tarvelo::Guardararbol(*TreeView1, ruta, tarvelo::Codificacion::utf8);
}

void TFEdit::Cargarindice() {
  std::string ruta = directorio + tarvelo::kArchivoindice;
  if (tarvelo::Existe(ruta)) {
    // An empty file (a tree saved with no nodes) is first given the tree's
    // nodes, in the form the index was last read in.
    if (tarvelo::Tamanodearchivo(ruta) == 0)
      tarvelo::Guardararbol(*TreeView1, ruta, codificaciondeindice);
    codificaciondeindice = tarvelo::Cargararbol(*TreeView1, ruta);
  } else {
    Guardarindice();
  }
  indicecargado = true;
  TreeView1->Repaint();
}
