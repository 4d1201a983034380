// CaDiCaL's own writers of files, past the seam: the formula and the proof.
#include <cadical.hpp>

bool Cadical(const char* ruta, const char* prueba) {
  CaDiCaL::Solver resolutor;
  resolutor.add(1);
  resolutor.add(0);
  const bool trazada = resolutor.trace_proof(prueba);             // trace_proof
  return resolutor.write_dimacs(ruta) == nullptr && trazada;      // write_dimacs
}
