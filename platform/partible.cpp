#include "platform/partible.h"

namespace plataforma {

namespace {

// A place between two characters where nothing may go: inside a surrogate
// pair, or before a mark that belongs to the character before it.
bool Unidos(QChar siguiente) { return siguiente.isLowSurrogate() || siguiente.isMark(); }

}  // namespace

QString Textopartible(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  qsizetype i = 0;
  while (i < texto.size()) {
    if (texto[i].isSpace()) {
      r += texto[i++];
      continue;
    }
    qsizetype fin = i;
    while (fin < texto.size() && !texto[fin].isSpace()) ++fin;
    const QStringView corrida = QStringView(texto).mid(i, fin - i);
    if (corrida.size() <= kLargopartible) {
      r += corrida;
    } else {
      for (qsizetype k = 0; k < corrida.size(); ++k) {
        r += corrida[k];
        if (k + 1 < corrida.size() && !Unidos(corrida[k + 1]) && corrida[k] != kEspaciosinancho)
          r += kEspaciosinancho;
      }
    }
    i = fin;
  }
  return r;
}

}  // namespace plataforma
