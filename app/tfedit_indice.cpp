// The main form's index file: the tree of shifts, teachers and subjects.
#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "platform/arbol.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "durable/mirada.h"

namespace {

// The index file as a look finds it; one that cannot be looked at, or
// measured, is one that cannot be read: never written over on a guess.
tarvelo::Mirada Mirarindice(const std::string& ruta) {
  const tarvelo::Mirada m = tarvelo::Mirarsiguiendo(ruta);
  if (m.Fallida()) throw tarvelo::Fallodeindice(ruta, m.error);
  return m;
}

}  // namespace

void TFEdit::Guardarindice() {
  std::string ruta = directorio + tarvelo::kArchivoindice;
  if (!Mirarindice(ruta).Falta()) return;
  tarvelo::Guardararbol(*TreeView1, ruta, tarvelo::Codificacion::utf8);
}

void TFEdit::Cargarindice() {
  std::string ruta = directorio + tarvelo::kArchivoindice;
  if (!Mirarindice(ruta).Falta()) {
    // An empty file (a tree saved with no nodes) is first given the tree's
    // nodes, in the form the index was last read in.
    int error = 0;
    const std::int64_t tamano = tarvelo::Tamanodearchivo(ruta, error);
    if (tamano < 0 && error != ENOENT) throw tarvelo::Fallodeindice(ruta, error);
    if (tamano == 0) tarvelo::Guardararbol(*TreeView1, ruta, codificaciondeindice);
    codificaciondeindice = tarvelo::Cargararbol(*TreeView1, ruta);
  } else {
    Guardarindice();
  }
  indicecargado = true;
  TreeView1->Repaint();
}
