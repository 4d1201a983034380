#pragma once
// A frame around controls that belong together, such as radio buttons that
// choose one thing: assistive tools see it as a group whose name is the
// frame's accessible name, and a screen reader says that name with each of
// its buttons ("Turno", then "Tarde"). A plain frame is a window to them.
#include <QFrame>

namespace plataforma {

class Grupo : public QFrame {
  Q_OBJECT

 public:
  Grupo(const QString& nombre, QWidget* padre = nullptr);
};

}  // namespace plataforma
