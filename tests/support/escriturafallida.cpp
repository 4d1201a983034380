#include "tests/support/escriturafallida.h"

namespace prueba {

int Escriturafallida::Abrir(const std::string& ruta, bool escritura, int& error) {
  return debajo.Abrir(ruta, escritura, error);
}

long Escriturafallida::Leer(int descriptor, void* datos, std::size_t cantidad, int& error) {
  return debajo.Leer(descriptor, datos, cantidad, error);
}

void Escriturafallida::Cerrar(int descriptor) { debajo.Cerrar(descriptor); }

long Escriturafallida::Escribiren(int descriptor, const void* datos, std::size_t cantidad,
                                  std::int64_t posicion, int& error) {
  ++escrituras;
  if ((fallarescritura && escrituras == fallarescritura) ||
      (persistente && fallarescritura && escrituras > fallarescritura)) {
    if (parcial && cantidad > 1 && escrituras == fallarescritura)
      debajo.Escribiren(descriptor, datos, cantidad / 2, posicion, error);
    fallo = true;
    error = codigo;
    return -1;
  }
  return debajo.Escribiren(descriptor, datos, cantidad, posicion, error);
}

long Escriturafallida::Leeren(int descriptor, void* datos, std::size_t cantidad,
                              std::int64_t posicion, int& error) {
  return debajo.Leeren(descriptor, datos, cantidad, posicion, error);
}

bool Escriturafallida::Sincronizar(int descriptor, int& error) {
  ++sincronizaciones;
  if (fallarsincronizacion && sincronizaciones == fallarsincronizacion) {
    fallo = true;
    error = 5;  // EIO
    return false;
  }
  return debajo.Sincronizar(descriptor, error);
}

bool Escriturafallida::Truncar(int descriptor, std::int64_t tamano, int& error) {
  ++truncados;
  if (fallartruncado && truncados == fallartruncado) {
    fallo = true;
    error = codigo;
    return false;
  }
  return debajo.Truncar(descriptor, tamano, error);
}

}  // namespace prueba
