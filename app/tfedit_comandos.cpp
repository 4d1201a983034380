// The main window's commands that hand their work to other subsystems:
// "Guardar" and "Guardar como..." (the set commands).
#include "app/TFEdit.h"
#include "sets/comandos.h"

void TFEdit::Guardar1Click(QObject*) { tarvelo::Guardarconjunto(Conjunto()); }

void TFEdit::Guardarcomo1Click(QObject*) { tarvelo::Guardarcomo(Conjunto()); }
