#include "platform/documentos.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plataforma {
namespace {

// How long the desktop is given to say which program opens a kind of file.
constexpr int kEsperadearranque = 3000;  // ms
constexpr int kEsperaderespuesta = 5000;

long long Milisegundos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Runs "<abridor> <archivo>" (two arguments, no shell) and tells whether it
// did not fail within kMomentodelabridor: exit 0, or still running then.
// The opener of a plain desktop runs the program in its own process and ends
// only with it, so nothing may wait for it longer, nor keep it as our child:
// an intermediate process starts it, watches it for the moment and ends
// with its exit code (0 when it still runs); we reap the intermediate at
// once, and an opener that stays open belongs to the system from then on.
// The opener gets its own session (a Ctrl+C for us is not for the editor),
// none of our descriptors (the open record files) and nothing on standard
// input and output; its errors go where ours go. Between fork and exec only
// calls that are safe in the child of a process with threads.
bool Lanzarabridor(const std::string& abridor, const std::string& archivo) {
  std::string programa = abridor;
  std::string argumento = archivo;
  char* argumentos[] = {programa.data(), argumento.data(), nullptr};
  const int nulo = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nulo < 0) return false;
  const pid_t intermedio = fork();
  if (intermedio == 0) {
    struct sigaction predeterminada = {};
    predeterminada.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &predeterminada, nullptr);
    sigset_t ninguna;
    sigemptyset(&ninguna);
    sigprocmask(SIG_SETMASK, &ninguna, nullptr);
    const pid_t hijo = fork();
    if (hijo == 0) {
      setsid();
      sigaction(SIGPIPE, &predeterminada, nullptr);
      dup2(nulo, STDIN_FILENO);
      dup2(nulo, STDOUT_FILENO);
      syscall(SYS_close_range, 3U, ~0U, 0U);  // kernels without it: CLOEXEC still holds
      execv(programa.c_str(), argumentos);
      _exit(127);
    }
    if (hijo < 0) _exit(126);
    const long long hasta = Milisegundos() + kMomentodelabridor;
    const timespec paso{0, 10 * 1000 * 1000};
    while (Milisegundos() < hasta) {
      int estado = 0;
      const pid_t r = waitpid(hijo, &estado, WNOHANG);
      if (r == hijo) _exit(WIFEXITED(estado) ? WEXITSTATUS(estado) : 125);
      if (r < 0 && errno != EINTR) _exit(125);
      nanosleep(&paso, nullptr);
    }
    _exit(0);
  }
  close(nulo);
  if (intermedio < 0) return false;
  int estado = 0;
  pid_t r;
  do r = waitpid(intermedio, &estado, 0);
  while (r < 0 && errno == EINTR);
  return r == intermedio && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

class Escritorio final : public Documentos {
 public:
  // The desktop's own opener, xdg-open; where there is none, Qt's way to the
  // desktop (it may know another launcher), whose answer is all we learn.
  bool Abrirdocumento(const std::string& ruta) override {
    if (ruta.empty()) return false;
    const QString absoluta = QFileInfo(QString::fromStdString(ruta)).absoluteFilePath();
    const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (abridor.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(absoluta));
    return Lanzarabridor(QFile::encodeName(abridor).toStdString(), QFile::encodeName(absoluta).toStdString());
  }
  bool Abrirdireccion(const std::string& direccion) override {
    QUrl url(QString::fromStdString(direccion), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    return QDesktopServices::openUrl(url);
  }
  // "xdg-mime query default <type>", the type one argument of its own.
  std::string Programapredeterminado(const std::string& tipomime) override {
    if (tipomime.empty()) return {};
    QProcess consulta;
    consulta.setProcessChannelMode(QProcess::SeparateChannels);
    consulta.setStandardInputFile(QProcess::nullDevice());
    consulta.start(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"), QString::fromStdString(tipomime)});
    if (!consulta.waitForStarted(kEsperadearranque)) return {};
    if (!consulta.waitForFinished(kEsperaderespuesta)) {
      consulta.kill();
      consulta.waitForFinished(1000);
      return {};
    }
    if (consulta.exitStatus() != QProcess::NormalExit || consulta.exitCode() != 0) return {};
    return QString::fromLocal8Bit(consulta.readAllStandardOutput().left(4096)).trimmed().toStdString();
  }
};

Escritorio escritorio;
Documentos* actual = &escritorio;

}  // namespace

Documentos& Documentosactuales() { return *actual; }

void Establecerdocumentos(Documentos* documentos) { actual = documentos ? documentos : &escritorio; }

bool Abrirdocumento(const std::string& ruta) { return actual->Abrirdocumento(ruta); }

bool Abrirdireccion(const std::string& direccion) { return actual->Abrirdireccion(direccion); }

std::string Programapredeterminado(const std::string& tipomime) {
  return actual->Programapredeterminado(tipomime);
}

bool Hayprogramapara(const std::string& tipomime) { return !Programapredeterminado(tipomime).empty(); }

bool Mostrardocumento(const std::string& ruta, bool hayprograma, const std::function<void()>& avisar) {
  if (!hayprograma) avisar();
  const bool abierto = Abrirdocumento(ruta);
  if (hayprograma && !abierto) avisar();
  return hayprograma && abierto;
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
