#pragma once
// A page control whose tabs all have one width, whatever their captions.
#include <QTabWidget>

namespace plataforma {

class Paginas : public QTabWidget {
 public:
  Paginas(QWidget* padre, int anchodepestana);
};

}  // namespace plataforma
