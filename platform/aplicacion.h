#pragma once
// The application object. It speaks Spanish in Qt's own texts (context menus,
// file dialogs) and is the last net of the exception boundary: an exception
// that escapes any event, bound or not, is shown as the standard error display
// and the event loop goes on.
#include <QApplication>

class QTranslator;

namespace plataforma {

class Aplicacion : public QApplication {
 public:
  Aplicacion(int& argc, char** argv);
  ~Aplicacion() override;
  bool notify(QObject* receptor, QEvent* evento) override;

 private:
  QTranslator* traduccion = nullptr;
};

}  // namespace plataforma
