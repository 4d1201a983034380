#include "platform/documentos.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace plataforma {
namespace {

// How long the desktop is given to say which program opens a kind of file.
constexpr int kEsperadearranque = 3000;  // ms
constexpr int kEsperaderespuesta = 5000;

class Escritorio final : public Documentos {
 public:
  bool Abrirdocumento(const std::string& ruta) override {
    if (ruta.empty()) return false;
    QString absoluta = QFileInfo(QString::fromStdString(ruta)).absoluteFilePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absoluta));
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
