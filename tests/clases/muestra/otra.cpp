// The other class named as one of una.cpp: different members, so that each
// file's copy of its inline members is another function under one name.
#include <string>

#include "tests/clases/muestra/comun.h"

namespace muestra {

class Repetida {
 public:
  std::string texto = "otra";
};

namespace {
struct Propia {
  double real = 2.5;
};
}  // namespace

int Otra(const Comun& c) {
  struct Local {
    double real = 3.5;
  };
  Repetida r;
  Propia p;
  Local l;
  return c.valor + int(r.texto.size() + p.real + l.real);
}

}  // namespace muestra
