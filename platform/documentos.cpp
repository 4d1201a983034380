#include "platform/documentos.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace plataforma {
namespace {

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
};

Escritorio escritorio;
Documentos* actual = &escritorio;

}  // namespace

Documentos& Documentosactuales() { return *actual; }

void Establecerdocumentos(Documentos* documentos) { actual = documentos ? documentos : &escritorio; }

bool Abrirdocumento(const std::string& ruta) { return actual->Abrirdocumento(ruta); }

bool Abrirdireccion(const std::string& direccion) { return actual->Abrirdireccion(direccion); }

std::string Archivodelprograma(const std::string& nombre) {
  return QCoreApplication::applicationDirPath().toStdString() + "/" + nombre;
}

}  // namespace plataforma
