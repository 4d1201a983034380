#include "platform/aplicacion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/excepciones.h"

namespace plataforma {

void Ocupardescriptoresestandar() {
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
    const int nulo = open("/dev/null", O_RDWR);
    if (nulo >= 0 && nulo != descriptor) {
      dup2(nulo, descriptor);
      close(nulo);
    }
  }
}

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  traduccion = new QTranslator(this);
  if (traduccion->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(traduccion);
}

Aplicacion::~Aplicacion() = default;

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
  try {
    return QApplication::notify(receptor, evento);
  } catch (...) {
    Mostrarexcepcionactual(QApplication::activeWindow());
    return false;
  }
}

}  // namespace plataforma
