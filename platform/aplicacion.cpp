/*
 * Sets Spanish as the default locale and for Qt's own texts at construction, then passes event
 * delivery through a catch-all.
 */
#include "platform/aplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/excepciones.h"

namespace plataforma {

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  traduccion = new QTranslator(this);
  // When no catalogue loads, nothing is installed and Qt's texts stay in their source English.
  if (traduccion->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(traduccion);
}

Aplicacion::~Aplicacion() = default;

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
  try {
    return QApplication::notify(receptor, evento);
  } catch (...) {
    // Caught here because an exception must not unwind through Qt's event loop.
    Mostrarexcepcionactual(QApplication::activeWindow());
    return false;
  }
}

}  // namespace plataforma
