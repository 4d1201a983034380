// Build tool: draws the program's pictures and icons into a folder, from
// which the build packs them into the program's resources.
//   tarvelo_dibujar <folder>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

#include "dibujos.h"
#include "silencio.h"

namespace {

// Sizes of the application icon, for window managers and launchers.
const int ladosdeprograma[] = {16, 24, 32, 48, 64, 128, 256};

bool Guardar(const QImage& imagen, const QString& ruta, const char* formato, int calidad = -1) {
  if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) return false;
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly)) return false;
  if (!imagen.save(&archivo, formato, calidad)) {
    archivo.cancelWriting();
    return false;
  }
  return archivo.commit();
}

}  // namespace

int main(int argc, char** argv) {
  herramientas::Silenciaravisosdeentorno();
  QGuiApplication aplicacion(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "uso: tarvelo_dibujar <carpeta>\n");
    return 2;
  }
  // The build names every output file; the count of icons must agree.
  if (dibujos::Cantidaddeiconos() != TARVELO_CANTIDAD_ICONOS) {
    std::fprintf(stderr, "tarvelo_dibujar: %d iconos dibujados, %d esperados\n", dibujos::Cantidaddeiconos(),
                 TARVELO_CANTIDAD_ICONOS);
    return 1;
  }
  const QString carpeta = QString::fromLocal8Bit(argv[1]) + "/";
  bool bien = Guardar(dibujos::Puntero(), carpeta + "imagenes/puntero.png", "PNG");
  bien = bien && Guardar(dibujos::Acercade(), carpeta + "imagenes/acercade.jpg", "JPEG", 92);
  for (int i = 0; bien && i < dibujos::Cantidaddeiconos(); ++i) {
    bien = Guardar(dibujos::Icono(i, 16), carpeta + QString("iconos/%1.png").arg(i), "PNG") &&
           Guardar(dibujos::Icono(i, 32), carpeta + QString("iconos/%1@2x.png").arg(i), "PNG");
  }
  for (const QString& nombre : dibujos::Nombresdebotones()) {
    bien = bien && Guardar(dibujos::Boton(nombre, 16), carpeta + "botones/" + nombre + ".png", "PNG") &&
           Guardar(dibujos::Boton(nombre, 32), carpeta + "botones/" + nombre + "@2x.png", "PNG");
  }
  for (int lado : ladosdeprograma) {
    bien = bien && Guardar(dibujos::Iconodeprograma(lado), carpeta + QString("programa/tarvelo-%1.png").arg(lado), "PNG");
  }
  if (!bien) {
    std::fprintf(stderr, "tarvelo_dibujar: no se pudieron escribir los dibujos en %s\n", argv[1]);
    return 1;
  }
  return 0;
}
