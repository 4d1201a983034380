// The main window's commands that hand their work to other subsystems:
// "Consultar" (the viewer), "Guardar" and "Guardar como..." (the set commands).
#include "app/TFEdit.h"
#include "sets/comandos.h"
#include "viewer/abrirconsulta.h"

void TFEdit::Tarvelos1Click(QObject*) { Abrirconsulta(); }

void TFEdit::BitBtn5Click(QObject*) { Abrirconsulta(); }

void TFEdit::Abrirconsulta() {
  // A viewer that cannot be built has told the user why; the window goes on.
  tarvelo::Abrirconsulta(this, turno, &Carpetasdedialogos());
}

void TFEdit::Guardar1Click(QObject*) { tarvelo::Guardarconjunto(Conjunto()); }

void TFEdit::Guardarcomo1Click(QObject*) { tarvelo::Guardarcomo(Conjunto()); }
