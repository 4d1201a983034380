/*
 * Makes the chosen file's open or reads fail, call by call. Mirar may refuse a call with a code or
 * shorten its count; Visto then learns the result and keeps the file's descriptor and the bytes
 * delivered, which the next Mirar goes by. Both hold the same mutex.
 */
#include "tests/support/accesofallido.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace prueba {

int Accesofallido::Mirar(Llamada& l) {
  std::lock_guard<std::mutex> cerrojo(mutex);
  if (std::strcmp(l.nombre, "open") == 0) {
    const std::string ruta = l.ruta ? l.ruta : "";
    const bool este = ruta.size() >= archivo.size() && ruta.ends_with("/" + archivo);
    if (este && fallo == lanzar) throw std::runtime_error("fallo bajo el lector");
    if (este && fallo == abrir) return codigo;
    return 0;
  }
  if (std::strcmp(l.nombre, "read") != 0 || l.fd != elegido || (fallo != leer && fallo != corta)) return 0;
  if (fallo == leer) return codigo;
  // A file that shrinks while it is read: the bytes up to the limit, then the
  // end, or the failure of a disk that gives up there.
  const std::size_t resto = std::size_t(std::max(0L, limite - entregados));
  if (resto == 0 && codigo != 0) return codigo;
  // With a limit of 10, two reads of 8 ask for 8 and then 2; a third asks for 0 and so sees the
  // end of the file.
  l.cantidad = std::min(l.cantidad, resto);
  return 0;
}

void Accesofallido::Visto(const Llamada& l) {
  std::lock_guard<std::mutex> cerrojo(mutex);
  if (std::strcmp(l.nombre, "open") == 0 && l.resultado >= 0) {
    const int fd = int(l.resultado);
    ++abiertos;
    propios.insert(fd);
    const std::string ruta = l.ruta ? l.ruta : "";
    if (ruta.size() >= archivo.size() && ruta.ends_with("/" + archivo)) elegido = fd;
  } else if (std::strcmp(l.nombre, "close") == 0) {
    if (propios.erase(l.fd)) --abiertos;
    // The system may give this number to the next file opened, whose reads must not be touched.
    if (l.fd == elegido) elegido = -2;
  } else if (std::strcmp(l.nombre, "read") == 0 && l.fd == elegido && fallo == corta && l.resultado > 0) {
    entregados += long(l.resultado);
  }
}

}  // namespace prueba
