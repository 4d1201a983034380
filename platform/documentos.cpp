#include "platform/documentos.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cerrno>

#include <unistd.h>

#include "platform/abridor.h"
#include "platform/excepciones.h"

namespace plataforma {
namespace {

// Where the requests awaiting the desktop live: one object of the
// application's, so they end with it and never outlive the event loop.
QObject* Pedidos() {
  static QPointer<QObject> pedidos;
  if (!pedidos && QCoreApplication::instance()) {
    pedidos = new QObject(QCoreApplication::instance());
    pedidos->setObjectName(QStringLiteral("Pedidosalescritorio"));
  }
  return pedidos;
}

// Runs a callback of a request from the event loop, inside the boundary.
template <class F>
void Llamar(F&& f) {
  Ejecutar(nullptr, std::forward<F>(f));
}

// An opener being watched: the read end of the watcher's pipe. Its one
// byte, or the end of the pipe, ends the request.
class Vigilancia final : public QObject {
 public:
  Vigilancia(QObject* padre, int tubo, Alfallar fallo) : QObject(padre), tubo(tubo), alfallar(std::move(fallo)) {
    if (tubo < 0) {
      // Nothing could be started: told from the event loop, as any failure.
      QTimer::singleShot(0, this, [this] { Terminar(kAbridorfallido); });
      return;
    }
    notificador = new QSocketNotifier(tubo, QSocketNotifier::Read, this);
    connect(notificador, &QSocketNotifier::activated, this, [this] {
      char byte = 0;
      const ssize_t n = read(this->tubo, &byte, 1);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
      notificador->setEnabled(false);
      Terminar(n == 1 ? byte : kAbridorabierto);  // a watcher gone without a word tells nothing
    });
  }
  ~Vigilancia() override {
    // The notifier goes before the descriptor it watches: once closed, its
    // number may already be another's.
    delete notificador;
    if (tubo >= 0) close(tubo);
  }

 private:
  void Terminar(char byte) {
    Alfallar fallo = std::move(alfallar);
    alfallar = nullptr;
    deleteLater();
    if (byte == kAbridorfallido && fallo) Llamar(fallo);
  }
  int tubo;
  QSocketNotifier* notificador = nullptr;
  Alfallar alfallar;
};

// A question to xdg-mime being awaited.
class Pregunta final : public QObject {
 public:
  Pregunta(QObject* padre, const std::string& tipomime, Respuestadeprograma r)
      : QObject(padre), respuesta(std::move(r)) {
    proceso = new QProcess(this);
    proceso->setProcessChannelMode(QProcess::SeparateChannels);
    proceso->setStandardInputFile(QProcess::nullDevice());
    connect(proceso, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
      if (e == QProcess::FailedToStart) Responder({});
    });
    connect(proceso, &QProcess::finished, this, [this](int codigo, QProcess::ExitStatus estado) {
      if (estado != QProcess::NormalExit || codigo != 0) return Responder({});
      Responder(QString::fromLocal8Bit(proceso->readAllStandardOutput().left(4096)).trimmed().toStdString());
    });
    QTimer::singleShot(kVigilanciadelabridor, this, [this] { Responder({}); });
    proceso->start(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"), QString::fromStdString(tipomime)});
  }
  ~Pregunta() override {
    // A question still running is not waited for: it is ended.
    if (proceso->state() != QProcess::NotRunning) {
      proceso->disconnect(this);
      proceso->kill();
      proceso->waitForFinished(1000);
    }
  }

