#pragma once
// Replacing the working set without a moment in which it is half gone: new
// files are made in a private folder first, the old ".dat" files are moved
// aside (and back on any failure), and only a complete swap discards them.
#include <memory>
#include <string>
#include <vector>

namespace tarvelo {

// The hidden folders these operations make in the data folder. Files
// unpacked from a set file wait in ".tarvelo-XXXXXX": they are copies of the
// set file, and such a folder left behind is simply deleted. The working
// set's own files moved aside wait in ".tarvelo-apartado-XXXXXX": left
// behind, they are the user's data and are put back.
inline constexpr char kPrefijodesempaquetado[] = ".tarvelo-";
inline constexpr char kPrefijoapartado[] = ".tarvelo-apartado-";

// A hidden, owner-only folder inside the data folder. Its name never ends in
// ".dat", so no save packs it and no clear touches it. Removed, with the files
// in it, when the object ends, unless Conservar ran.
class Carpetaprivada {
 public:
  explicit Carpetaprivada(const std::string& carpeta, const char* prefijo = kPrefijodesempaquetado);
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

// Tidies what a run that ended half-way, or a restore that failed, left in
// the data folder (ending in "/"). Unpacking folders are deleted. From a
// folder of files moved aside, each ".dat" file goes back into the data
// folder when no entry of its name is there, one whose namesake there has
// the same bytes is deleted, and anything else stays; the folder goes once
// it is empty. True when a file came back: the working set has changed.
bool Limpiarrestos(const std::string& carpeta);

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
  // Moves the files back into the data folder. False when one cannot come
  // back: the private folder is then kept with it, and Conservada() names it.
  bool Restaurar();
  // The swap is done: the old files are deleted.
  void Descartar();
  int Error() const { return error; }
  // The folder kept with files that could not be put back ("/" at the end);
  // empty when every file is back.
  const std::string& Conservada() const { return conservada; }

 private:
  std::string carpeta;
  std::unique_ptr<Carpetaprivada> privada;
  std::vector<std::string> movidos;
  std::string conservada;
  int error = 0;
};

struct Resultadodeintercambio {
  int error = 0;           // 0: the swap is done; otherwise its errno
  std::string conservada;  // as Apartado::Conservada after a failure
};

// Moves the files of a private folder (every one, by name) into the data
// folder, replacing the working set: the old ".dat" files are moved aside
// first and come back, with the new files taken out again, when any step fails.
Resultadodeintercambio Intercambiar(const std::string& carpeta, const std::string& nuevos,
                                    const std::vector<std::string>& nombres);

// Tests make a move fail: the function takes the place of rename(2) in the
// moves above; nullptr goes back to rename(2).
using Funcionderenombrado = int (*)(const char* origen, const char* destino);
void Establecerrenombrado(Funcionderenombrado funcion);

}  // namespace tarvelo
