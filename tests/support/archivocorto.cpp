/*
 * Serves a string through a stdio stream whose reads end at the string's real size while seeks
 * from the end count from the declared one. Both callbacks move the position kept in the object,
 * so its streams share it.
 */
#include "tests/support/archivocorto.h"

#include <algorithm>
#include <cstring>

namespace prueba {
namespace {

ssize_t Leer(void* c, char* destino, size_t n) {
  auto* a = static_cast<Archivocorto*>(c);
  if (a->posicion >= static_cast<long long>(a->datos.size())) return 0;
  size_t k = std::min(n, a->datos.size() - static_cast<size_t>(a->posicion));
  std::memcpy(destino, a->datos.data() + a->posicion, k);
  a->posicion += static_cast<long long>(k);
  return static_cast<ssize_t>(k);
}

int Buscar(void* c, off64_t* desplazamiento, int desde) {
  auto* a = static_cast<Archivocorto*>(c);
  // With 10 bytes held and 100 declared, a seek of 0 from the end gives 100, where Leer returns 0.
  long long base = desde == SEEK_SET ? 0 : desde == SEEK_CUR ? a->posicion : a->declarado;
  a->posicion = base + *desplazamiento;
  *desplazamiento = a->posicion;
  return 0;
}

}  // namespace

Archivocorto::Archivocorto(std::string datos_, long long declarado_)
    : datos(std::move(datos_)), declarado(declarado_) {}

std::FILE* Archivocorto::Abrir() {
  posicion = 0;
  return fopencookie(this, "r", cookie_io_functions_t{Leer, nullptr, Buscar, nullptr});
}

}  // namespace prueba
