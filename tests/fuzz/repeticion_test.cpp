// Every fuzz target, built with the default compiler, replays its kept
// corpus (tests/fuzz/corpus/<target>/) and every reproducer found
// (tests/fuzz/reproductores/<target>/): each input must keep the target's
// invariants. Each target's entry point is compiled under its own name here.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "tests/fuzz/comun.h"

#define TARVELO_OBJETIVO(nombre) extern "C" int Objetivo_##nombre(const std::uint8_t*, std::size_t);
TARVELO_OBJETIVO(cabecera)
TARVELO_OBJETIVO(apertura)
TARVELO_OBJETIVO(indice)
TARVELO_OBJETIVO(registros)
TARVELO_OBJETIVO(turno)
TARVELO_OBJETIVO(motor)
TARVELO_OBJETIVO(guardado)
TARVELO_OBJETIVO(diario)
TARVELO_OBJETIVO(marca)
#undef TARVELO_OBJETIVO

namespace {

struct Objetivo {
  const char* nombre;
  int (*funcion)(const std::uint8_t*, std::size_t);
};

const Objetivo kObjetivos[] = {
    {"cabecera", Objetivo_cabecera},   {"apertura", Objetivo_apertura}, {"indice", Objetivo_indice},
    {"registros", Objetivo_registros}, {"turno", Objetivo_turno},       {"motor", Objetivo_motor},
    {"guardado", Objetivo_guardado},   {"diario", Objetivo_diario},     {"marca", Objetivo_marca},
};

void PrintTo(const Objetivo& o, std::ostream* os) { *os << o.nombre; }

// The files of a folder, sorted; none when it is missing.
std::vector<std::string> Entradas(const std::string& carpeta) {
  namespace fs = boost::filesystem;
  std::vector<std::string> r;
  boost::system::error_code error;
  for (fs::directory_iterator it(carpeta, error); !error && it != fs::directory_iterator();
       it.increment(error))
    if (fs::is_regular_file(it->status())) r.push_back(it->path().string());
  std::sort(r.begin(), r.end());
  return r;
}

class Repeticion : public ::testing::TestWithParam<Objetivo> {
 protected:
  void SetUp() override { fuzz::Lanzarfallos(true); }
  void TearDown() override { fuzz::Lanzarfallos(false); }
};

TEST_P(Repeticion, CorpusYReproductoresGuardanSusInvariantes) {
  const Objetivo& o = GetParam();
  const std::string base = TARVELO_FUZZ_DATOS;
  const std::vector<std::string> corpus = Entradas(base + "/corpus/" + o.nombre);
  ASSERT_FALSE(corpus.empty()) << "sin corpus para " << o.nombre;
  std::vector<std::string> entradas = corpus;
  for (const std::string& r : Entradas(base + "/reproductores/" + o.nombre)) entradas.push_back(r);

  for (const std::string& ruta : entradas) {
    const std::string bytes = fuzz::Leerarchivo(ruta);
    try {
      o.funcion(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const fuzz::Fallo& f) {
      ADD_FAILURE() << ruta << "\n" << f.texto;
    } catch (const std::exception& e) {
      ADD_FAILURE() << ruta << ": excepción " << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Objetivos, Repeticion, ::testing::ValuesIn(kObjetivos),
                         [](const ::testing::TestParamInfo<Objetivo>& i) {
                           return i.param.nombre;
                         });

}  // namespace
