#include "platform/arbol.h"

#include <QCollator>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/excepciones.h"
#include "platform/listadeimagenes.h"

namespace plataforma {
namespace {

// Spanish order: "ñ" after "n", accents and case only break ties (lower case
// first), as the desktop's own sorted lists do. User-interface thread only.
const QCollator& Intercalador() {
  static const QCollator intercalador = [] {
    QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
    c.setCaseSensitivity(Qt::CaseSensitive);
    c.setNumericMode(false);
    return c;
  }();
  return intercalador;
}

// Where a node of this text goes among a parent's children: after every one
// it does not sort before. Every child came in through here or Cargarlineas,
// so they stand in order, and the place is found by halving: a parent of
// many thousands of children costs a few dozen comparisons, not one for each.
int Lugar(const QTreeWidgetItem* padre, const QString& texto) {
  int bajo = 0;
  int alto = padre->childCount();
  while (bajo < alto) {
    const int medio = bajo + (alto - bajo) / 2;
    if (Arbol::Antes(texto, padre->child(medio)->text(0))) alto = medio;
    else bajo = medio + 1;
  }
  return bajo;
}

QIcon Icono(const Listadeimagenes* lista, int imagen, int seleccionada) {
  QIcon icono;
  if (!lista) return icono;
  const QPixmap normal = lista->Imagen(imagen);
  const QPixmap elegida = lista->Imagen(seleccionada);
  if (!normal.isNull()) icono.addPixmap(normal, QIcon::Normal);
  if (!elegida.isNull()) icono.addPixmap(elegida, QIcon::Selected);
  return icono;
}

void Recorrer(QTreeWidgetItem* item, std::vector<Nodo*>& nodos) {
  for (int i = 0; i < item->childCount(); ++i) {
    nodos.push_back(static_cast<Nodo*>(item->child(i)));
    Recorrer(item->child(i), nodos);
  }
}

}  // namespace

Arbol* Nodo::Tree() const { return static_cast<Arbol*>(treeWidget()); }

void Nodo::SetText(const QString& texto) {
  setText(0, texto);
  Arbol* arbol = Tree();
  if (!arbol) return;
  QTreeWidgetItem* padre = parent() ? parent() : arbol->invisibleRootItem();
  int i = padre->indexOfChild(this);
  bool enorden = (i == 0 || !Arbol::Antes(texto, padre->child(i - 1)->text(0))) &&
                 (i + 1 == padre->childCount() || !Arbol::Antes(padre->child(i + 1)->text(0), texto));
  if (enorden) return;
  // Moving the node must not look like a change of the selection. Qt moves
  // the current node and the highlight off a node taken out: both are put
  // back as they were, a node that was only current left unhighlighted.
  auto* const actual = static_cast<Nodo*>(arbol->currentItem());
  Nodo* const elegido = arbol->Selected();
  const bool abierto = isExpanded();
  QSignalBlocker bloqueo(arbol);
  padre->removeChild(this);
  arbol->Colocar(padre, this);
  setExpanded(abierto);
  if (actual) arbol->Hacercorriente(actual);
  if (elegido) arbol->selectionModel()->select(arbol->indexFromItem(elegido), QItemSelectionModel::ClearAndSelect);
  else arbol->clearSelection();
}

int Nodo::Level() const {
  int nivel = 0;
  for (QTreeWidgetItem* p = parent(); p; p = p->parent()) ++nivel;
  return nivel;
}

int Nodo::AbsoluteIndex() const {
  Arbol* arbol = Tree();
  if (!arbol) return -1;
  std::vector<Nodo*> nodos = arbol->Nodos();
  for (std::size_t i = 0; i < nodos.size(); ++i)
    if (nodos[i] == this) return static_cast<int>(i);
  return -1;
}

void Nodo::SetImageIndex(int indice) {
  imagen = indice;
  Mostrarimagenes();
}

void Nodo::SetSelectedIndex(int indice) {
  seleccionada = indice;
  Mostrarimagenes();
}

void Nodo::Mostrarimagenes() {
  Arbol* arbol = Tree();
  setIcon(0, Icono(arbol ? arbol->Images() : nullptr, imagen, seleccionada));
}

Arbol::Arbol(QWidget* padre) : QTreeWidget(padre) {
  setColumnCount(1);
  setHeaderHidden(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A node, not a row: an assistive tool's toggle of a child's cell selects
  // that cell, where Qt's row selection would take the row's place among
  // its siblings for its place on screen and pick another node.
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setIndentation(19);
  setSortingEnabled(false);  // the tree keeps its own order (Colocar)
  temporizador.setSingleShot(true);
  // The selection is the choice, not the current node. Tied to the timer:
  // the tree's own destruction, after the timer's, still changes the
  // selection, and must not restart a timer that is gone.
  connect(this, &QTreeWidget::itemSelectionChanged, &temporizador, [this] { Seleccioncambiada(); });
  connect(&temporizador, &QTimer::timeout, this, [this] {
    if (OnChange) Ejecutar(window(), [&] { OnChange(Selected()); });
  });
  // A branch closed over the chosen node: the choice goes to the branch, as
  // in any desktop tree, so that nothing hidden stays chosen for a command
  // to act on.
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* rama) {
    for (QTreeWidgetItem* n = Selected(); n; n = n->parent())
      if (n->parent() == rama) {
        SetSelected(static_cast<Nodo*>(rama));
        return;
      }
  });
}

