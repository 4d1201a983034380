#include "store/escritura.h"
#include "durable/es.h"
#include "durable/sistema.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tarvelo {
namespace {

// Every byte at its position, going on after interrupted and short calls.
int Escribirtodo(int archivo, std::int64_t posicion,
                 const unsigned char* datos, std::size_t cantidad) {
  return es::Escribiren(archivo, datos, cantidad, std::uint64_t(posicion));
}

// Every byte from its position; a file that ends first is a failure.
int Leertodo(int archivo, std::int64_t posicion, unsigned char* destino,
             std::size_t cantidad) {
  const ssize_t n = es::Leeren(archivo, reinterpret_cast<char*>(destino), cantidad, std::uint64_t(posicion));
  if (n < 0) return errno ? errno : EIO;
  return std::size_t(n) == cantidad ? 0 : EIO;
}

// The bytes from posicion to the end of a file of the given size.
int Leercola(int archivo, std::int64_t posicion, std::int64_t tamano,
             std::size_t maximo, std::vector<unsigned char>& cola) {
  std::int64_t resto = tamano > posicion ? tamano - posicion : 0;
  cola.resize(std::size_t(resto) < maximo ? std::size_t(resto) : maximo);
  return Leertodo(archivo, posicion, cola.data(), cola.size());
}

// Puts back what a failed change touched: the old bytes at their position and
// the old size; best effort, the first failure is what the caller reports.
void Restaurar(int archivo, std::int64_t posicion,
               const std::vector<unsigned char>& antes, std::int64_t tamano) {
  Escribirtodo(archivo, posicion, antes.data(), antes.size());
  int error = 0;
  if (Tamanodedescriptor(archivo, error) != tamano) es::Truncar(archivo, tamano);
  es::Sincronizardatos(archivo);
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

int Escribirconfirmado(int archivo, std::int64_t posicion,
                       const void* datos, std::size_t cantidad) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  if (posicion < 0 || posicion > tamano) return EINVAL;
  std::vector<unsigned char> antes;
  if (int e = Leercola(archivo, posicion, tamano, cantidad, antes)) return e;
  const auto* bytes = static_cast<const unsigned char*>(datos);
  int fallo = Escribirtodo(archivo, posicion, bytes, cantidad);
  if (!fallo) fallo = es::Sincronizardatos(archivo);
  if (!fallo) {
    std::vector<unsigned char> leidos(cantidad);
    fallo = Leertodo(archivo, posicion, leidos.data(), cantidad);
    if (!fallo && cantidad && std::memcmp(leidos.data(), bytes, cantidad) != 0) fallo = EIO;
  }
  if (fallo) Restaurar(archivo, posicion, antes, tamano);
  return fallo;
}

int Vaciarconfirmado(int archivo) {
  int error = 0;
  const std::int64_t tamano = Tamanodedescriptor(archivo, error);
  if (tamano < 0) return error;
  std::vector<unsigned char> antes;
  if (int e = Leercola(archivo, 0, tamano, std::size_t(tamano), antes)) return e;
  int fallo = 0;
  fallo = es::Truncar(archivo, 0);
  if (!fallo) fallo = es::Sincronizardatos(archivo);
  if (!fallo && Tamanodedescriptor(archivo, error) != 0) fallo = error ? error : EIO;
  if (fallo) Restaurar(archivo, 0, antes, tamano);
  return fallo;
}

}  // namespace tarvelo
