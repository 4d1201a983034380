// A class of this file that another file names alike (otra.cpp): the clash
// the check must name. The others are safe: in an anonymous namespace, local
// to a function, or the header's.
#include "tests/clases/muestra/comun.h"

namespace muestra {

struct Repetida {
  int entero = 1;
  ~Repetida() { entero = 0; }
};

namespace {
struct Propia {
  int entero = 2;
};
}  // namespace

int Una(const Comun& c) {
  struct Local {
    int entero = 3;
  };
  Repetida r;
  Propia p;
  Local l;
  return c.valor + r.entero + p.entero + l.entero;
}

}  // namespace muestra