void Arbol::SetImages(Listadeimagenes* lista) {
  imagenes = lista;
  if (lista) setIconSize(lista->Tamano());
  for (Nodo* n : Nodos()) n->Mostrarimagenes();
}

bool Arbol::Antes(const QString& a, const QString& b) { return Intercalador().compare(a, b) < 0; }

void Arbol::Colocar(QTreeWidgetItem* padre, Nodo* nodo) {
  padre->insertChild(Lugar(padre, nodo->text(0)), nodo);
  nodo->Mostrarimagenes();
}

std::vector<Nodo*> Arbol::Nodos() const {
  std::vector<Nodo*> nodos;
  Recorrer(invisibleRootItem(), nodos);
  return nodos;
}

int Arbol::Count() const { return static_cast<int>(Nodos().size()); }

Nodo* Arbol::Item(int indice) const {
  std::vector<Nodo*> nodos = Nodos();
  if (indice < 0 || indice >= static_cast<int>(nodos.size())) return nullptr;
  return nodos[static_cast<std::size_t>(indice)];
}

Nodo* Arbol::Add(Nodo* hermano, const QString& texto) {
  return AddChild(hermano ? hermano->Parent() : nullptr, texto);
}

Nodo* Arbol::AddChild(Nodo* padre, const QString& texto) {
  auto* nodo = new Nodo;
  nodo->setText(0, texto);
  Colocar(padre ? static_cast<QTreeWidgetItem*>(padre) : invisibleRootItem(), nodo);
  return nodo;
}

void Arbol::Delete(Nodo* nodo) { delete nodo; }

void Arbol::Clear() { clear(); }

Nodo* Arbol::Selected() const {
  const QList<QTreeWidgetItem*> elegidos = selectedItems();
  return elegidos.isEmpty() ? nullptr : static_cast<Nodo*>(elegidos.front());
}

void Arbol::SetSelected(Nodo* nodo) {
  setCurrentItem(nodo);
  if (!nodo) clearSelection();
}

void Arbol::Restaurarseleccion(Nodo* nodo) {
  {
    const QSignalBlocker bloqueo(this);
    SetSelected(nodo);
  }
  temporizador.stop();
}

void Arbol::Hacercorriente(Nodo* nodo) {
  selectionModel()->setCurrentIndex(indexFromItem(nodo), QItemSelectionModel::NoUpdate);
}

void Arbol::Seleccioncambiada() {
  // An assistive tool selects a row without moving the current node; the
  // keys go on from the node the user sees chosen.
  Nodo* elegido = Selected();
  if (elegido && currentItem() != elegido) Hacercorriente(elegido);
  temporizador.start(ChangeDelay);
}

QItemSelectionModel::SelectionFlags Arbol::selectionCommand(const QModelIndex& indice,
                                                           const QEvent* evento) const {
  const QItemSelectionModel::SelectionFlags orden = QTreeWidget::selectionCommand(indice, evento);
  // Qt takes the chosen node off on Ctrl+Space and Ctrl+click (Deselect), and
  // on a click or a drag that ends on the empty space below the nodes (Clear
  // with no node to select), while the pages go on showing that node: a
  // command to the node they show would then find none. A tree whose choice
  // is one node keeps it until another is chosen.
  const QItemSelectionModel* seleccion = selectionModel();
  if (!seleccion || !seleccion->hasSelection()) return orden;
  const bool elige = indice.isValid() && orden.testFlag(QItemSelectionModel::Select);
  const bool quita = orden.testFlag(QItemSelectionModel::Clear) || orden.testFlag(QItemSelectionModel::Deselect) ||
                     (orden.testFlag(QItemSelectionModel::Toggle) && seleccion->isSelected(indice));
  return quita && !elige ? QItemSelectionModel::NoUpdate : orden;
}

