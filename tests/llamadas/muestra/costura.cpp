// The sample's seam: what it calls is not judged.
#include <unistd.h>

int Costura(const char* ruta) { return unlink(ruta); }
