#include "completa/resolutor.h"

#include <cadical.hpp>

namespace tarvelo::completa {

namespace {

class Parada : public CaDiCaL::Terminator {
 public:
  explicit Parada(const std::function<bool()>& parar) : parar(parar) {}
  bool terminate() override { return parar(); }

 private:
  const std::function<bool()>& parar;
};

// Literals loaded between two asks whether to stop.
constexpr std::size_t kTramo = 1 << 12;

}  // namespace

Resolutor::Resolutor(const Formula& formula, const std::function<bool()>& parar)
    : solver(std::make_unique<CaDiCaL::Solver>()) {
  solver->set("quiet", 1);
  // The solver's settings for formulas that mostly have a solution (a
  // school's timetable usually exists: a proof that none does mostly comes
  // from a count at once), and no simplification between its restarts: on
  // full schools the search alone finds the timetable sooner and more
  // evenly (bench/README.md, "The complete search on hard schools").
  solver->configure("sat");
  solver->set("inprocessing", 0);
  // No room reserved for every variable at once: that one step takes tens of
  // milliseconds on a large shift, with no way to stop it; the solver grows
  // as the clauses come, between two asks.
  const std::vector<int>& l = formula.Literales();
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (i % kTramo == 0 && parar && parar()) {
      cargado = false;
      return;
    }
    solver->add(l[i]);
  }
}

Resolutor::~Resolutor() = default;

Veredicto Resolutor::Resolver(const std::function<bool()>& parar, std::span<const int> supuestos) {
  if (!cargado) return Veredicto::interrumpido;
  Parada parada(parar);
  solver->connect_terminator(&parada);
  for (int l : supuestos) solver->assume(l);
  const int r = solver->solve();
  solver->disconnect_terminator();
  if (r == 10) return Veredicto::solucion;
  if (r == 20) return Veredicto::imposible;
  return Veredicto::interrumpido;
}

bool Resolutor::Valor(int v) const { return solver->val(v) > 0; }

}  // namespace tarvelo::completa
