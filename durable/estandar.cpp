/*
 * Probes descriptors 0, 1 and 2 in ascending order, filling those that fail with EBADF.
 */
#include "durable/estandar.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "durable/sistema.h"

namespace tarvelo {

void Ocupardescriptoresestandar() {
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (sistema::Banderas(descriptor) >= 0 || errno != EBADF) continue;
    const int nulo = sistema::Abrir("/dev/null", O_RDWR);
    // Opening takes the lowest free number: with only 2 closed it gives 2 itself, which must stay
    // open.
    if (nulo >= 0 && nulo != descriptor) {
      sistema::Duplicaren(nulo, descriptor);
      sistema::Cerrar(nulo);
    }
  }
}

}  // namespace tarvelo
