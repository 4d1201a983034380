// Compiled without debugging information: an object the check cannot read
// must fail it, never pass for one without classes.
#include "tests/clases/muestra/comun.h"

namespace muestra {

int Sindepuracion(const Comun& c) { return c.valor; }

}  // namespace muestra
