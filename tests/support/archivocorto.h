#pragma once
// A stream that says it is longer than what it delivers: a file cut short
// while it is read, which no permission trick can make (tests run as root).
#include <cstdio>
#include <string>

namespace prueba {

class Archivocorto {
 public:
  // Delivers these bytes while a seek to the end reports the declared size.
  Archivocorto(std::string datos, long long declarado);
  // A new read-only stream over it (the caller closes it; this object must
  // outlive the stream).
  std::FILE* Abrir();

  std::string datos;
  long long declarado;
  long long posicion = 0;
};

}  // namespace prueba
