#pragma once
// The sample of the check of class names (tests/clases/comprobar.cmake): a
// class of a header, defined once however many files include it.
namespace muestra {

struct Comun {
  int valor = 0;
};

int Una(const Comun& c);
int Otra(const Comun& c);

}  // namespace muestra