 private:
  void Responder(const std::string& programa) {
    if (!respuesta) return;
    Respuestadeprograma r = std::move(respuesta);
    respuesta = nullptr;
    deleteLater();
    Llamar([&] { r(programa); });
  }
  QProcess* proceso = nullptr;
  Respuestadeprograma respuesta;
};

class Escritorio final : public Documentos {
 public:
  // The desktop's own opener, xdg-open; where there is none, Qt's way to the
  // desktop (it may know another launcher), whose answer is all we learn.
  void Abrirdocumento(const std::string& ruta, Alfallar alfallar) override {
    QObject* pedidos = Pedidos();
    const QString absoluta = QFileInfo(QString::fromStdString(ruta)).absoluteFilePath();
    const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!ruta.empty() && abridor.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(absoluta))) return;
    // -1, nothing started: an empty path, or Qt's way failed, or no process.
    const int tubo = ruta.empty() || abridor.isEmpty()
                         ? -1
                         : Lanzarabridor(QFile::encodeName(abridor).toStdString(),
                                         QFile::encodeName(absoluta).toStdString(), kVigilanciadelabridor);
    if (pedidos) new Vigilancia(pedidos, tubo, std::move(alfallar));
    else if (tubo >= 0) close(tubo);  // no event loop to tell anything to
  }
  bool Abrirdireccion(const std::string& direccion) override {
    QUrl url(QString::fromStdString(direccion), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    return QDesktopServices::openUrl(url);
  }
  // "xdg-mime query default <type>", the type one argument of its own.
  void Programapredeterminado(const std::string& tipomime, Respuestadeprograma respuesta) override {
    QObject* pedidos = Pedidos();
    if (!pedidos) return;
    if (tipomime.empty()) {
      QTimer::singleShot(0, pedidos, [r = std::move(respuesta)] { Llamar([&] { r({}); }); });
      return;
    }
    new Pregunta(pedidos, tipomime, std::move(respuesta));
  }
};

Escritorio escritorio;
Documentos* actual = &escritorio;

// The window a notice of a command goes to: the command's own while it is
// open, else the outermost of its chain of owners, the window that owns all
// the others (the viewer's notice, through the progress form, goes to the
// main window), else none.
class Destino {
 public:
  explicit Destino(QWidget* propietario) : propio(propietario) {
    QWidget* raiz = propietario;
    while (raiz && raiz->parentWidget()) raiz = raiz->parentWidget();
    principal = raiz ? raiz->window() : nullptr;
  }
  QWidget* Vigente() const { return propio ? propio.data() : principal.data(); }
  bool Hayventana() const { return propio || principal; }

 private:
  QPointer<QWidget> propio;
  QPointer<QWidget> principal;
};

void Avisar(const Destino& destino, const Avisodedocumento& aviso) {
  if (QWidget* ventana = destino.Vigente(); ventana && aviso) Ejecutar(ventana, [&] { aviso(ventana); });
}

void Entregar(const Destino& destino, const std::string& ruta, Avisodedocumento alfallar) {
  Abrirdocumento(ruta, [destino, alfallar = std::move(alfallar)] { Avisar(destino, alfallar); });
}

}  // namespace

Documentos& Documentosactuales() { return *actual; }

void Establecerdocumentos(Documentos* documentos) { actual = documentos ? documentos : &escritorio; }

void Abrirdocumento(const std::string& ruta, Alfallar alfallar) { actual->Abrirdocumento(ruta, std::move(alfallar)); }

bool Abrirdireccion(const std::string& direccion) { return actual->Abrirdireccion(direccion); }

void Programapredeterminado(const std::string& tipomime, Respuestadeprograma respuesta) {
  actual->Programapredeterminado(tipomime, std::move(respuesta));
}

void Abandonarpedidos() {
  // A copy: each request deleted leaves the list of children.
  if (QObject* pedidos = Pedidos()) qDeleteAll(QObjectList(pedidos->children()));
}

int Pedidospendientes() {
  QObject* pedidos = Pedidos();
  return pedidos ? static_cast<int>(pedidos->children().size()) : 0;
}

void Mostrardocumento(QWidget* propietario, const std::string& ruta, Avisodedocumento alfallar) {
  Entregar(Destino(propietario), ruta, std::move(alfallar));
}

void Mostrardocumento(QWidget* propietario, const std::string& ruta, const Preguntadeprograma& pregunta,
                      Avisodedocumento sinprograma, Avisodedocumento alfallar) {
  if (!pregunta) return Mostrardocumento(propietario, ruta, std::move(alfallar));
  pregunta([destino = Destino(propietario), ruta, sinprograma = std::move(sinprograma),
            alfallar = std::move(alfallar)](bool hayprograma) {
    // Everything closed while the desktop was asked: nobody waits for it.
    if (!destino.Hayventana()) return;
    // With no program named the desktop may still find a way (a browser
    // that reads PDF files): that no reader is installed is told only when
    // nothing opened the document.
    Entregar(destino, ruta, hayprograma ? alfallar : sinprograma);
  });
}

std::string Archivodelprogramaen(const std::string& carpeta, const std::string& nombre) {
  const std::string junto = carpeta + "/" + nombre;
  if (QFileInfo(QString::fromStdString(junto)).isFile()) return junto;
  const QString instalado =
      QDir::cleanPath(QString::fromStdString(carpeta + "/" + kCarpetainstalada + "/" + nombre));
  if (QFileInfo(instalado).isFile()) return instalado.toStdString();
  return junto;
}

std::string Archivodelprograma(const std::string& nombre) {
  return Archivodelprogramaen(QCoreApplication::applicationDirPath().toStdString(), nombre);
}

}  // namespace plataforma
