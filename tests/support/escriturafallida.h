#pragma once
// The files written in place (the shifts' record files: ".dat" files under
// their own names) made to fail as a full or failing disk would,
// through the seam (durable/sistema.h), from Instalar on: the n-th
// write into one of them from now fails (after putting part of its bytes in
// the file when asked: the write moves half, the next one fails), the m-th
// flush or cut of one fails, or every write from the n-th on fails (a disk
// that stays broken). Calls on other files are left alone.
#include <cstdint>
#include <mutex>

#include "tests/support/vigilancia.h"

namespace prueba {

class Escriturafallida : public Vigilancia {
 public:
  Escriturafallida() : Vigilancia(false) {}

  // Counted from 1 from now on; 0: none fails.
  int fallarescritura = 0;
  int fallarsincronizacion = 0;
  int fallartruncado = 0;
  // The failing write first puts the first half of its bytes in the file.
  bool parcial = false;
  // Every write from the failing one on fails, restores included.
  bool persistente = false;
  int codigo = 28;  // ENOSPC

  // Calls so far.
  int escrituras = 0;
  int sincronizaciones = 0;
  int truncados = 0;
  bool fallo = false;  // a failure has been injected

 protected:
  int Mirar(Llamada& llamada) override;

 private:
  std::mutex mutex;
  bool restodeparcial = false;  // the rest of a write cut in half is to fail
};

// Whether the descriptor is open on a file written in place: a ".dat" file
// under its own name (a shift's teacher or subject file).
bool Esarchivoderegistros(int fd);

}  // namespace prueba
