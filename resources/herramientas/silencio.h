#pragma once
// The build tools run on Qt's offscreen platform with no session around them;
// Qt's warnings about the missing session folder are noise in the build log.
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace herramientas {

inline void Silenciaravisosdeentorno() {
  static const QtMessageHandler anterior = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo == QtWarningMsg && texto.startsWith(QLatin1String("QStandardPaths:"))) return;
    if (anterior)
      anterior(tipo, contexto, texto);
    else
      std::fprintf(stderr, "%s\n", qPrintable(texto));
  });
}

}  // namespace herramientas
