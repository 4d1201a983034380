// The set file's header reader on any bytes. Invariants: no crash, no memory
// error; an accepted header is consistent with the file length it was given
// (its own bytes are "count (name size)*" split at blanks, the members follow
// it one after another in name order and end within that length); a refused
// one gives no members; the file's offset is never moved.
//
// Input: one byte that cuts the declared length short (0 to 15 bytes below
// the file's size), then the file's bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sets/archivodeconjunto.h"
#include "tests/fuzz/comun.h"

namespace {

using tarvelo::Contenidodeconjunto;
using tarvelo::Defectodeconjunto;

std::vector<std::string> Partir(std::string_view texto) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < texto.size(); ++i)
    if (texto[i] == ' ') {
      partes.emplace_back(texto.substr(inicio, i - inicio));
      inicio = i + 1;
    }
  return partes;
}

bool Decimal(const std::string& texto, std::uint64_t valor) {
  if (texto.empty()) return false;
  std::uint64_t v = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
    if (v > (UINT64_MAX - std::uint64_t(c - '0')) / 10) return false;
    v = v * 10 + std::uint64_t(c - '0');
  }
  return v == valor;
}

void Comprobar(const std::string& bytes, std::uint64_t largo, const Contenidodeconjunto& c) {
  const std::string que =
      "cabecera de " + fuzz::Legible(bytes) + " con largo " + std::to_string(largo);
  if (c.defecto != Defectodeconjunto::ninguno) {
    if (!c.miembros.empty()) fuzz::Fallar(que + ": rechazada pero con miembros");
    return;
  }
  if (c.miembros.size() > tarvelo::kMaximodemiembros) fuzz::Fallar(que + ": demasiados miembros");
  if (c.largo > largo || c.largo > bytes.size())
    fuzz::Fallar(que + ": el conjunto pasa del archivo");
  std::uint64_t suma = 0;
  for (const auto& m : c.miembros) suma += m.tamano;
  if (suma > c.largo) fuzz::Fallar(que + ": los miembros no caben");
  const std::uint64_t cabecera = c.largo - suma;
  const std::vector<std::string> partes = Partir(std::string_view(bytes).substr(0, cabecera));
  if (cabecera == 0 || bytes[cabecera - 1] != ' ')
    fuzz::Fallar(que + ": la cabecera no termina en un blanco");
  if (partes.size() != 1 + 2 * c.miembros.size() || !Decimal(partes[0], c.miembros.size()))
    fuzz::Fallar(que + ": la cabecera no es \"cantidad (nombre tamaño)*\"");
  std::set<std::pair<std::string, std::uint64_t>> escritos, leidos;
  for (std::size_t i = 0; i < c.miembros.size(); ++i) {
    const std::string& tamano = partes[2 + 2 * i];
    std::uint64_t valor = 0;
    for (char ch : tamano) valor = valor * 10 + std::uint64_t(ch - '0');
    if (!Decimal(tamano, valor)) fuzz::Fallar(que + ": un tamaño que no es decimal");
    escritos.insert({partes[1 + 2 * i], valor});
    leidos.insert({c.miembros[i].nombre, c.miembros[i].tamano});
  }
  if (escritos != leidos) fuzz::Fallar(que + ": los miembros no son los de la cabecera");
  std::uint64_t posicion = cabecera;
  for (std::size_t i = 0; i < c.miembros.size(); ++i) {
    const auto& m = c.miembros[i];
    if (i > 0 && !(c.miembros[i - 1].nombre < m.nombre))
      fuzz::Fallar(que + ": miembros fuera de orden o repetidos");
    if (!tarvelo::Nombredemiembrovalido(m.nombre))
      fuzz::Fallar(que + ": nombre no válido aceptado: " + fuzz::Legible(m.nombre));
    if (m.posicion != posicion) fuzz::Fallar(que + ": un miembro fuera de su sitio");
    posicion += m.tamano;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Entrada entrada(datos, tamano);
  const unsigned corte = entrada.Byte() % 16;
  const std::string bytes = entrada.Resto();

  int fd = memfd_create("conjunto", MFD_CLOEXEC);
  if (fd < 0) return 0;
  struct Cierre {
    int fd;
    ~Cierre() { close(fd); }
  } cierre{fd};
  if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return 0;
  // The reader must not depend on, nor move, the file's offset.
  const off_t desplazamiento = off_t(bytes.size() / 2);
  lseek(fd, desplazamiento, SEEK_SET);

  const std::uint64_t entero = bytes.size();
  Comprobar(bytes, entero, tarvelo::Leercabecera(fd, entero));
  const std::uint64_t corto = entero > corte ? entero - corte : 0;
  Comprobar(bytes, corto, tarvelo::Leercabecera(fd, corto));
  if (lseek(fd, 0, SEEK_CUR) != desplazamiento) fuzz::Fallar("la lectura movió el desplazamiento");
  return 0;
}
