// Calls the check lets be: the seam's, a member named as a system call is,
// and reads.
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <fstream>

#include "durable/sistema.h"

namespace muestra {
struct Canal {
  long write(const char* texto);  // a member, not the C library's write
};
}  // namespace muestra

long Bueno(const char* ruta, muestra::Canal& canal) {
  long r = tarvelo::sistema::Borrar(ruta) + tarvelo::sistema::Abrir(ruta, O_RDONLY | O_CLOEXEC);
  r += canal.write(ruta);
  std::ifstream entrada(ruta);
  r += entrada.get();
  struct stat st;
  r += stat(ruta, &st);
  return r + QFile::exists(QString::fromUtf8(ruta));
}
