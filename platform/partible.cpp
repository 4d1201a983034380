#include "platform/partible.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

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

QString Sinpartir(QString texto) { return texto.remove(kEspaciosinancho); }

namespace {

// Takes the breaks out of what is copied from its label.
class Limpiadordecopias final : public QObject {
 public:
  explicit Limpiadordecopias(QLabel& etiqueta) : QObject(&etiqueta), etiqueta(etiqueta) {
    setObjectName(QStringLiteral("Limpiadordecopias"));
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &Limpiadordecopias::Limpiar);
  }

 private:
  // Only what was copied from the label's selection: what another window
  // puts there is left as it is. Setting it again calls here again, with
  // nothing left to take out.
  void Limpiar(QClipboard::Mode modo) {
    if (!etiqueta.hasSelectedText()) return;
    QClipboard* portapapeles = QGuiApplication::clipboard();
    const QString copiado = portapapeles->text(modo);
    if (!copiado.contains(kEspaciosinancho)) return;
    // The selection ends its lines as a text document does.
    QString seleccion = etiqueta.selectedText();
    seleccion.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    if (Sinpartir(copiado) == Sinpartir(seleccion)) portapapeles->setText(Sinpartir(copiado), modo);
  }
  QLabel& etiqueta;
};

}  // namespace

void Mostrarpartible(QLabel& etiqueta, const QString& texto) {
  etiqueta.setText(Textopartible(texto));
  etiqueta.setAccessibleName(Sinpartir(texto));
  if (!etiqueta.findChild<QObject*>(QStringLiteral("Limpiadordecopias"), Qt::FindDirectChildrenOnly))
    new Limpiadordecopias(etiqueta);
}

}  // namespace plataforma
