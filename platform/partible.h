#pragma once
// Text a narrow box can wrap everywhere. A word-wrapped label breaks lines
// only where words end, so a path with a long name in it (a set file of 200
// letters, a folder with no "/" for a whole line) runs past the box's edge
// and its end, ".tvl" or the name itself, is never seen. Inside such a long
// run a zero-width space goes after every character: the label then breaks
// the run wherever the line is full, and shows nothing more.
//
// Only the screen shows them: a screen reader would spell such a path one
// character at a time, and a path copied with them is no path. A label
// shown through Mostrarpartible gives assistive technology the text itself,
// and what is copied from it loses them.
#include <QString>

class QLabel;

namespace plataforma {

// Runs of more than this many characters without a blank are made breakable.
inline constexpr int kLargopartible = 24;
// What goes between the characters of such a run.
inline constexpr QChar kEspaciosinancho{0x200B};

QString Textopartible(const QString& texto);

// The text without what Textopartible put in.
QString Sinpartir(QString texto);

// Shows `texto` in the label as Textopartible makes it, with the text itself
// as the label's accessible name; while the label holds a selection, what
// this program puts on the clipboard or the selection (a copy, or a
// selection made with the mouse) is taken without the zero-width spaces.
void Mostrarpartible(QLabel& etiqueta, const QString& texto);

}  // namespace plataforma
