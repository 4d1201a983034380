#include "store/escritura.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tarvelo {
namespace {

// Every byte at its position, going on after interrupted and short calls.
int Escribirtodo(Accesoaarchivos& acceso, int archivo, std::int64_t posicion,
                 const unsigned char* datos, std::size_t cantidad) {
  std::size_t hechos = 0;
  while (hechos < cantidad) {
    int error = 0;
    long n = acceso.Escribiren(archivo, datos + hechos, cantidad - hechos,
                               posicion + std::int64_t(hechos), error);
    if (n < 0 && error == EINTR) continue;
    if (n <= 0) return n < 0 && error ? error : EIO;
    hechos += std::size_t(n);
  }
  return 0;
}

// Every byte from its position; a file that ends first is a failure.
int Leertodo(Accesoaarchivos& acceso, int archivo, std::int64_t posicion, unsigned char* destino,
             std::size_t cantidad) {
  std::size_t hechos = 0;
  while (hechos < cantidad) {
    int error = 0;
    long n = acceso.Leeren(archivo, destino + hechos, cantidad - hechos,
                           posicion + std::int64_t(hechos), error);
    if (n < 0 && error == EINTR) continue;
    if (n <= 0) return n < 0 && error ? error : EIO;
    hechos += std::size_t(n);
  }
  return 0;
}

// The bytes from posicion to the end of a file of the given size.
int Leercola(Accesoaarchivos& acceso, int archivo, std::int64_t posicion, std::int64_t tamano,
             std::size_t maximo, std::vector<unsigned char>& cola) {
  std::int64_t resto = tamano > posicion ? tamano - posicion : 0;
  cola.resize(std::size_t(resto) < maximo ? std::size_t(resto) : maximo);
  return Leertodo(acceso, archivo, posicion, cola.data(), cola.size());
}

// Puts back what a failed change touched: the old bytes at their position and
// the old size; best effort, the first failure is what the caller reports.
void Restaurar(Accesoaarchivos& acceso, int archivo, std::int64_t posicion,
               const std::vector<unsigned char>& antes, std::int64_t tamano) {
  Escribirtodo(acceso, archivo, posicion, antes.data(), antes.size());
  int error = 0;
  if (Tamanodedescriptor(archivo, error) != tamano) acceso.Truncar(archivo, tamano, error);
  acceso.Sincronizar(archivo, error);
}

}  // namespace

std::int64_t Tamanodedescriptor(int archivo, int& error) {
  struct stat st;
  if (fstat(archivo, &st) != 0) {
    error = errno;
    return -1;
  }
  error = 0;
  return std::int64_t(st.st_size);
}

int Escribirconfirmado(Accesoaarchivos& acceso, int archivo, std::int64_t posicion,
                       const void* datos, std::size_t cantidad) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  if (posicion < 0 || posicion > tamano) return EINVAL;
  std::vector<unsigned char> antes;
  if (int e = Leercola(acceso, archivo, posicion, tamano, cantidad, antes)) return e;
  const auto* bytes = static_cast<const unsigned char*>(datos);
  int fallo = Escribirtodo(acceso, archivo, posicion, bytes, cantidad);
  if (!fallo && !acceso.Sincronizar(archivo, error)) fallo = error ? error : EIO;
  if (!fallo) {
    std::vector<unsigned char> leidos(cantidad);
    fallo = Leertodo(acceso, archivo, posicion, leidos.data(), cantidad);
    if (!fallo && cantidad && std::memcmp(leidos.data(), bytes, cantidad) != 0) fallo = EIO;
  }
  if (fallo) Restaurar(acceso, archivo, posicion, antes, tamano);
  return fallo;
}

int Vaciarconfirmado(Accesoaarchivos& acceso, int archivo) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  std::vector<unsigned char> antes;
  if (int e = Leercola(acceso, archivo, 0, tamano, std::size_t(tamano), antes)) return e;
  int fallo = 0;
  if (!acceso.Truncar(archivo, 0, error)) fallo = error ? error : EIO;
  if (!fallo && !acceso.Sincronizar(archivo, error)) fallo = error ? error : EIO;
  if (!fallo && Tamanodedescriptor(archivo, error) != 0) fallo = error ? error : EIO;
  if (fallo) Restaurar(acceso, archivo, 0, antes, tamano);
  return fallo;
}

}  // namespace tarvelo
