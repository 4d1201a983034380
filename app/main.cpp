// Program entry. For now a bare window with the program's title; the main
// window replaces it.
#include <QApplication>
#include <QMainWindow>

#include "store/version.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow ventana;
  ventana.setWindowTitle(QString::fromStdU16String(tarvelo::Titulodeprograma()));
  ventana.resize(800, 600);
  ventana.show();
  return app.exec();
}
