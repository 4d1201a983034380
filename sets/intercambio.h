#pragma once
// Replacing the working set without a moment in which it is half gone: new
// files are made in a private folder first, the old ".dat" files are moved
// aside (and back on any failure), and only a complete swap discards them.
#include <memory>
#include <string>
#include <vector>

namespace tarvelo {

// A hidden, owner-only folder inside the data folder. Its name never ends in
// ".dat", so no save packs it and no clear touches it. Removed, with the files
// in it, when the object ends.
class Carpetaprivada {
 public:
  explicit Carpetaprivada(const std::string& carpeta);
  ~Carpetaprivada();
  Carpetaprivada(const Carpetaprivada&) = delete;
  Carpetaprivada& operator=(const Carpetaprivada&) = delete;

  bool Creada() const { return !ruta.empty(); }
  // Keeps the folder and what is in it: files that could not be put back.
  void Conservar() { conservar = true; }
  int Error() const { return error; }
  const std::string& Ruta() const { return ruta; }  // ends in "/"

 private:
  std::string ruta;
  int error = 0;
  bool conservar = false;
};

// Removes private folders that a run which ended half-way left behind.
void Limpiarrestos(const std::string& carpeta);

// The names of the data folder's entries that belong to the working set:
// every name ending in exactly ".dat" that is not a folder. Throws
// Fallodesistema when the folder cannot be listed.
std::vector<std::string> Archivosdedatos(const std::string& carpeta);

// The working set's ".dat" files moved aside, all or nothing.
class Apartado {
 public:
  explicit Apartado(std::string carpeta);
  // Puts the files back unless Descartar ran.
  ~Apartado();
  Apartado(const Apartado&) = delete;
  Apartado& operator=(const Apartado&) = delete;

  // Moves every ".dat" file into a private folder. False when one cannot be
  // moved: those already moved are put back, and Error() holds the errno.
  bool Apartar();
  // Moves the files back into the data folder.
  bool Restaurar();
  // The swap is done: the old files are deleted.
  void Descartar();
  int Error() const { return error; }

 private:
  std::string carpeta;
  std::unique_ptr<Carpetaprivada> privada;
  std::vector<std::string> movidos;
  int error = 0;
};

// Moves the files of a private folder (every one, by name) into the data
// folder, replacing the working set: the old ".dat" files are moved aside
// first and come back, with the new files taken out again, when any step fails.
// Gives 0 or the errno of the failure.
int Intercambiar(const std::string& carpeta, const std::string& nuevos,
                 const std::vector<std::string>& nombres);

// Tests make a move fail: the function takes the place of rename(2) in the
// moves above; nullptr goes back to rename(2).
using Funcionderenombrado = int (*)(const char* origen, const char* destino);
void Establecerrenombrado(Funcionderenombrado funcion);

}  // namespace tarvelo
