#pragma once
// The status bar of a main window. In its normal mode it shows the hint of the
// control under the mouse, as Qt's status bar does; in its simple mode one
// full-width line shows its simple text, centred when the text begins with a
// tab. Every hint shown is also kept as the simple text.
#include <QStatusBar>
#include <QString>

class QLabel;

namespace plataforma {

class Barradeestado : public QStatusBar {
 public:
  explicit Barradeestado(QWidget* padre = nullptr);

  bool SimplePanel() const { return simple; }
  void SetSimplePanel(bool valor);
  QString SimpleText() const { return texto; }
  void SetSimpleText(const QString& valor);
  // What the simple line shows now (empty in the normal mode).
  QString Linea() const;

 private:
  void Mostrar();
  QLabel* linea;
  bool simple = false;
  QString texto;
};

}  // namespace plataforma
