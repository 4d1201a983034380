// The shift the main window works on: its radio buttons, the switch from the
// tree, and the discarding of the shift's generated timetable.
#include <QSignalBlocker>
#include <cerrno>
#include <cstdio>

#include "app/TFEdit.h"
#include "app/nodos.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/dialogos.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "durable/mirada.h"
#include "store/protegidos.h"
#include "store/texto.h"

plataforma::Botonderadio* TFEdit::Botondelturno(std::int32_t t) const {
  return t == 1 ? RadioButton1 : t == 2 ? RadioButton2 : t == 3 ? RadioButton3 : nullptr;
}

void TFEdit::RadioButton1Click(QObject* Sender) {
  if (auto* boton = dynamic_cast<plataforma::Botonderadio*>(Sender)) Cambiarturno(boton, false);
}

void TFEdit::Cambiarturno(plataforma::Botonderadio* boton, bool delarbol) {
  const std::int32_t anterior = turno;
  turno = boton->Tag;
  try {
    Abrirturno();
  } catch (...) {
    // Half a switch would leave the new shift's name over the old shift's
    // open file, and entries would be written into the wrong shift.
    Volveralturno(anterior);
    throw;
  }
  if (!indicecargado) {
    Cargarindiceoreconstruir();
    indicecargado = true;
  }

  // With no index file the shift's node is the one at its place; a look that
  // fails decides nothing: the node is found by its text below, as always.
  if (tarvelo::Mirarsiguiendo(directorio + tarvelo::kArchivoindice).Falta()) {
    if (plataforma::Nodo* n = TreeView1->Item(turno - 1)) TreeView1->SetSelected(n);
    TreeView1->setFocus();
    return;
  }
  // A switch the tree asked for keeps the node the user picked there; any
  // other (a click, an arrow key, Space, a mnemonic, an assistive tool's
  // press) selects the shift's node, so that what is entered next goes to
  // the shift the user chose. Where the focus is cannot tell them apart: an
  // arrow key turns the next button on before it moves the focus, and an
  // assistive tool's press moves no focus at all.
  const QString texto = QString::fromStdU16String(tarvelo::Nodosdeturnos()[std::size_t(turno - 1)].texto);
  for (plataforma::Nodo* n : TreeView1->Nodos()) {
    if (n->Level() != 0 || n->Text() != texto) continue;
    if (!delarbol) TreeView1->SetSelected(n);
    TreeView1->setFocus();
    break;
  }
  plataforma::Nodo* elegido = TreeView1->Selected();
  if (!elegido) return;
  if (elegido->Level() == 0) {
    Limpiarpaneles(0);
  } else if (elegido->Level() == 1) {
    const std::int32_t k = tarvelo::Buscarprofesordenodo(profesores, elegido->Text().toStdU16String());
    if (k >= 0) profesoractual = profesores.registros[std::size_t(k)].numero;
  }
}

void TFEdit::Volveralturno(std::int32_t anterior) {
  turno = anterior;
  if (plataforma::Botonderadio* boton = Botondelturno(anterior)) {
    const QSignalBlocker bloqueo(boton);
    boton->setChecked(true);
  }
  TreeView1->Restaurarseleccion(TreeView1->Item(nodomostrado));
  try {
    Abrirturno();
  } catch (...) {
    // Neither shift's files open: nothing can be written into the wrong one.
    Cerrararchivos();
  }
}

void TFEdit::Seleccionarturno(std::int32_t indice) {
  plataforma::Botonderadio* boton = Botondelturno(indice + 1);
  if (!boton || boton->isChecked()) return;
  {
    const QSignalBlocker bloqueo(boton);
    boton->setChecked(true);
  }
  // Run here, not through the button's signal, so that a failure stops the
  // tree's handler that asked for the switch.
  Cambiarturno(boton, true);
}
