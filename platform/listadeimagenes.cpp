/*
 * Stores pictures in the order added; none is removed, so an index stays valid.
 */
#include "platform/listadeimagenes.h"

namespace plataforma {

Listadeimagenes::Listadeimagenes(QObject* padre, QSize tamano_) : QObject(padre), tamano(tamano_) {}

int Listadeimagenes::Add(const QPixmap& imagen) {
  // A null picture still takes an index. Proportions are kept: 32x16 becomes 16x8 in a 16x16 list.
  imagenes.push_back(imagen.isNull() || imagen.size() == tamano
                         ? imagen
                         : imagen.scaled(tamano, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return Count() - 1;
}

QPixmap Listadeimagenes::Imagen(int indice) const {
  if (indice < 0 || indice >= Count()) return {};
  return imagenes[static_cast<std::size_t>(indice)];
}

}  // namespace plataforma
