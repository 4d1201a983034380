// A call the sample's allow-list names for this object.
#include <unistd.h>

long Permitida(int tubo) { return write(tubo, "x", 1); }
