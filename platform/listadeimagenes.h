#pragma once
// A numbered list of small pictures of one size, shared by a tree and menus.
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <vector>

namespace plataforma {

class Listadeimagenes : public QObject {
 public:
  explicit Listadeimagenes(QObject* padre = nullptr, QSize tamano = QSize(16, 16));

  QSize Tamano() const { return tamano; }
  int Count() const { return static_cast<int>(imagenes.size()); }
  // Adds a picture (scaled to the list's size) and gives its index.
  int Add(const QPixmap& imagen);
  // The picture at an index; a null picture outside the list.
  QPixmap Imagen(int indice) const;

 private:
  QSize tamano;
  std::vector<QPixmap> imagenes;
};

}  // namespace plataforma
