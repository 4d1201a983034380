// An object the sample's allow-list lets open "/dev/null" once: a second
// open in it, of another file, is refused all the same.
#include <fcntl.h>

int Unavez(const char* ruta) {
  const int nulo = open("/dev/null", O_RDWR | O_CLOEXEC);         // the one allowed
  return nulo + open(ruta, O_WRONLY | O_TRUNC | O_CLOEXEC);       // a second
}
