#include "platform/instanciaunica.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace plataforma {
namespace {

constexpr const char* kNombre = "TarveloVormelquist";

Funciondebloqueo bloqueo = nullptr;

int Bloquear(int fd) {
  int r;
  do {
    r = bloqueo ? bloqueo(fd, LOCK_EX | LOCK_NB) : flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  return r;
}

}  // namespace

void Establecerbloqueo(Funciondebloqueo funcion) { bloqueo = funcion; }

Instanciaunica::Instanciaunica(QString carpeta_, QObject* padre)
    : QObject(padre), carpeta(std::move(carpeta_)) {
  if (carpeta.isEmpty()) carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

Instanciaunica::~Instanciaunica() {
  // The server removes its socket file by name as it closes: that must
  // happen while the lock is still ours, or it could remove the socket of
  // an instance that took the lock in between, which no later start could
  // then reach.
  delete servidor;
  if (fd >= 0) close(fd);  // gives the lock back
}

bool Instanciaunica::Tomar(const QString& titulo) {
  // Without a usable runtime folder one instance cannot be enforced; the
  // program still starts rather than refuse to work, and never puts its
  // lock or socket in the root or a relative folder.
  if (!carpeta.startsWith(QLatin1Char('/'))) return true;
  const QString base = carpeta + "/" + kNombre;
  fd = open(QString(base + ".lock").toUtf8().constData(),
            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (Bloquear(fd) != 0) {
    const int error = errno;
    close(fd);
    fd = -1;
    // Only a lock held by another process means another instance; any other
    // failure (no locks on that file system, none left) runs without one.
    if (error != EWOULDBLOCK) return true;
    QLocalSocket socket;
    socket.connectToServer(base);
    if (socket.waitForConnected(1000)) {
      socket.write(titulo.toUtf8() + "\n");
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
    }
    return false;
  }
  // The lock is ours: a socket file left by a killed instance is stale.
  QLocalServer::removeServer(base);
  servidor = new QLocalServer(this);
  servidor->setSocketOptions(QLocalServer::UserAccessOption);
  if (servidor->listen(base))
    connect(servidor, &QLocalServer::newConnection, this, &Instanciaunica::Atender);
  return true;
}

void Instanciaunica::Atender() {
  while (QLocalSocket* socket = servidor->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > 1024) socket->abort();  // not one of ours
        return;
      }
      const QString pedido = QString::fromUtf8(socket->readLine(1024)).chopped(1);
      if (ventana && ventana->windowTitle() == pedido) {
        if (ventana->isMinimized()) ventana->showNormal();
        ventana->raise();
        ventana->activateWindow();
      }
      socket->disconnectFromServer();
    });
  }
}

}  // namespace plataforma
