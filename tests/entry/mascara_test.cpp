// The blocked-slot mask: which check is asked about which slot, in what order,
// and what a cell holds afterwards.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "entry/mascara.h"

namespace {

using Pregunta = std::pair<char, int>;  // 'g' group or 'p' teacher, slot

struct Registro {
  std::vector<Pregunta> preguntas;
  std::function<bool(int)> grupo = [](int) { return true; };
  std::function<bool(int)> profesor = [](int) { return true; };

  void Marcar(tarvelo::Mascara& m) {
    tarvelo::Marcarhorasbloqueadas(
        m,
        [&](int d, int p) {
          preguntas.emplace_back('g', d * 9 + p);
          return grupo(d * 9 + p);
        },
        [&](int d, int p) {
          preguntas.emplace_back('p', d * 9 + p);
          return profesor(d * 9 + p);
        });
  }
};

TEST(Mascara, PreguntaAlGrupoYSoloSiPermiteAlProfesor) {
  Registro r;
  r.grupo = [](int c) { return c != 22; };       // day 2, period 4
  r.profesor = [](int c) { return c != 53; };    // day 5, period 8
  tarvelo::Mascara m;
  m.fill(7);
  r.Marcar(m);
  std::vector<Pregunta> esperadas;
  for (int c = 0; c < 54; ++c) {
    esperadas.emplace_back('g', c);
    if (c != 22) esperadas.emplace_back('p', c);
  }
  EXPECT_EQ(r.preguntas, esperadas);
  for (int c = 0; c < 54; ++c) EXPECT_EQ(m[c], (c == 22 || c == 53) ? 1 : 0) << c;
  EXPECT_EQ(tarvelo::Celdaslibres(m), 52);
}

TEST(Mascara, GrupoQueRechazaTodoNoPreguntaAlProfesor) {
  Registro r;
  r.grupo = [](int) { return false; };
  tarvelo::Mascara m{};
  r.Marcar(m);
  EXPECT_EQ(r.preguntas.size(), 54u);
  for (const Pregunta& p : r.preguntas) EXPECT_EQ(p.first, 'g');
  EXPECT_EQ(tarvelo::Celdaslibres(m), 0);
  // A later call where both allow everything leaves every cell 0.
  Registro libre;
  libre.Marcar(m);
  EXPECT_EQ(tarvelo::Celdaslibres(m), 54);
  EXPECT_EQ(libre.preguntas.size(), 108u);
}

TEST(Mascara, UnaExcepcionDejaEnCeroLasCeldasNoAlcanzadas) {
  Registro r;
  r.grupo = [](int c) {
    if (c == 10) throw std::runtime_error("memoria");
    return c != 3;
  };
  tarvelo::Mascara m;
  m.fill(1);
  EXPECT_THROW(r.Marcar(m), std::runtime_error);
  for (int c = 0; c < 54; ++c) EXPECT_EQ(m[c], c == 3 ? 1 : 0) << c;
}

}  // namespace
