/*
 * Chains test watchers over the system-call seam. Each one remembers the watcher it replaced and
 * puts it back when it goes, so they must be removed in the reverse order of installing.
 */
#include "tests/support/vigilancia.h"

#include <unistd.h>

#include <climits>

namespace prueba {

Vigilancia::Vigilancia(bool instalar) {
  if (instalar) Instalar();
}

Vigilancia::~Vigilancia() { Quitar(); }

void Vigilancia::Instalar() {
  // A second install would save this watcher as its own predecessor, and Antes would call itself
  // without end.
  if (instalada) return;
  anterior = tarvelo::sistema::Ponervigilante(this);
  instalada = true;
}

void Vigilancia::Quitar() {
  if (!instalada) return;
  tarvelo::sistema::Ponervigilante(anterior);
  anterior = nullptr;
  instalada = false;
}

int Vigilancia::Antes(Llamada& llamada) {
  // A nonzero answer ends the chain here: watchers installed earlier do not see the call in Antes.
  if (int e = Mirar(llamada)) return e;
  return anterior ? anterior->Antes(llamada) : 0;
}

void Vigilancia::Despues(const Llamada& llamada) {
  Visto(llamada);
  if (anterior) anterior->Despues(llamada);
}

int Vigilancia::Mirar(Llamada&) { return 0; }
void Vigilancia::Visto(const Llamada&) {}

std::string Rutadedescriptor(int fd) {
  char ruta[PATH_MAX];
  const std::string enlace = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(enlace.c_str(), ruta, sizeof ruta - 1);
  // readlink adds no terminating zero, so the length comes from n.
  return n > 0 ? std::string(ruta, std::size_t(n)) : std::string();
}

// Without a "/", rfind gives npos and npos + 1 wraps to 0, so the whole string is returned.
std::string Nombredearchivo(const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); }

}  // namespace prueba
