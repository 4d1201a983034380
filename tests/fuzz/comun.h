#pragma once
// What every fuzz target shares: reading its input chunk by chunk, a
// temporary folder that goes away with every input, pictures of folders, and
// one way to report a broken invariant (an abort for the fuzzer, an exception
// for the replay test).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

// The input read front to back. Past its end every read gives zeros or an
// empty text, so a target never needs to check the length itself.
class Entrada {
 public:
  Entrada(const std::uint8_t* datos, std::size_t tamano)
      : datos(reinterpret_cast<const char*>(datos), tamano) {}
  std::uint8_t Byte();
  // Two bytes, little-endian.
  std::uint16_t Doble();
  std::int32_t Entero32();
  // Up to n bytes; fewer at the end.
  std::string Bytes(std::size_t n);
  // A chunk whose length (up to `maximo`) comes first, in one byte when
  // `maximo` is below 256, else in two.
  std::string Trozo(std::size_t maximo);
  std::string Resto();
  bool Vacia() const { return datos.empty(); }

 private:
  std::string_view datos;
};

// A new folder for one input (under /dev/shm when there is one, so the
// set code's syncs cost nothing), removed with everything in it when the
// object ends, or by Fallar before it aborts. Ruta() ends in "/".
class Carpetatemporal {
 public:
  Carpetatemporal();
  ~Carpetatemporal();
  Carpetatemporal(const Carpetatemporal&) = delete;
  Carpetatemporal& operator=(const Carpetatemporal&) = delete;
  const std::string& Ruta() const { return ruta; }

 private:
  std::string ruta;
};

// XDG_DATA_HOME and HOME inside a folder for the life of the object; the
// earlier values come back afterwards.
class Entornodedatos {
 public:
  explicit Entornodedatos(const std::string& raiz);
  ~Entornodedatos();
  Entornodedatos(const Entornodedatos&) = delete;
  Entornodedatos& operator=(const Entornodedatos&) = delete;

 private:
  std::string hogar, datos;
  bool habiahogar = false, habiadatos = false;
};

// Every entry under a folder, recursively, by relative path: a file with
// its bytes, a folder as its path + "/" (with its permission bits), a
// symbolic link with "-> " and its target, anything else with its kind.
std::map<std::string, std::string> Instantanea(const std::string& carpeta);
// The differences between two pictures, one line each (for messages).
std::string Diferencias(const std::map<std::string, std::string>& antes,
                        const std::map<std::string, std::string>& despues);

// A new file with these bytes; false when it cannot be made.
bool Escribirarchivo(const std::string& ruta, std::string_view bytes);
// The bytes of a file, empty when it cannot be read.
std::string Leerarchivo(const std::string& ruta);
bool Existe(const std::string& ruta);  // lstat: links not followed

// A broken invariant, as the replay test receives it.
struct Fallo {
  std::string texto;
};

// Reports a broken invariant. Under the fuzzer it prints the text and
// aborts, so the input is kept as a crash. In the replay test it throws Fallo.
void Fallar(const std::string& texto);
// Makes Fallar throw (the replay test) or abort (the default).
void Lanzarfallos(bool lanzar);

// A short, printable form of bytes for messages.
std::string Legible(std::string_view bytes, std::size_t maximo = 80);

}  // namespace fuzz
