/*
 * Runs lstat or stat through one shared template, which turns the call's result and errno into the
 * three-way answer.
 */
#include "durable/mirada.h"

#include <cerrno>

#include "durable/sistema.h"

namespace tarvelo {
namespace {

template <class Llamada>
Mirada Mirarcon(const std::string& ruta, Llamada llamada) {
  Mirada m;
  if (ruta.empty() || ruta[0] != '/') return m;
  // "/datos//" is looked at as "/datos", while the root "/" keeps its only character.
  std::string nombre = ruta;
  while (nombre.size() > 1 && nombre.back() == '/') nombre.pop_back();
  if (llamada(nombre.c_str(), &m.datos) == 0) {
    m.estado = Mirada::Estado::hay;
    return m;
  }
  const int e = errno;
  if (e != ENOENT) {
    m.estado = Mirada::Estado::fallida;
    // So a failed look never reports error 0.
    m.error = e ? e : EIO;
  }
  m.datos = {};
  return m;
}

}  // namespace

Mirada Mirar(const std::string& ruta) { return Mirarcon(ruta, sistema::Mirar); }

Mirada Mirarsiguiendo(const std::string& ruta) { return Mirarcon(ruta, sistema::Mirarsiguiendo); }

}  // namespace tarvelo
