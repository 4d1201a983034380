// The main window's set commands "Nuevo" and "Abrir...", and the opening of a
// set file that they, "Guardar como..." and the start-up share. The work is
// the plain set commands' (sets/comandos.h) over the window's Conjunto().
#include "app/TFEdit.h"
#include "sets/comandos.h"

void TFEdit::Nuevo1Click(QObject*) { tarvelo::Nuevo(Conjunto()); }

void TFEdit::Abrir1Click(QObject*) { tarvelo::Abrir(Conjunto()); }

void TFEdit::Abrirconjunto(const std::u16string& archivo) {
  tarvelo::Abrirconjunto(Conjunto(), archivo);
}
