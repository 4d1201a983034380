// The stored subject that the subject page names, and setting it aside.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry/asignaturaeditada.h"
#include "tests/support/registros.h"

namespace {

using tarvelo::Asignatura;

std::vector<Asignatura> Escuela() {
  std::vector<Asignatura> t;
  t.push_back(prueba::Hacerasignatura(u"Lengua", 2, 1, 3, u"A"));
  t.push_back(Asignatura());  // a free slot
  t.push_back(prueba::Hacerasignatura(u"Historia", 1, 1, 3, u"A"));
  t.push_back(prueba::Hacerasignatura(u"Lengua", 1, 2, 3, u"A"));
  t.push_back(prueba::Hacerasignatura(u"Lengua", 1, 3, 3, u"A"));  // a later twin
  return t;
}

struct Caso {
  std::u16string nombre, anio, division;
  std::int32_t profesor;
  std::int32_t indice;
};

TEST(Buscarasignaturaeditada, PrimeraDelProfesorConLosMismosTextos) {
  const std::vector<Asignatura> t = Escuela();
  const Caso casos[] = {
      {u"Lengua", u"3", u"A", 1, 3},     // the match's own index, never another
      {u"Historia", u"3", u"A", 1, 2},
      {u"Lengua", u"3", u"A", 2, 0},
      {u"lengua", u"3", u"A", 1, -1},    // letter case counts
      {u"Lengua ", u"3", u"A", 1, -1},   // nothing is trimmed
      {u"Lengua", u"03", u"A", 1, -1},   // a leading zero is another text
      {u"Lengua", u"3", u"B", 1, -1},
      {u"Lengua", u"3", u"A", 3, -1},    // a teacher without subjects
      {u"", u"0", u"", -1, -1},          // a free slot belongs to no one
  };
  for (const Caso& c : casos)
    EXPECT_EQ(tarvelo::Buscarasignaturaeditada(t, c.profesor, c.nombre, c.anio, c.division),
              c.indice)
        << std::string(c.nombre.begin(), c.nombre.end()) << " " << c.profesor;
}

TEST(Buscarasignaturaeditada, NombreSinNulAlFinalSeLeeDentroDelCampo) {
  std::vector<Asignatura> t{prueba::Hacerasignatura(u"x", 1, 1, 3, u"A")};
  for (char16_t& u : t[0].nombre) u = u'a';
  EXPECT_EQ(tarvelo::Buscarasignaturaeditada(t, 1, std::u16string(30, u'a'), u"3", u"A"), 0);
}

TEST(Asignaturaapartada, SinHorasNiCeldasMientrasViveYDespuesIntacta) {
  Asignatura a = prueba::Hacerasignatura(u"Lengua", 1, 1, 3, u"A");
  a.horassemanales = 3;
  a.horasdisponibles = 4;
  a.disponibilidad[0][0] = a.disponibilidad[2][5] = a.disponibilidad[5][8] = tarvelo::kLibre;
  a.disponibilidad[1][1] = tarvelo::kColocada;
  const Asignatura antes = a;
  {
    tarvelo::Asignaturaapartada apartada(a);
    EXPECT_EQ(a.horassemanales, 0);
    EXPECT_EQ(a.horasdisponibles, 4);
    for (int c = 0; c < tarvelo::kCeldas; ++c)
      EXPECT_NE(a.disponibilidad[c / 9][c % 9], tarvelo::kLibre) << c;
    EXPECT_TRUE(apartada.Teniadisponible(0));
    EXPECT_TRUE(apartada.Teniadisponible(23));
    EXPECT_TRUE(apartada.Teniadisponible(53));
    EXPECT_FALSE(apartada.Teniadisponible(10));
    EXPECT_FALSE(apartada.Teniadisponible(54));
    EXPECT_FALSE(apartada.Teniadisponible(-1));
  }
  EXPECT_EQ(0, std::memcmp(&a, &antes, sizeof a));
  {
    // Right after the grid lies the count of available slots: one whose first
    // unit reads like an available cell still makes no slot 54.
    Asignatura b = a;
    b.horasdisponibles = tarvelo::kLibre;
    const tarvelo::Asignaturaapartada apartada(b);
    EXPECT_TRUE(apartada.Teniadisponible(53));
    EXPECT_FALSE(apartada.Teniadisponible(54));
  }
  // An exception thrown while it is set aside puts it back just the same.
  try {
    tarvelo::Asignaturaapartada apartada(a);
    throw std::runtime_error("chequeo");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(0, std::memcmp(&a, &antes, sizeof a));
}

}  // namespace
