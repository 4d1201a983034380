#pragma once
// The tree view: nodes in absolute (pre-order) order with their levels, the
// children of every node kept sorted by text in Spanish order, pictures from
// an image list, a change event 50 ms after the last selection change, and
// save and load in the index file's formats.
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "store/indice.h"

namespace plataforma {

class Arbol;
class Listadeimagenes;

class Nodo : public QTreeWidgetItem {
 public:
  Nodo() = default;

  QString Text() const { return text(0); }
  // Changes the text and moves the node to its sorted place among its siblings.
  void SetText(const QString& texto);
  // 0 for a top node.
  int Level() const;
  Nodo* Parent() const { return static_cast<Nodo*>(parent()); }
  // Position in the whole tree, counted depth first from 0.
  int AbsoluteIndex() const;
  int Count() const { return childCount(); }
  Nodo* Item(int indice) const { return static_cast<Nodo*>(child(indice)); }

  // Pictures of the tree's image list: shown normally and when selected; -1 none.
  int ImageIndex() const { return imagen; }
  void SetImageIndex(int indice);
  int SelectedIndex() const { return seleccionada; }
  void SetSelectedIndex(int indice);

  Arbol* Tree() const;

 private:
  friend class Arbol;
  void Mostrarimagenes();
  int imagen = -1;
  int seleccionada = -1;
};

class Arbol : public QTreeWidget {
 public:
  explicit Arbol(QWidget* padre = nullptr);

  Listadeimagenes* Images() const { return imagenes; }
  void SetImages(Listadeimagenes* lista);

  // Every node, depth first: the order of absolute indexes.
  std::vector<Nodo*> Nodos() const;
  int Count() const;
  // The node at an absolute index, nullptr outside the tree.
  Nodo* Item(int indice) const;
  // A node added as the last sibling of another (a top node when nullptr), or
  // as a child; either way placed in sorted order.
  Nodo* Add(Nodo* hermano, const QString& texto);
  Nodo* AddChild(Nodo* padre, const QString& texto);
  void Delete(Nodo* nodo);
  void Clear();

  Nodo* Selected() const { return static_cast<Nodo*>(currentItem()); }
  void SetSelected(Nodo* nodo);

  // Runs ChangeDelay ms after the last change of the selection, by the user
  // or the program, with the node then selected (nullptr when none).
  std::function<void(Nodo*)> OnChange;
  int ChangeDelay = 50;
  // Runs a pending change event now (tests, and a form that must not wait).
  void Vaciarcambio();
  bool Cambiopendiente() const { return temporizador.isActive(); }

  // The tree as index lines, and a tree built from them (all nodes replaced).
  std::vector<tarvelo::Lineadeindice> Lineas() const;
  void Cargarlineas(const std::vector<tarvelo::Lineadeindice>& lineas);

  // Saves in the given form, or in the one last loaded (the 8-bit code page
  // before any load). The file is replaced whole and created owner-only.
  void SaveToFile(const std::string& ruta, tarvelo::Codificacion codificacion);
  void SaveToFile(const std::string& ruta) { SaveToFile(ruta, codificacion); }
  // Replaces every node with the file's; a file that cannot be read or is
  // malformed throws Error and leaves the tree as it was.
  void LoadFromFile(const std::string& ruta);
  tarvelo::Codificacion Codificacionleida() const { return codificacion; }

  void Repaint();

  // Where a node with this text goes among a parent's children (after equal texts).
  static bool Antes(const QString& a, const QString& b);

 private:
  friend class Nodo;
  void Colocar(QTreeWidgetItem* padre, Nodo* nodo);
  Listadeimagenes* imagenes = nullptr;
  tarvelo::Codificacion codificacion = tarvelo::Codificacion::ansi;
  QTimer temporizador;
};

}  // namespace plataforma
