#pragma once
// The form of a kind that a modal opener has on the screen, or nullptr.
#include <QApplication>
#include <QWidget>

namespace prueba {

template <class Forma>
Forma* Formavisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<Forma*>(w); f && f->isVisible()) return f;
  return nullptr;
}

}  // namespace prueba
