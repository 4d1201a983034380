#pragma once
// The one QApplication of a test program (offscreen), made on first use.
#include <QApplication>

namespace prueba {

inline QApplication& Aplicacion() {
  static int argc = 1;
  static char nombre[] = "tarvelo-pruebas";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace prueba
