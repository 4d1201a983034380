#pragma once
// Text a narrow box can wrap everywhere. A word-wrapped label breaks lines
// only where words end, so a path with a long name in it (a set file of 200
// letters, a folder with no "/" for a whole line) runs past the box's edge
// and its end, ".tvl" or the name itself, is never seen. Inside such a long
// run a zero-width space goes after every character: the label then breaks
// the run wherever the line is full, and shows nothing more.
#include <QString>

namespace plataforma {

// Runs of more than this many characters without a blank are made breakable.
inline constexpr int kLargopartible = 24;
// What goes between the characters of such a run.
inline constexpr QChar kEspaciosinancho{0x200B};

QString Textopartible(const QString& texto);

}  // namespace plataforma
