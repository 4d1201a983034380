#pragma once
// The system calls of the record files with writes and flushes made to fail
// as a full or failing disk would: the n-th write from now fails (after
// putting part of its bytes in the file when asked), the m-th flush fails, or
// every write from the n-th on fails (a disk that stays broken). Reads and
// opens go to the system, or to another stand-in given.
#include <cstdint>

#include "store/accesoaarchivos.h"

namespace prueba {

class Escriturafallida : public tarvelo::Accesoaarchivos {
 public:
  explicit Escriturafallida(tarvelo::Accesoaarchivos& debajo_ = tarvelo::Accesodelsistema())
      : debajo(debajo_) {}

  int Abrir(const std::string& ruta, bool escritura, int& error) override;
  long Leer(int descriptor, void* datos, std::size_t cantidad, int& error) override;
  void Cerrar(int descriptor) override;
  long Escribiren(int descriptor, const void* datos, std::size_t cantidad, std::int64_t posicion,
                  int& error) override;
  long Leeren(int descriptor, void* datos, std::size_t cantidad, std::int64_t posicion,
              int& error) override;
  bool Sincronizar(int descriptor, int& error) override;
  bool Truncar(int descriptor, std::int64_t tamano, int& error) override;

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

 private:
  tarvelo::Accesoaarchivos& debajo;
};

}  // namespace prueba
