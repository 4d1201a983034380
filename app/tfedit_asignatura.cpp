// The subject page: the grid's ticks from a stored subject, the teacher's
// line, the fields' change and key events, and the grid's day and period
// buttons.
#include <QCheckBox>
#include <QLabel>

#include "app/TFEdit.h"
#include "app/casillas.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "platform/pitido.h"

void TFEdit::Marcarcasillas(const tarvelo::Asignatura& registro) {
  const std::array<bool, tarvelo::kCeldas> marcas = tarvelo::Marcasdeasignatura(registro);
  for (std::size_t i = 0; i < casillas.size(); ++i) casillas[i]->setChecked(marcas[i]);
}

void TFEdit::TabSheet2Show(QObject*) {
  plataforma::Nodo* nodo = TreeView1->Selected();
  if (!nodo || nodo->Level() != 1) return;
  Label25->setText(QStringLiteral("Profesor: ") + nodo->Text());
  rotuloprofesor = Label25->text();
}

void TFEdit::Edit1Change(QObject* Sender) {
  // Only the user's change: the periods enabled belong to the fields as they were.
  auto* campo = dynamic_cast<plataforma::Edicion*>(Sender);
  if (campo && campo->Modified()) Deshabilitarcasillas();
}

void TFEdit::Edit1KeyPress(QObject*, char16_t& Key) {
  if (!tarvelo::Aceptaennombre(Key)) Key = 0;
}

void TFEdit::Edit3KeyPress(QObject*, char16_t& Key) {
  if (tarvelo::Aceptaendivision(Edit3->Text().toStdU16String(), Key)) return;
  Key = 0;
  plataforma::Pitar();
}

void TFEdit::SpeedButton4Click(QObject* Sender) {
  auto* boton = dynamic_cast<plataforma::Botonrapido*>(Sender);
  if (!boton) return;
  Alternarcasillas(boton->Tag < 6 ? u'd' : u'h', boton->Tag);
}

void TFEdit::Alternarcasillas(char16_t modo, std::int32_t valor) {
  // Each enabled box is inverted by itself; a disabled one keeps its state.
  for (int n : tarvelo::Casillasdelinea(modo, valor)) {
    QCheckBox* casilla = casillas[std::size_t(n - 1)];
    if (casilla->isEnabled()) casilla->setChecked(!casilla->isChecked());
  }
}
