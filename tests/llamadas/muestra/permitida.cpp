// Calls the sample's allow-list names for this object.
#include <unistd.h>

long Permitida(int tubo) {
  char byte = 0;
  long r = write(tubo, "x", 1) + read(tubo, &byte, 1);
  return r + close(tubo);
}
