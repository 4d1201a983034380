#pragma once
// One file of the data folder made to fail as a disk would, through the seam
// (durable/sistema.h), from Instalar on: its open refused, its reads
// failing, or ending early after some bytes (a file that shrinks while it is
// read, or, given a code, a read that fails after them); or an exception
// thrown when it is opened, as a failure of something under the reader
// would; or nothing at all. Only sequential reads (read) are touched.
#include <mutex>
#include <set>
#include <string>

#include "tests/support/vigilancia.h"

namespace prueba {

class Accesofallido : public Vigilancia {
 public:
  enum Fallo { ninguno, abrir, leer, corta, lanzar };
  // archivo: the file's name (the end of its path); codigo: the system's
  // code of the call that fails (for a short file: 0, it ends; else its
  // next read fails with it); limite: the bytes a short file delivers.
  Accesofallido(std::string archivo_, Fallo fallo_, int codigo_ = 0, long limite_ = 0)
      : Vigilancia(false), archivo(std::move(archivo_)), fallo(fallo_), codigo(codigo_), limite(limite_) {}

  // Descriptors opened through the seam while it watched, not closed yet.
  int abiertos = 0;
  // Bytes the short file delivers from now on, counted again from 0.
  void Reiniciar(long nuevolimite) {
    std::lock_guard<std::mutex> cerrojo(mutex);
    limite = nuevolimite;
    entregados = 0;
  }

 protected:
  int Mirar(Llamada& llamada) override;
  void Visto(const Llamada& llamada) override;

 private:
  std::mutex mutex;
  std::string archivo;
  Fallo fallo;
  int codigo;
  long limite;
  long entregados = 0;
  int elegido = -2;
  std::set<int> propios;
};

}  // namespace prueba
