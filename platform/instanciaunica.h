#pragma once
// One running instance per user. The first instance holds a lock on
// "TarveloVormelquist.lock" in the user's runtime folder for as long as it
// lives (the system drops it with the process, also when it is killed) and
// listens on a user-only local socket beside it. A later instance finds the
// lock taken, tells the first one the window title it looks for, and ends;
// the first raises its main window only when the title is exactly that.
// With no absolute runtime folder, or a lock the system cannot give (any
// failure but "held by another"), the program runs without the rule.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;

namespace plataforma {

class Instanciaunica : public QObject {
 public:
  // carpeta: the folder for the lock and the socket; empty = the user's
  // runtime folder. A folder that is not absolute (Qt gives an empty one
  // when the runtime folder is missing or not the user's) means no lock.
  explicit Instanciaunica(QString carpeta = {}, QObject* padre = nullptr);
  ~Instanciaunica() override;

  // True when this process may run: it is now the only instance, or the
  // rule cannot be kept here (no runtime folder, no lock to be had). False
  // only when another instance holds the lock; it has then been asked to
  // raise the window titled titulo (waiting at most a second for it to take
  // the request).
  bool Tomar(const QString& titulo);

  // The window a later instance may raise; forgotten when it is destroyed.
  void Establecerventana(QWidget* ventana) { this->ventana = ventana; }

 private:
  void Atender();
  QString carpeta;
  int fd = -1;
  QLocalServer* servidor = nullptr;
  // A request may come while a failed start shows its message, after the
  // window is gone.
  QPointer<QWidget> ventana;
};

// Tests make the lock fail: the function takes the place of flock(2) in
// Tomar; nullptr goes back to flock(2).
using Funciondebloqueo = int (*)(int fd, int operacion);
void Establecerbloqueo(Funciondebloqueo funcion);

}  // namespace plataforma
