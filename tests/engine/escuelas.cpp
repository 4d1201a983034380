/*
 * Decides which schools the engine tests run on and builds each one from its family and seed.
 * Bloques lists the blocks, Primerasemilla and Cantidaddesemillas turn a block into its range of
 * seeds, and Escuelade makes the school of one seed. The factor is read from the environment at
 * each call, so it must stay the same during a run, or the list of blocks and their ranges would
 * disagree.
 */
#include "tests/engine/escuelas.h"

#include <cstdlib>

#include "tests/engine/alazar.h"

namespace prueba {

namespace {

// Indexed by the value of Familia, so the words must keep the order of the enum.
const char* const kFamilias[] = {"alazar",           "bloques", "diminuta",       "diminutaajustada",
                                 "diminutaimposible", "pequena", "pequenaajustada", "diminutadificil"};

}  // namespace

void PrintTo(const Bloque& b, std::ostream* o) {
  *o << kFamilias[int(b.familia)] << " " << b.primera << "+" << b.cantidad;
}

// gtest wants these names unique and made of letters, digits and underscores; blocks of one family
// therefore need different first seeds.
std::string Nombredebloque(const ::testing::TestParamInfo<Bloque>& i) {
  return std::string(kFamilias[int(i.param.familia)]) + "_" + std::to_string(i.param.primera);
}

std::uint64_t Multiplicador() {
  const char* v = std::getenv("TARVELO_DIFERENCIAL");
  // atol gives 0 for text that is no number, which then counts as 1, like zero and negatives.
  const long n = v ? std::atol(v) : 1;
  return n > 1 ? std::uint64_t(n) : 1;
}

// With a factor of 10, the block of 50 seeds from 51 covers 501 to 1000, right after the first
// block's 1 to 500.
std::uint64_t Primerasemilla(const Bloque& b) { return (b.primera - 1) * Multiplicador() + 1; }
std::uint64_t Cantidaddesemillas(const Bloque& b) { return b.cantidad * Multiplicador(); }

banco::Escuela Escuelade(Familia f, std::uint64_t semilla) {
  switch (f) {
    case Familia::alazar: return Escuelaalazar(semilla);
    case Familia::bloques: return Escuelaconbloques(semilla);
    case Familia::diminuta: return banco::Generarescuela(banco::Tamano::diminuta, semilla);
    case Familia::diminutaajustada:
      return banco::Generarescuela(banco::Tamano::diminuta, semilla, banco::Variante::ajustada);
    case Familia::diminutaimposible:
      return banco::Generarescuela(banco::Tamano::diminuta, semilla, banco::Variante::imposible);
    case Familia::pequena: return banco::Generarescuela(banco::Tamano::pequena, semilla);
    case Familia::diminutadificil:
      return banco::Generarescuela(banco::Tamano::diminuta, semilla, banco::Variante::dificil);
    // Only pequenaajustada is meant to arrive here; a new family without its own case would
    // silently get these schools.
    default:
      return banco::Generarescuela(banco::Tamano::pequena, semilla, banco::Variante::ajustada);
  }
}

// Schools with no timetable at all make the exact engine try every start of
// all six levels: too slow for the suite, they come only in the longer sweep.
std::vector<Bloque> Bloques() {
  std::vector<Bloque> v;
  // Eight blocks, seeds 1 to 400.
  for (std::uint64_t primera = 1; primera <= 351; primera += 50)
    v.push_back({Familia::alazar, primera, 50});
  v.push_back({Familia::bloques, 1, 100});
  v.push_back({Familia::bloques, 101, 100});
  v.push_back({Familia::diminuta, 1, 8});
  v.push_back({Familia::diminutaajustada, 1, 8});
  v.push_back({Familia::pequena, 1, 2});
  v.push_back({Familia::pequenaajustada, 1, 1});
  v.push_back({Familia::diminutadificil, 1, 2});
  if (Multiplicador() > 1) v.push_back({Familia::diminutaimposible, 1, 1});
  return v;
}

}  // namespace prueba
