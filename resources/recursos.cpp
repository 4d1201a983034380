/*
 * Turns picture indices and fixed resource paths into icons, building a new QIcon on each call.
 */
#include "resources/recursos.h"

namespace recursos {

int Cantidaddeimagenes() { return TARVELO_CANTIDAD_ICONOS; }

QString Rutaimagen(int indice) {
  // With three pictures, index 2 gives ":/iconos/2.png", while 3 and -1 give an empty text.
  if (indice < 0 || indice >= Cantidaddeimagenes()) return {};
  return QStringLiteral(":/iconos/%1.png").arg(indice);
}

QIcon Icono(int indice) {
  const QString ruta = Rutaimagen(indice);
  // QIcon finds the "@2x" picture next to the named one by itself.
  return ruta.isEmpty() ? QIcon() : QIcon(ruta);
}

QIcon Iconoaplicar() { return QIcon(QStringLiteral(":/botones/aplicar.png")); }

QIcon Iconodetener() {
  QIcon icono(QStringLiteral(":/botones/detener.png"));
  // Without pictures of its own for the Disabled mode, Qt would derive the greyed look from the
  // normal one.
  icono.addFile(QStringLiteral(":/botones/detener_inactivo.png"), QSize(16, 16), QIcon::Disabled);
  icono.addFile(QStringLiteral(":/botones/detener_inactivo@2x.png"), QSize(32, 32), QIcon::Disabled);
  return icono;
}

QIcon Iconodeprograma() {
  QIcon icono;
  for (int lado : {16, 24, 32, 48, 64, 128, 256})
    icono.addFile(QStringLiteral(":/programa/tarvelo-%1.png").arg(lado), QSize(lado, lado));
  return icono;
}

}  // namespace recursos
