#pragma once
// One running instance per user. The first instance holds a lock on
// "TarveloVormelquist.lock" in the user's runtime folder for as long as it
// lives (the system drops it with the process, also when it is killed) and
// listens on a user-only local socket beside it. A later instance finds the
// lock taken, tells the first one the window title it looks for, and ends;
// the first raises its main window only when the title is exactly that.
#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace plataforma {

class Instanciaunica : public QObject {
 public:
  // carpeta: the folder for the lock and the socket; empty = the user's runtime folder.
  explicit Instanciaunica(QString carpeta = {}, QObject* padre = nullptr);
  ~Instanciaunica() override;

  // True when this process is now the only instance. False when another one
  // runs; it has then been asked to raise the window titled titulo (waiting
  // at most a second for it to take the request).
  bool Tomar(const QString& titulo);

  // The window a later instance may raise.
  void Establecerventana(QWidget* ventana) { this->ventana = ventana; }

 private:
  void Atender();
  QString carpeta;
  int fd = -1;
  QLocalServer* servidor = nullptr;
  QWidget* ventana = nullptr;
};

}  // namespace plataforma
