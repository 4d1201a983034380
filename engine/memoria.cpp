/*
 * Two hash tables probed slot by slot: Numerador gives a word sequence a small number, and
 * Respuestas keeps a yes or no under a two-word key. Entries leave only when a whole table is
 * cleared, and growth past half full keeps an empty slot to end each probe.
 */
#include "engine/memoria.h"

#include <algorithm>

namespace tarvelo {

namespace {

// A power of two, because size - 1 serves as the mask that wraps a probe.
constexpr std::size_t kInicial = 1024;  // slots of a table when it starts

}  // namespace

Numerador::Numerador(std::size_t numeros, std::size_t palabras)
    : maximonumeros(numeros), maximopalabras(palabras) {
  Vaciar();
}

void Numerador::Crecer() {
  std::vector<Ranura> nuevas(2 * ranuras.size());
  const std::size_t mascara = nuevas.size() - 1;
  for (const Ranura& x : ranuras) {
    if (x.numeromasuno == 0) continue;
    // The kept hash places the entry again without reading its words; its number and its offset in
    // almacen do not change.
    std::size_t r = x.huella & mascara;
    while (nuevas[r].numeromasuno != 0) r = (r + 1) & mascara;
    nuevas[r] = x;
  }
  ranuras.swap(nuevas);
}

std::uint32_t Numerador::Numero(const std::uint64_t* p, std::uint32_t n) {
  std::uint64_t todo = n;
  for (std::uint32_t i = 0; i < n; ++i) todo = Mezclar(todo, p[i]);
  const std::uint32_t h = std::uint32_t(todo >> 32);
  for (std::size_t mascara = ranuras.size() - 1, r = h & mascara;;
       r = (r + 1) & mascara) {
    Ranura& x = ranuras[r];
    if (x.numeromasuno == 0) {
      // A refusal changes nothing, and contents already numbered are still found.
      if (cantidad + 1 > maximonumeros || almacen.size() + n > maximopalabras) return kNinguno;
      // Room for the whole budget at once: only what is written is ever touched.
      if (almacen.capacity() == 0) almacen.reserve(maximopalabras);
      x = {h, std::uint32_t(almacen.size()), n, ++cantidad};
      almacen.insert(almacen.end(), p, p + n);
      // With 1024 slots the 513th content doubles the table. Crecer replaces ranuras, so x must
      // not be used afterwards.
      if (2 * std::size_t(cantidad) > ranuras.size()) Crecer();
      return cantidad - 1;
    }
    if (x.huella == h && x.largo == n && std::equal(p, p + n, almacen.begin() + x.desde))
      return x.numeromasuno - 1;
  }
}

void Numerador::Vaciar() {
  // A table that grew keeps its size: a search that filled it once will
  // likely fill it again, and growing costs more than clearing.
  if (ranuras.empty()) ranuras.resize(kInicial);
  else std::fill(ranuras.begin(), ranuras.end(), Ranura{});
  almacen.clear();
  // Numbers start again at 0, so those given out earlier no longer hold.
  cantidad = 0;
}

Respuestas::Respuestas(std::size_t maximo) : maximo(maximo) { Vaciar(); }

void Respuestas::Crecer() {
  std::vector<Ranura> nuevas(2 * ranuras.size());
  const std::size_t mascara = nuevas.size() - 1;
  for (const Ranura& x : ranuras) {
    if (x.a == 0) continue;
    // The flags are stripped so the hash is the one Buscar and Guardar compute from the bare key.
    std::size_t r = std::size_t(Mezclar(x.a & ~(kOcupada | kSi), x.b)) & mascara;
    while (nuevas[r].a != 0) r = (r + 1) & mascara;
    nuevas[r] = x;
  }
  ranuras.swap(nuevas);
}

int Respuestas::Buscar(const Clave& c) const {
  const std::size_t mascara = ranuras.size() - 1;
  for (std::size_t r = std::size_t(Mezclar(c.a, c.b)) & mascara;; r = (r + 1) & mascara) {
    const Ranura& x = ranuras[r];
    if (x.a == 0) return -1;
    if ((x.a & ~kSi) == (c.a | kOcupada) && x.b == c.b) return (x.a & kSi) ? 1 : 0;
  }
}

bool Respuestas::Guardar(const Clave& c, bool valor) {
  const std::size_t mascara = ranuras.size() - 1;
  for (std::size_t r = std::size_t(Mezclar(c.a, c.b)) & mascara;; r = (r + 1) & mascara) {
    Ranura& x = ranuras[r];
    if (x.a == 0) {
      // Only a new key can be refused; a known one is still overwritten when full.
      if (cantidad + 1 > maximo) return false;
      x = {c.a | kOcupada | (valor ? kSi : 0), c.b};
      if (2 * ++cantidad > ranuras.size()) Crecer();
      return true;
    }
    if ((x.a & ~kSi) == (c.a | kOcupada) && x.b == c.b) {
      x.a = c.a | kOcupada | (valor ? kSi : 0);
      return true;
    }
  }
}

void Respuestas::Vaciar() {
  if (ranuras.empty()) ranuras.resize(kInicial);
  else std::fill(ranuras.begin(), ranuras.end(), Ranura{});
  cantidad = 0;
}

}  // namespace tarvelo
