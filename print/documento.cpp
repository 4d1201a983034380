/*
 * Prints a batch of sheets as one job, drawing each with Imprimirficha on the printer's canvas.
 */
#include "print/documento.h"

#include "print/ficha.h"

namespace tarvelo {

void Imprimirfichas(plataforma::Impresora& impresora, const std::u16string& titulo,
                    const std::vector<Ficha>& fichas) {
  if (fichas.empty()) return;
  try {
    impresora.SetTitle(titulo);
    impresora.BeginDoc();
    for (std::size_t i = 0; i < fichas.size(); ++i) {
      if (i > 0) impresora.NewPage();
      Imprimirficha(fichas[i].titulo, fichas[i].subtitulo, fichas[i].tabla, impresora.Canvas());
    }
    impresora.EndDoc();
  } catch (...) {
    // Also reached when SetTitle or BeginDoc throws, so possibly before a document has begun.
    impresora.Abort();
    throw;
  }
}

}  // namespace tarvelo
