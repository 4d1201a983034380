#pragma once
// The application object. It speaks Spanish in Qt's own texts (context menus,
// file dialogs) and is the last net of the exception boundary: an exception
// that escapes any event, bound or not, is shown as the standard error display
// and the event loop goes on.
#include <QApplication>

class QTranslator;

namespace plataforma {

// Puts /dev/null on each of standard input, output and error that is closed.
// Called first, before anything opens a descriptor: a program started with
// one closed ("tarvelo 2>&-") would otherwise find its next file there (the
// display's socket, a record file), where every warning Qt writes to
// standard error would land, and which the desktop's opener would take for
// the program's standard error. Without /dev/null they stay closed.
void Ocupardescriptoresestandar();

class Aplicacion : public QApplication {
 public:
  Aplicacion(int& argc, char** argv);
  ~Aplicacion() override;
  bool notify(QObject* receptor, QEvent* evento) override;

 private:
  QTranslator* traduccion = nullptr;
};

}  // namespace plataforma
