#include "tests/support/accesofallido.h"

#include <algorithm>
#include <stdexcept>

namespace prueba {

int Accesofallido::Abrir(const std::string& ruta, bool escritura, int& error) {
  bool este = ruta.size() >= archivo.size() && ruta.ends_with("/" + archivo);
  if (este && fallo == lanzar) throw std::runtime_error("fallo bajo el lector");
  if (este && fallo == abrir) {
    error = codigo;
    return -1;
  }
  int fd = Accesoaarchivos::Abrir(ruta, escritura, error);
  if (fd >= 0) ++abiertos;
  if (este) elegido = fd;
  return fd;
}

long Accesofallido::Leer(int fd, void* datos, std::size_t cantidad, int& error) {
  if (fd != elegido || (fallo != leer && fallo != corta))
    return Accesoaarchivos::Leer(fd, datos, cantidad, error);
  if (fallo == leer) {
    error = codigo;
    return -1;
  }
  // A file that shrinks while it is read: the bytes up to the limit, then the
  // end, or the failure of a disk that gives up there.
  std::size_t resto = std::size_t(limite - entregados);
  if (resto == 0) {
    error = codigo;
    return codigo == 0 ? 0 : -1;
  }
  long n = Accesoaarchivos::Leer(fd, datos, std::min(cantidad, resto), error);
  if (n > 0) entregados += n;
  return n;
}

void Accesofallido::Cerrar(int fd) {
  --abiertos;
  if (fd == elegido) elegido = -2;
  Accesoaarchivos::Cerrar(fd);
}

}  // namespace prueba
