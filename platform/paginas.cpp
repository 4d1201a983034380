/*
 * Gives a tab widget a tab bar that keeps the computed height of each tab but replaces its width
 * with one fixed value.
 */
#include "platform/paginas.h"

#include <QTabBar>

namespace plataforma {
namespace {

class Barradepestanas : public QTabBar {
 public:
  Barradepestanas(QWidget* padre, int ancho) : QTabBar(padre), ancho(ancho) {}

 protected:
  QSize tabSizeHint(int indice) const override {
    QSize s = QTabBar::tabSizeHint(indice);
    s.setWidth(ancho);
    return s;
  }

 private:
  int ancho;
};

}  // namespace

Paginas::Paginas(QWidget* padre, int anchodepestana) : QTabWidget(padre) {
  // Set while no page exists yet: QTabWidget wants its bar before the first tab.
  setTabBar(new Barradepestanas(this, anchodepestana));
}

}  // namespace plataforma
