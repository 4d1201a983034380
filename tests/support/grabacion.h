#pragma once
// A run's file-changing calls recorded for the power-cut model
// (tests/support/apagon.h): the folders as they were when the recording
// began, taken as durable, and each call that passed durable/sistema with what
// it did, from the function that runs after it. A file is known by its
// inode, as the disk knows it, so a write through a descriptor is placed on
// the file whatever its name is by then.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/apagon.h"

namespace prueba::apagon {

// A file or folder as the recording found it at its start.
struct Entradainicial {
  std::string ruta;  // relative to the root
  bool carpeta = false;
  std::uint64_t dispositivo = 0, inodo = 0;
  unsigned modo = 0;
  std::vector<unsigned char> bytes;
};

struct Llamadagrabada {
  std::string llamada;                       // its name in durable/sistema.h
  std::string ruta, destino;                 // relative to the root; "" for none
  bool fuera = false;                        // it named a path outside the recorded folders
  std::uint64_t dispositivo = 0, inodo = 0;  // what its descriptor (or what it made) is
  bool escarpeta = false;                    // ...a folder
  int banderas = 0;
  unsigned modo = 0;                         // the mode of what it made, or the one it gave
  std::int64_t posicion = 0;                 // write, pwrite: where the bytes went; ftruncate: the size
  std::vector<unsigned char> bytes;          // write, pwrite: the bytes that went
  std::int64_t resultado = 0;
  int error = 0;
};

struct Grabacion {
  std::vector<Entradainicial> inicial;   // each folder before what it holds
  std::vector<Llamadagrabada> llamadas;  // in the order they were made
  std::vector<std::string> avisos;       // what the start's picture could not hold (a link, a pipe)
};

// From now on in this process: the folders `carpetas` (names under `raiz`)
// are taken as they are, and every file-changing call is recorded.
void Empezargrabacion(const std::string& raiz, const std::vector<std::string>& carpetas);
// Stops recording and writes the record to `archivo`: false when it could not.
bool Terminargrabacion(const std::string& archivo);
std::optional<Grabacion> Leergrabacion(const std::string& archivo);

// The model's start and operations from a record: one operation a call
// (Tipo::nada for a call that failed or touched nothing recorded), and a
// notice for each call the model could not place.
struct Registro {
  Arbol inicial;
  std::vector<Operacion> operaciones;
  std::vector<std::string> avisos;
};
Registro Modelar(const Grabacion& grabacion);

}  // namespace prueba::apagon
