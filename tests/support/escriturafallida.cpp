#include "tests/support/escriturafallida.h"

#include <cerrno>
#include <cstring>


namespace prueba {

bool Esarchivoderegistros(int fd) {
  // A file written in place: a ".dat" file under its own name. What is
  // replaced whole (a timetable, the index) is written under a hidden
  // temporary name first.
  const std::string nombre = Nombredearchivo(Rutadedescriptor(fd));
  return nombre.ends_with(".dat") && !nombre.starts_with(".");
}

int Escriturafallida::Mirar(Llamada& l) {
  const bool escritura = std::strcmp(l.nombre, "pwrite") == 0;
  const bool sincronizacion = std::strcmp(l.nombre, "fdatasync") == 0;
  const bool truncado = std::strcmp(l.nombre, "ftruncate") == 0;
  if ((!escritura && !sincronizacion && !truncado) || !Esarchivoderegistros(l.fd)) return 0;
  std::lock_guard<std::mutex> cerrojo(mutex);
  if (escritura) {
    if (restodeparcial) {
      restodeparcial = false;
      return codigo;
    }
    ++escrituras;
    if ((fallarescritura && escrituras == fallarescritura) ||
        (persistente && fallarescritura && escrituras > fallarescritura)) {
      fallo = true;
      if (parcial && l.cantidad > 1 && escrituras == fallarescritura) {
        l.cantidad /= 2;
        restodeparcial = true;
        return 0;
      }
      return codigo;
    }
  } else if (sincronizacion) {
    ++sincronizaciones;
    if (fallarsincronizacion && sincronizaciones == fallarsincronizacion) {
      fallo = true;
      return EIO;
    }
  } else {
    ++truncados;
    if (fallartruncado && truncados == fallartruncado) {
      fallo = true;
      return codigo;
    }
  }
  return 0;
}

}  // namespace prueba
