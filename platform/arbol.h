#pragma once
// The tree view: nodes in absolute (pre-order) order with their levels, the
// children of every node kept sorted by text in Spanish order, pictures from
// an image list, and a change event 50 ms after the last selection change.
// The selected node is the one the tree shows highlighted, however it got
// there (a click, a key, code, an assistive tool); the current node is only
// where the keys move from. It knows no file: a caller turns its nodes into
// a file and back.
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

namespace plataforma {

// A node as the tree gives and takes a whole tree: its level (0 a top node),
// its text and its picture (the same when selected; -1 none).
struct Lineadearbol {
  int nivel = 0;
  std::u16string texto;
  int imagen = -1;
  bool operator==(const Lineadearbol&) const = default;
};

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

  // The node shown highlighted, nullptr when none is: before the first
  // choice, after SetSelected(nullptr), and when the chosen node is deleted.
  // The user never takes the highlight off without choosing another node:
  // Ctrl+Space, Ctrl+click on the chosen node and a click on the empty space
  // below the nodes leave it where it is, as an assistive tool's unselect
  // does (the window's pages always show the node the tree shows chosen).
  Nodo* Selected() const;
  // Selects a node and makes it current (nullptr: none): the change event
  // follows after ChangeDelay ms.
  void SetSelected(Nodo* nodo);
  // Selects a node as it was before, with no change event at all (a pending
  // one is dropped too).
  void Restaurarseleccion(Nodo* nodo);

  // Runs ChangeDelay ms after the last change of the selection, by the user
  // or the program, with the node then selected (nullptr when none). Moving
  // only the current node (the focus arriving, Right opening a node) chooses
  // nothing.
  std::function<void(Nodo*)> OnChange;
  // The node the keys start from when the tree gets the focus with no node
  // selected or current: the caller's place in the tree, made current
  // without being selected. Unset or nullptr: Qt's own (the first node, the
  // first time the tree gets the focus).
  std::function<Nodo*()> Nododereposo;
  int ChangeDelay = 50;
  // A key pressed in the tree, before the tree handles it: the key's code
  // (Qt::Key) and its modifiers. Setting the code to 0 keeps the tree from
  // handling it.
  std::function<void(int& tecla, Qt::KeyboardModifiers modificadores)> OnKeyDown;
  // Runs a pending change event now (tests, and a form that must not wait).
  void Vaciarcambio();
  bool Cambiopendiente() const { return temporizador.isActive(); }

  // The whole tree, depth first, and a tree built from such lines (all nodes
  // replaced; a line deeper than a child of the one before it is taken as
  // that child).
  std::vector<Lineadearbol> Lineas() const;
  void Cargarlineas(const std::vector<Lineadearbol>& lineas);

  void Repaint();

  // Where a node with this text goes among a parent's children (after equal texts).
  static bool Antes(const QString& a, const QString& b);

 protected:
  // What a click or a key does to the selection: Qt's, save that a command
  // that would leave no node selected while one is does nothing.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& indice,
                                                       const QEvent* evento) const override;
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;

 private:
  friend class Nodo;
  void Colocar(QTreeWidgetItem* padre, Nodo* nodo);
  void Hacercorriente(Nodo* nodo);
  void Seleccioncambiada();
  Listadeimagenes* imagenes = nullptr;
  QTimer temporizador;
};

}  // namespace plataforma
