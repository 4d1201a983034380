#pragma once
// The screen's cursor changed for as long as a long handler runs, and put
// back however the handler ends.
#include <QGuiApplication>

class Cursorocupado {
 public:
  // BusyCursor: an arrow with an hourglass; WaitCursor: the hourglass alone.
  explicit Cursorocupado(Qt::CursorShape forma = Qt::BusyCursor) {
    QGuiApplication::setOverrideCursor(forma);
  }
  ~Cursorocupado() { QGuiApplication::restoreOverrideCursor(); }
  Cursorocupado(const Cursorocupado&) = delete;
  Cursorocupado& operator=(const Cursorocupado&) = delete;
};
