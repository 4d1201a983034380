// The contiguity list: its items drawn by the form, and the status bar's one
// centred line that explains the grades while the list is open.
#include "app/TFEdit.h"
#include "app/contiguidad.h"
#include "app/diseno.h"
#include "platform/barradeestado.h"
#include "platform/lienzo.h"
#include "platform/listadesplegable.h"

namespace {

QString Q(std::u16string_view texto) { return QString::fromUtf16(texto.data(), qsizetype(texto.size())); }

}  // namespace

void TFEdit::ComboBox1DrawItem(QObject*, int Index, const QRect& Rect, plataforma::Lienzo& Canvas) {
  if (Index < 0 || std::size_t(Index) >= tarvelo::kGradosdecontiguidad.size()) return;
  Canvas.FillRect(Rect);
  Canvas.TextOut(Rect.left() + 1, Rect.top() + 1, Q(tarvelo::kGradosdecontiguidad[std::size_t(Index)]));
  StatusBar1->SetSimpleText(Q(tarvelo::kExplicacionesdecontiguidad[std::size_t(Index)]));
}

void TFEdit::ComboBox1DropDown(QObject*) {
  StatusBar1->SetSimplePanel(true);
  Ponerhint(ComboBox1, QStringLiteral("\t") + Q(tarvelo::kHintdecontiguidad));
}

void TFEdit::ComboBox1CloseUp(QObject*) { StatusBar1->SetSimplePanel(false); }
