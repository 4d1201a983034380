// The sample's seam: what it calls is not judged.
#include <sys/stat.h>
#include <unistd.h>

int Costura(const char* ruta) {
  struct stat estado;
  return unlink(ruta) + lstat(ruta, &estado);
}
