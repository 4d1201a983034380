// The main form's index file: the tree of shifts, teachers and subjects.
#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/protegidos.h"

void TFEdit::Guardarindice() {
  std::string ruta = directorio + tarvelo::kArchivoindice;
  if (tarvelo::Existe(ruta)) return;
  TreeView1->SaveToFile(ruta, tarvelo::Codificacion::utf8);
}

void TFEdit::Cargarindice() {
  std::string ruta = directorio + tarvelo::kArchivoindice;
  if (tarvelo::Existe(ruta)) {
    // An empty file (a tree saved with no nodes) is first given the tree's nodes.
    if (tarvelo::Tamanodearchivo(ruta) == 0) TreeView1->SaveToFile(ruta);
    TreeView1->LoadFromFile(ruta);
    for (plataforma::Nodo* nodo : TreeView1->Nodos()) {
      std::int32_t imagen = tarvelo::Imagendenivel(nodo->Level());
      nodo->SetImageIndex(imagen);
      nodo->SetSelectedIndex(imagen);
    }
  } else {
    Guardarindice();
  }
  indicecargado = true;
  TreeView1->Repaint();
}
