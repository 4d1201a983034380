// Starts of the real program for one user: the second ends at once with 0
// and the first goes on; once the first is killed a new start runs. One
// started with its standard descriptors closed finds /dev/null on them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <functional>
#include <string>

#include "tests/support/carpetas.h"

namespace {

class Dosprocesos : public prueba::ConEntorno {
 protected:
  void Iniciar(QProcess& p, std::function<void()> antesdeexec = {}) {
    if (antesdeexec) p.setChildProcessModifier(antesdeexec);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(TARVELO_EJECUTABLE), {});
    ASSERT_TRUE(p.waitForStarted(10000));
  }
  // True when some process holds the single-instance lock.
  bool Bloqueado() {
    int fd = open((entorno.Raiz() + "/runtime/TarveloVormelquist.lock").c_str(),
                  O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool tomado = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return tomado;
  }
  // Waits (generously: this is no measure of speed) until p holds the lock.
  bool Esperarbloqueo(QProcess& p) {
    for (int i = 0; i < 1500; ++i) {
      if (p.state() != QProcess::Running) return false;
      if (Bloqueado()) return true;
      QThread::msleep(20);
    }
    return false;
  }
  void Matar(QProcess& p) {
    p.kill();
    p.waitForFinished(10000);
  }
};

TEST_F(Dosprocesos, LaSegundaTerminaYLaPrimeraSigue) {
  QProcess primera;
  Iniciar(primera);
  ASSERT_TRUE(Esperarbloqueo(primera));

  QProcess segunda;
  QElapsedTimer reloj;
  reloj.start();
  Iniciar(segunda);
  ASSERT_TRUE(segunda.waitForFinished(20000));
  RecordProperty("milisegundos_de_la_segunda", int(reloj.elapsed()));
  EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(segunda.exitCode(), 0);

  EXPECT_EQ(primera.state(), QProcess::Running);
  EXPECT_TRUE(Bloqueado());

  // Killed, the first leaves its lock file and socket behind: they do not
  // stop the next start.
  Matar(primera);
  EXPECT_FALSE(Bloqueado());
  QProcess tercera;
  Iniciar(tercera);
  EXPECT_TRUE(Esperarbloqueo(tercera));
  EXPECT_EQ(tercera.state(), QProcess::Running);
  Matar(tercera);
}

// Started as "tarvelo <&- >&- 2>&-": the program's own files (the
// display's socket, its lock, its record files) never land on 0, 1 or 2,
// where Qt's warnings would be written into them and the desktop's opener
// would take one for standard error; /dev/null stands there instead.
TEST_F(Dosprocesos, ArrancadaSinDescriptoresEstandarTieneDevNullEnEllos) {
  QProcess programa;
  Iniciar(programa, [] {
    close(STDIN_FILENO);
    close(STDOUT_FILENO);
    close(STDERR_FILENO);
  });
  ASSERT_TRUE(Esperarbloqueo(programa));
  const std::string fd = "/proc/" + std::to_string(programa.processId()) + "/fd/";
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    char destino[4096];
    const ssize_t n = readlink((fd + std::to_string(d)).c_str(), destino, sizeof destino);
    EXPECT_EQ(n < 0 ? std::string("cerrado") : std::string(destino, std::size_t(n)), "/dev/null");
  }
  Matar(programa);
}

}  // namespace