void Arbol::keyPressEvent(QKeyEvent* evento) {
  int tecla = evento->key();
  if (OnKeyDown && !Ejecutar(window(), [&] { OnKeyDown(tecla, evento->modifiers()); })) return;
  if (tecla == 0) {
    evento->accept();
    return;
  }
  QTreeWidget::keyPressEvent(evento);
}

void Arbol::focusInEvent(QFocusEvent* evento) {
  // Qt makes the first node current when a tree without one gets the focus,
  // and every key then moves from there: End, Down or Right would land a
  // user working further down the tree on its first rows. The caller's node
  // is where the keys start instead. Neither is a choice: only a selection
  // is, so nothing reaches OnChange until a key or a click selects.
  if (!currentItem() && !Selected() && Nododereposo) {
    Nodo* reposo = nullptr;
    Ejecutar(window(), [&] { reposo = Nododereposo(); });
    if (reposo && reposo->Tree() == this) Hacercorriente(reposo);
  }
  QTreeWidget::focusInEvent(evento);
}

void Arbol::Vaciarcambio() {
  if (!temporizador.isActive()) return;
  temporizador.stop();
  if (OnChange) Ejecutar(window(), [&] { OnChange(Selected()); });
}

std::vector<Lineadearbol> Arbol::Lineas() const {
  std::vector<Lineadearbol> lineas;
  for (Nodo* n : Nodos()) lineas.push_back({n->Level(), n->Text().toStdU16String(), n->ImageIndex()});
  return lineas;
}

void Arbol::Cargarlineas(const std::vector<Lineadearbol>& lineas) {
  Clear();
  // The nodes are made apart from the view, each parent's children sorted
  // once and handed over together, and the whole tree given to the view in
  // one step: adding a large set's nodes one by one, each placed among all
  // its siblings, took minutes. The sort is stable, over the texts'
  // collation keys (whose order is the comparison's), so children of equal
  // text keep the order of the lines, as Colocar puts a node after those of
  // equal text.
  std::vector<Nodo*> nodos;
  std::vector<std::size_t> padres;  // each node's parent, by its place in `nodos` + 1; 0: a top node
  std::vector<std::size_t> ultimo;  // the last node made at each level, by its place in `nodos` + 1
  nodos.reserve(lineas.size());
  padres.reserve(lineas.size());
  for (const Lineadearbol& l : lineas) {
    auto nivel = static_cast<std::size_t>(l.nivel < 0 ? 0 : l.nivel);
    if (nivel > ultimo.size()) nivel = ultimo.size();  // never deeper than a child
    auto* n = new Nodo;
    n->setText(0, QString::fromStdU16String(l.texto));
    n->imagen = l.imagen;
    n->seleccionada = l.imagen;
    padres.push_back(nivel ? ultimo[nivel - 1] : 0);
    nodos.push_back(n);
    ultimo.resize(nivel);
    ultimo.push_back(nodos.size());
  }
  // Icons too are given before the view has the nodes: a change to a node
  // it shows makes it look for the node among its siblings. One icon for
  // each pair of pictures, shared by every node that shows it.
  std::map<std::pair<int, int>, QIcon> iconos;
  for (Nodo* n : nodos) {
    auto [i, nuevo] = iconos.try_emplace({n->imagen, n->seleccionada});
    if (nuevo) i->second = Icono(imagenes, n->imagen, n->seleccionada);
    n->setIcon(0, i->second);
  }
  std::vector<QCollatorSortKey> claves;
  claves.reserve(nodos.size());
  for (const Nodo* n : nodos) claves.push_back(Intercalador().sortKey(n->text(0)));
  std::vector<std::size_t> orden(nodos.size());
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
    if (padres[a] != padres[b]) return padres[a] < padres[b];
    return claves[a].compare(claves[b]) < 0;
  });
  QList<QTreeWidgetItem*> arriba;
  for (std::size_t i = 0; i < orden.size();) {
    const std::size_t padre = padres[orden[i]];
    QList<QTreeWidgetItem*> hijos;
    for (; i < orden.size() && padres[orden[i]] == padre; ++i) hijos.append(nodos[orden[i]]);
    if (padre) nodos[padre - 1]->addChildren(hijos);
    else arriba = std::move(hijos);
  }
  addTopLevelItems(arriba);
}

void Arbol::Repaint() { viewport()->update(); }

}  // namespace plataforma
