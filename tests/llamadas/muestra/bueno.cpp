// Calls the check lets be: the seam's, members named as system calls are,
// and a path's own parts (no file looked at).
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <filesystem>

#include "durable/sistema.h"

namespace muestra {
struct Canal {
  long write(const char* texto);  // members, not the C library's calls
  long read(char* destino);
  int lstat(const char* ruta);
};
}  // namespace muestra

long Bueno(const char* ruta, muestra::Canal& canal) {
  namespace sistema = tarvelo::sistema;
  long r = sistema::Borrar(ruta) + sistema::Abrir(ruta, O_RDONLY | O_CLOEXEC);
  struct stat estado;
  r += sistema::Mirar(ruta, &estado);
  if (DIR* carpeta = sistema::Abrircarpeta(ruta)) {
    while (sistema::Leercarpeta(carpeta)) ++r;
    sistema::Cerrarcarpeta(carpeta);
  }
  char bufer[8];
  r += sistema::Leer(3, bufer, sizeof bufer) + sistema::Leervinculo(ruta, bufer, sizeof bufer);
  r += canal.write(ruta) + canal.read(bufer) + canal.lstat(ruta);
  r += long(std::filesystem::path(ruta).filename().native().size());
  r += QFileInfo(QString::fromUtf8(ruta)).fileName().size();
  return r + QDir::cleanPath(QString::fromUtf8(ruta)).size();
}
