/*
 * Hands addresses to the desktop and asks xdg-mime for default programs, through a service that
 * can be replaced. A replacement is not owned, so it must stay alive until another or nullptr is
 * set.
 */
#include "app/documentos.h"

#include <QDesktopServices>
#include <QProcess>

namespace {

Documentos* servicio = nullptr;

}  // namespace

Documentos& Serviciodedocumentos() {
  static Documentosdelescritorio escritorio;
  return servicio ? *servicio : escritorio;
}

void Establecerdocumentos(Documentos* nuevo) { servicio = nuevo; }

void Documentosdelescritorio::Abrir(const QUrl& direccion) { QDesktopServices::openUrl(direccion); }

QString Documentosdelescritorio::Programapredeterminado(const QString& tipomime) {
  QProcess consulta;
  consulta.setProcessChannelMode(QProcess::SeparateChannels);
  consulta.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), tipomime});
  // The caller is blocked meanwhile: up to 3 seconds for the start, 5 for the answer and 1 more
  // after a kill.
  if (!consulta.waitForStarted(3000)) return {};
  if (!consulta.waitForFinished(5000)) {
    consulta.kill();
    consulta.waitForFinished(1000);
    return {};
  }
  if (consulta.exitStatus() != QProcess::NormalExit || consulta.exitCode() != 0) return {};
  return QString::fromLocal8Bit(consulta.readAllStandardOutput().left(4096)).trimmed();
}

bool Haylectorpdf() {
  return !Serviciodedocumentos().Programapredeterminado(QStringLiteral("application/pdf")).isEmpty();
}
