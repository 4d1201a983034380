// Build tool: composes the user's guide from its Markdown source into an A4
// PDF with a cover, a table of contents with page numbers and numbered pages.
//   tarvelo_componer_ayuda <ayuda.md> <salida.pdf> <versión>
// The pictures the guide names ("iconos/3.png", "imagenes/puntero.png", ...)
// are the program's own drawings, drawn here at print resolution.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "guia.h"
#include "silencio.h"

namespace {

// The same source must give the same bytes: the writer stamps the time of
// the run, which is blanked here (with blanks of the same length, so that
// the offsets of the file's index stay right).
bool Quitarfechadecreacion(const std::string& ruta) {
  QFile archivo(QString::fromLocal8Bit(ruta.c_str()));
  if (!archivo.open(QIODevice::ReadWrite)) return false;
  QByteArray bytes = archivo.readAll();
  static const QRegularExpression fecha(QStringLiteral("/CreationDate \\(D:[0-9]{14}[^)]*\\)"));
  const auto encontrada = fecha.match(QString::fromLatin1(bytes));
  if (!encontrada.hasMatch()) return true;
  bytes.replace(encontrada.capturedStart(), encontrada.capturedLength(), QByteArray(encontrada.capturedLength(), ' '));
  return archivo.seek(0) && archivo.write(bytes) == bytes.size() && archivo.flush();
}

}  // namespace

int main(int argc, char** argv) {
  herramientas::Silenciaravisosdeentorno();
  QGuiApplication aplicacion(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "uso: tarvelo_componer_ayuda <ayuda.md> <salida.pdf> <versión>\n");
    return 2;
  }
  QFile fuente(QString::fromLocal8Bit(argv[1]));
  if (!fuente.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "tarvelo_componer_ayuda: no se puede leer %s\n", argv[1]);
    return 1;
  }
  const QString texto = QString::fromUtf8(fuente.readAll());
  const QString version = QString::fromUtf8(argv[3]);

  // Written beside the target and moved over it at the end, so that a failed
  // run never leaves half a document where the program looks for it.
  const std::string destino = argv[2];
  const std::string temporal = destino + ".tmp";
  {
    QPdfWriter pdf(QString::fromLocal8Bit(temporal.c_str()));
    guia::Prepararpdf(pdf, version);
    guia::Guia documento(pdf, version);
    documento.Componer(texto);
    if (!documento.Faltantes().isEmpty()) {
      std::fprintf(stderr, "tarvelo_componer_ayuda: imágenes desconocidas: %s\n",
                   qPrintable(documento.Faltantes().join(", ")));
      std::filesystem::remove(temporal);
      return 1;
    }
    if (!documento.Imprimir(pdf)) {
      std::fprintf(stderr, "tarvelo_componer_ayuda: no se pudo escribir %s\n", temporal.c_str());
      std::filesystem::remove(temporal);
      return 1;
    }
  }
  if (!Quitarfechadecreacion(temporal)) {
    std::fprintf(stderr, "tarvelo_componer_ayuda: no se pudo completar %s\n", temporal.c_str());
    std::filesystem::remove(temporal);
    return 1;
  }
  std::error_code error;
  std::filesystem::rename(temporal, destino, error);
  if (error) {
    std::fprintf(stderr, "tarvelo_componer_ayuda: %s: %s\n", destino.c_str(), error.message().c_str());
    return 1;
  }
  return 0;
}
