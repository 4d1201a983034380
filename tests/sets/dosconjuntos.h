#pragma once
// Two sets for the tests of a swap of the working set: B saved in "b.tvl"
// (five files, a timetable among them) and A, the working set (other files,
// some of the same names, some not, and the log, which no swap touches).
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "tests/sets/ayuda.h"

namespace prueba {

class Dosconjuntos : public Conconjuntos {
 public:
  using Foto = std::map<std::string, Bytes>;

 protected:
  void SetUp() override;
  // The data folder holding exactly these files (its folders stay), the
  // set's identity among them only when they name it.
  void Dejar(const Foto& archivos);
  // A start: what it finds is ended first.
  void Iniciar();

  // Runs `hacer` killed at each of its calls in turn, each time from the
  // working set A (and what `preparar` adds), and gives how many starts
  // found `foto()` as `antes` and as `despues`; any other fails the test.
  // Run whole, the action ends at `despues` (at `antes` with `deshace`).
  struct Accion {
    std::function<void()> hacer;
    std::function<Foto()> foto;
    std::function<void()> preparar = [] {};
    int fallida = 0, codigo = 0;
    bool deshace = false;
  };
  std::pair<int, int> Cortar(const Accion& a, const Foto& antes, const Foto& despues);
  Foto Carpeta() const { return Instantanea(datos); }
  // The data folder once B is opened over A: B's files, A's log, and B's
  // note (sets/nota.h), which names "b.tvl".
  Foto Babierto() const;

  Foto conjuntoa, conjuntob;
};

// The picture with one more file (or one file's bytes changed).
Dosconjuntos::Foto Con(Dosconjuntos::Foto foto, const std::string& nombre, const Bytes& bytes);

}  // namespace prueba
