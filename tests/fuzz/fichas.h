#pragma once
// Teacher and subject records made from a fuzz input: the fields that the
// readers look at (texts as UTF-16 units, numbers of any sign) come from the
// input, and a record may repeat, so a short input can fill a large file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "store/registros.h"
#include "tests/fuzz/comun.h"

namespace fuzz {

// A text field: a length byte, then up to the field's units, little-endian;
// the rest of the field NUL. A full field has no NUL at all.
template <std::size_t N>
void Campo(Entrada& e, char16_t (&campo)[N]) {
  const std::string bytes = e.Trozo(2 * N);
  std::memset(campo, 0, sizeof campo);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    campo[i / 2] = char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
}

// A number from one byte, -128 to 127.
inline std::int32_t Pequeno(Entrada& e) { return std::int8_t(e.Byte()); }

// Surname, name, number.
tarvelo::Profesor Leerprofesor(Entrada& e);
// Name, division, teacher, number, year (four bytes), group code.
tarvelo::Asignatura Leerasignatura(Entrada& e);

// The bytes of a record file: a count byte of chunks (up to 7), each a
// repeat byte (1 + value % `repeticiones`) and one record, at most `maximo`
// records in all; then a tail of raw bytes (a length byte first), which may
// leave a partial record at the end.
template <class Registro, class Lector>
std::string Archivoderegistros(Entrada& e, Lector leer, std::size_t repeticiones,
                               std::size_t maximo) {
  std::string bytes;
  const int partes = e.Byte() % 8;
  std::size_t cantidad = 0;
  for (int i = 0; i < partes; ++i) {
    const std::size_t veces = 1 + e.Byte() % repeticiones;
    const Registro r = leer(e);
    for (std::size_t v = 0; v < veces && cantidad < maximo; ++v, ++cantidad)
      bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  }
  return bytes + e.Trozo(255);
}

// The whole records of a file's bytes.
template <class Registro>
std::vector<Registro> Tabla(const std::string& bytes) {
  std::vector<Registro> t(bytes.size() / sizeof(Registro));
  if (!t.empty()) std::memcpy(t.data(), bytes.data(), t.size() * sizeof(Registro));
  return t;
}

}  // namespace fuzz
