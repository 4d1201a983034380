#pragma once
// The system calls of the record and timetable files with one file made to
// fail as a disk would: refuse to open, fail a read, or end early after some
// bytes (a file that shrinks while it is read, or, given a code, a read that
// fails after them); or throw when it is opened, as a failure of something
// under the reader would; or nothing at all.
#include <string>

#include "store/accesoaarchivos.h"

namespace prueba {

class Accesofallido : public tarvelo::Accesoaarchivos {
 public:
  enum Fallo { ninguno, abrir, leer, corta, lanzar };
  // archivo: the file's name (the end of its path); codigo: the system's
  // code of the call that fails (for a short file: 0, it ends; else its
  // next read fails with it); limite: the bytes a short file delivers.
  Accesofallido(std::string archivo_, Fallo fallo_, int codigo_ = 0, long limite_ = 0)
      : archivo(std::move(archivo_)), fallo(fallo_), codigo(codigo_), limite(limite_) {}
  int Abrir(const std::string& ruta, bool escritura, int& error) override;
  long Leer(int fd, void* datos, std::size_t cantidad, int& error) override;
  void Cerrar(int fd) override;

  // Descriptors opened through it and not closed yet.
  int abiertos = 0;
  // Bytes the short file delivers from now on, counted again from 0.
  void Reiniciar(long nuevolimite) {
    limite = nuevolimite;
    entregados = 0;
  }

 private:
  std::string archivo;
  Fallo fallo;
  int codigo;
  long limite;
  long entregados = 0;
  int elegido = -2;
};

}  // namespace prueba
