// Every fuzz target, built with the default compiler, replays its kept
// corpus (tests/fuzz/corpus/<target>/) and every reproducer found
// (tests/fuzz/reproductores/<target>/): each input must keep the target's
// invariants. Then it runs over a few thousand inputs made from that corpus
// by a fixed sequence of a fuzzer's mutations: an invariant left behind by
// its reader (or a reader that broke one) fails here, in the ordinary test
// run, as it would fail the first minutes of a fuzzing run, without waiting
// for one. Each target's entry point is compiled under its own name here.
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
  // How many mutated inputs it runs over: a few thousand, fewer for the
  // targets whose input costs most (a search, a set written and opened), so
  // that all of them together take seconds.
  int mutaciones;
};

const Objetivo kObjetivos[] = {
    {"cabecera", Objetivo_cabecera, 5000},   {"apertura", Objetivo_apertura, 2000},
    {"indice", Objetivo_indice, 5000},       {"registros", Objetivo_registros, 3000},
    {"turno", Objetivo_turno, 3000},         {"motor", Objetivo_motor, 1000},
    {"guardado", Objetivo_guardado, 2000},   {"diario", Objetivo_diario, 5000},
    {"marca", Objetivo_marca, 5000},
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

// One input through a target; false, with the failure added, when it broke
// an invariant. `que` names the input in the message.
bool Correr(const Objetivo& o, const std::string& bytes, const std::string& que) {
  try {
    o.funcion(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
  } catch (const fuzz::Fallo& f) {
    ADD_FAILURE() << que << "\n" << f.texto;
  } catch (const std::exception& e) {
    ADD_FAILURE() << que << ": excepción " << e.what();
  }
  return false;
}

// The kept corpus's and the reproducers' inputs, by path.
std::vector<std::string> Corpusyreproductores(const Objetivo& o, std::size_t& delcorpus) {
  const std::string base = TARVELO_FUZZ_DATOS;
  std::vector<std::string> entradas = Entradas(base + "/corpus/" + o.nombre);
  delcorpus = entradas.size();
  for (const std::string& r : Entradas(base + "/reproductores/" + o.nombre)) entradas.push_back(r);
  return entradas;
}

TEST_P(Repeticion, CorpusYReproductoresGuardanSusInvariantes) {
  const Objetivo& o = GetParam();
  std::size_t delcorpus = 0;
  const std::vector<std::string> entradas = Corpusyreproductores(o, delcorpus);
  ASSERT_NE(delcorpus, 0u) << "sin corpus para " << o.nombre;
  for (const std::string& ruta : entradas) Correr(o, fuzz::Leerarchivo(ruta), ruta);
}

// A fixed sequence of numbers (xorshift64*): the same inputs on every run.
class Azar {
 public:
  explicit Azar(std::uint64_t semilla) : estado(semilla | 1) {}
  std::uint64_t Siguiente() {
    estado ^= estado >> 12;
    estado ^= estado << 25;
    estado ^= estado >> 27;
    return estado * 0x2545F4914F6CDD1DULL;
  }
  // A number below n (n > 0).
  std::size_t Bajo(std::size_t n) { return std::size_t(Siguiente() % n); }

 private:
  std::uint64_t estado;
};

// An input of the corpus changed as a fuzzer changes one: one to four steps,
// each a bit flipped, a byte set (at random, or to a value at a boundary),
// bytes put in or taken out, a run of its bytes copied elsewhere in it, or its tail taken
// from another input; the first bytes, which choose the shapes in every
// target, are changed more often. At most 4096 bytes, as the runs use.
std::string Mutar(const std::vector<std::string>& corpus, Azar& azar) {
  static constexpr unsigned char kLimites[] = {0, 1, 2, 0x7f, 0x80, 0xfe, 0xff};
  std::string s = corpus[azar.Bajo(corpus.size())];
  const std::size_t pasos = 1 + azar.Bajo(4);
  for (std::size_t k = 0; k < pasos; ++k) {
    const std::size_t paso = azar.Bajo(8);
    if (s.empty() && paso != 3 && paso != 6) {
      s.push_back(char(azar.Bajo(256)));
      continue;
    }
    const std::size_t largo = paso == 7 ? std::min<std::size_t>(s.size(), 4) : s.size();
    const std::size_t i = largo == 0 ? 0 : azar.Bajo(largo);
    switch (paso) {
      case 0: s[i] = char(s[i] ^ (1 << azar.Bajo(8))); break;
      case 1: s[i] = char(azar.Bajo(256)); break;
      case 2: s[i] = char(kLimites[azar.Bajo(std::size(kLimites))]); break;
      case 3: {
        std::string nuevos(1 + azar.Bajo(8), '\0');
        for (char& c : nuevos) c = char(azar.Bajo(256));
        s.insert(s.empty() ? 0 : azar.Bajo(s.size() + 1), nuevos);
        break;
      }
      case 4: s.erase(i, 1 + azar.Bajo(8)); break;
      case 5: {
        const std::size_t desde = azar.Bajo(s.size());
        const std::string trozo = s.substr(desde, 1 + azar.Bajo(16));
        s.replace(i, std::min(trozo.size(), s.size() - i), trozo);
        break;
      }
      case 6: {
        const std::string& otra = corpus[azar.Bajo(corpus.size())];
        s = s.substr(0, s.empty() ? 0 : azar.Bajo(s.size() + 1)) + otra.substr(otra.empty() ? 0 : azar.Bajo(otra.size()));
        break;
      }
      default: s[i] = char(azar.Bajo(256)); break;
    }
  }
  if (s.size() > 4096) s.resize(4096);
  return s;
}

TEST_P(Repeticion, EntradasMutadasGuardanSusInvariantes) {
  const Objetivo& o = GetParam();
  std::size_t delcorpus = 0;
  std::vector<std::string> corpus;
  for (const std::string& ruta : Corpusyreproductores(o, delcorpus)) corpus.push_back(fuzz::Leerarchivo(ruta));
  ASSERT_NE(delcorpus, 0u) << "sin corpus para " << o.nombre;
  // Its own sequence for each target, from its name.
  std::uint64_t semilla = 1469598103934665603ULL;
  for (const char* c = o.nombre; *c; ++c) semilla = (semilla ^ std::uint8_t(*c)) * 1099511628211ULL;
  Azar azar(semilla);
  int fallidas = 0;
  for (int n = 0; n < o.mutaciones && fallidas < 3; ++n) {
    const std::string bytes = Mutar(corpus, azar);
    if (!Correr(o, bytes, "entrada mutada " + std::to_string(n) + ": " + fuzz::Legible(bytes, 4 * 4096))) ++fallidas;
  }
}

INSTANTIATE_TEST_SUITE_P(Objetivos, Repeticion, ::testing::ValuesIn(kObjetivos),
                         [](const ::testing::TestParamInfo<Objetivo>& i) {
                           return i.param.nombre;
                         });

}  // namespace
