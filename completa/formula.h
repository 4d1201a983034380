#pragma once
// A propositional formula in clause form, as a complete solver takes it:
// variables numbered from 1, a literal is a variable or its negation (minus
// sign), a clause is a list of literals of which one at least must hold.
// Besides plain clauses it writes the counting rules the timetable needs
// ("exactly h of these", "at most m of these") as clauses over helper
// variables of its own.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace tarvelo::completa {

class Formula {
 public:
  // A new variable (its number).
  int Nueva();
  int Variables() const { return variables; }

  void Clausula(std::initializer_list<int> literales);
  void Clausula(std::span<const int> literales);
  // The formula has no solution at all.
  void Falsa() { Clausula(std::span<const int>{}); }

  // At most one of the literals holds.
  void Alomasuno(std::span<const int> literales);
  // At most m of the literals hold (none when m is 0 or less).
  void Alomas(std::span<const int> literales, std::int64_t m);
  // Exactly h of the literals hold (no solution when h is below 0 or above
  // their number).
  void Exactamente(std::span<const int> literales, std::int64_t h);
  // How many of the literals hold, in unary: new variables of which the
  // j-th (from 0) holds exactly when at least j + 1 of the literals hold,
  // for j below `hasta` (and below their number). Each output is settled by
  // the literals both ways, so the solver reads a count off them and forces
  // literals from a count.
  std::vector<int> Cuenta(std::span<const int> literales, std::size_t hasta);

  // Every clause in turn, each ended by a 0, as one list.
  const std::vector<int>& Literales() const { return literales; }
  std::size_t Clausulas() const { return clausulas; }

 private:
  // A counter over the literals: registro[i][j] holds when at least j + 1 of
  // the first i + 1 literals hold, for j below `hasta`. With `exacto` the
  // registers hold exactly then (both directions), else only the upward half
  // that an upper bound needs.
  std::vector<std::vector<int>> Contador(std::span<const int> literales, std::size_t hasta,
                                         bool exacto);

  int variables = 0;
  std::vector<int> literales;
  std::size_t clausulas = 0;
};

}  // namespace tarvelo::completa
