#include "platform/pitido.h"

#include <QApplication>

namespace plataforma {
namespace {
int pitidos = 0;  // user-interface thread only
}

void Pitar() {
  ++pitidos;
  QApplication::beep();
}

int Pitidos() { return pitidos; }

}  // namespace plataforma
