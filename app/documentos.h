#pragma once
// Opening a document or a web page with the user's own programs, and asking
// which program opens a kind of file. Tests put a recorder in its place.
#include <QString>
#include <QUrl>

class Documentos {
 public:
  virtual ~Documentos() = default;
  // Hands a local file or a web address to the desktop; the outcome is not
  // looked at, and nothing waits for the program that opens it.
  virtual void Abrir(const QUrl& direccion) = 0;
  // The desktop entry of the program that opens this MIME type, empty when
  // there is none or the question cannot be asked.
  virtual QString Programapredeterminado(const QString& tipomime) = 0;
};

// The service in use: the desktop's unless a test has set another.
Documentos& Serviciodedocumentos();
// Sets the service (not owned); nullptr goes back to the desktop's.
void Establecerdocumentos(Documentos* servicio);

// The desktop's own: QDesktopServices, and "xdg-mime query default" run with
// an argument list and a time-out.
class Documentosdelescritorio : public Documentos {
 public:
  void Abrir(const QUrl& direccion) override;
  QString Programapredeterminado(const QString& tipomime) override;
};

// True when some program is registered to open PDF files.
bool Haylectorpdf();
