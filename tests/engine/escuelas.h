#pragma once
// The schools the engines are compared on (tests/engine/diferencial_test.cpp)
// and the complete search's model is held to: families of seeds, in blocks
// that the suite runs side by side.
//
// TARVELO_DIFERENCIAL=N multiplies the number of schools of each block and
// adds the schools with no timetable at all, whose full searches are too slow
// for the suite.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/escuela.h"

namespace prueba {

enum class Familia {
  alazar,
  bloques,
  diminuta,
  diminutaajustada,
  diminutaimposible,
  pequena,
  pequenaajustada,
  diminutadificil
};

struct Bloque {
  Familia familia;
  std::uint64_t primera;   // first seed
  std::uint64_t cantidad;  // seeds in the suite; times TARVELO_DIFERENCIAL
};

// For gtest's listing (and ctest's test names): words, not the struct's bytes.
void PrintTo(const Bloque& b, std::ostream* o);
std::string Nombredebloque(const ::testing::TestParamInfo<Bloque>& i);

// TARVELO_DIFERENCIAL, at least 1.
std::uint64_t Multiplicador();
// The seeds of a block, multiplied (the blocks' seeds stay apart).
std::uint64_t Primerasemilla(const Bloque& b);
std::uint64_t Cantidaddesemillas(const Bloque& b);

banco::Escuela Escuelade(Familia f, std::uint64_t semilla);

// Every block of the suite (and of the longer sweep).
std::vector<Bloque> Bloques();

}  // namespace prueba
