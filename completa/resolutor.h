#pragma once
// A complete solver over a formula (CaDiCaL): it finds values for the
// variables that satisfy every clause, or proves that none exist, unless it
// is told to stop first.
#include <functional>
#include <memory>
#include <span>

#include "completa/formula.h"

namespace CaDiCaL {
class Solver;
}

namespace tarvelo::completa {

enum class Veredicto { solucion, imposible, interrumpido };

class Resolutor {
 public:
  // Takes the formula's clauses; the formula is not needed afterwards.
  // Loading a large formula takes a while: `parar`, asked now and then, ends
  // it, and the solver then answers only interrumpido.
  explicit Resolutor(const Formula& formula, const std::function<bool()>& parar = {});
  ~Resolutor();
  Resolutor(const Resolutor&) = delete;
  Resolutor& operator=(const Resolutor&) = delete;

  // Searches; `parar` is asked often while it does, and true ends the search
  // (interrumpido). With `supuestos`, only solutions in which those literals
  // hold count, for this call only.
  Veredicto Resolver(const std::function<bool()>& parar, std::span<const int> supuestos = {});
  // After a solution: whether variable v holds in it.
  bool Valor(int v) const;

 private:
  std::unique_ptr<CaDiCaL::Solver> solver;
  bool cargado = true;
};

}  // namespace tarvelo::completa
