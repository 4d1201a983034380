// The checker must catch each kind of fault, or its passes mean nothing.
#include <gtest/gtest.h>

#include "referencia/oraculo.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include "tests/engine/registros.h"

namespace {

using prueba::Materia;
using tarvelo::Asignatura;

class Oraculo : public ::testing::Test {
 protected:
  // Groups 0 and 1. Subject 0: group 0, teacher 1, 2 hours, at most 1 a day.
  // Subject 1: group 0, teacher 2, 2 hours, "Imperativa", at most 2 a day.
  // Subject 2: group 1, teacher 1, 1 hour. Record 3 is a free slot.
  std::vector<Asignatura> v = {
      Materia(0, 1, 2, 1, tarvelo::kDeseable, {0, 1, 9}),
      Materia(0, 2, 2, 2, tarvelo::kImperativa, {2, 3, 4, 11}),
      Materia(1, 1, 1, 1, tarvelo::kDeseable, {0, 5}), Asignatura()};
  std::vector<std::int32_t> c = std::vector<std::int32_t>(2 * 54, -1);
  void SetUp() override {
    c[0] = 0;
    c[9] = 0;
    c[2] = 1;
    c[3] = 1;
    c[54 + 5] = 2;
  }
  std::vector<std::string> Fallas() { return oraculo::Verificar(v, c); }
};

TEST_F(Oraculo, UnaOrdenacionSana) { EXPECT_EQ(Fallas(), std::vector<std::string>{}); }

TEST_F(Oraculo, CadaFallaSeVe) {
  struct Caso {
    const char* nombre;
    std::function<void(std::vector<std::int32_t>&, std::vector<Asignatura>&)> cambio;
  };
  const Caso casos[] = {
      {"falta una hora", [](auto& c, auto&) { c[9] = -1; }},
      {"una hora de más", [](auto& c, auto&) { c[1] = 0; c[9] = -1; c[18] = 0; }},
      {"fuera de su disponibilidad", [](auto& c, auto&) { c[9] = -1; c[18] = 0; }},
      {"dos el mismo día con máximo 1", [](auto& c, auto&) { c[9] = -1; c[1] = 0; }},
      {"bloque partido", [](auto& c, auto&) { c[3] = -1; c[4] = 1; }},
      {"profesor en dos grupos a la vez", [](auto& c, auto&) { c[54 + 5] = -1; c[54 + 0] = 2; }},
      {"asignatura de otro grupo", [](auto& c, auto&) { c[54 + 5] = -1; c[54 + 1] = 0; c[0] = -1; }},
      {"registro libre", [](auto& c, auto&) { c[5] = 3; }},
      {"registro inexistente", [](auto& c, auto&) { c[5] = 9; }},
      {"filas de menos", [](auto& c, auto&) { c.resize(54); }},
  };
  for (const Caso& caso : casos) {
    std::vector<std::int32_t> copia = c;
    std::vector<Asignatura> registros = v;
    caso.cambio(copia, registros);
    EXPECT_FALSE(oraculo::Verificar(registros, copia).empty()) << caso.nombre;
  }
}

TEST_F(Oraculo, BloquesPartidosSolos) {
  EXPECT_EQ(oraculo::Bloquespartidos(v, c), std::vector<std::string>{});
  c[3] = -1;
  c[4] = 1;
  c[0] = -1;  // another fault, which this check leaves to the whole one
  EXPECT_EQ(oraculo::Bloquespartidos(v, c),
            std::vector<std::string>{"asignatura 1: el día 0 no forma un solo bloque"});
  EXPECT_EQ(oraculo::Verificar(v, c).size(), 2u);
}

// A record that is not a live subject has no place in a timetable, even in
// its own group's row and at one of its available periods.
TEST_F(Oraculo, UnRegistroQueNoViveSeRechaza) {
  struct Caso {
    const char* nombre;
    void (*cambio)(Asignatura&);
  };
  const Caso casos[] = {
      {"numero 0", [](Asignatura& a) { a.numero = 0; }},
      {"año 0", [](Asignatura& a) { a.anio = 0; }},
      {"sin grupo", [](Asignatura& a) { a.grupo = -1; }},
  };
  for (const Caso& caso : casos) {
    std::vector<Asignatura> registros = v;
    Asignatura muerta = Materia(0, 3, 1, 1, tarvelo::kDeseable, {5});
    caso.cambio(muerta);
    registros.push_back(muerta);
    std::vector<std::int32_t> copia = c;
    copia[5] = 4;
    const std::vector<std::string> fallas = oraculo::Verificar(registros, copia);
    EXPECT_NE(std::find(fallas.begin(), fallas.end(),
                        "grupo 0 celda 5: asignatura 4 no es una asignatura viva"),
              fallas.end())
        << caso.nombre;
  }
}

// The program reads a stored "2" as an available period, and so does the checker.
TEST_F(Oraculo, UnDosGuardadoEsDisponible) {
  v[0].disponibilidad[1][0] = tarvelo::kColocada;
  EXPECT_EQ(Fallas(), std::vector<std::string>{});
  v[0].disponibilidad[1][0] = u'x';
  EXPECT_FALSE(Fallas().empty());
}

TEST_F(Oraculo, LeeLosBytesDelArchivo) {
  std::vector<unsigned char> b(c.size() * 4);
  std::memcpy(b.data(), c.data(), b.size());
  EXPECT_EQ(oraculo::Verificarbytes(v, b), std::vector<std::string>{});
  b.pop_back();
  EXPECT_FALSE(oraculo::Verificarbytes(v, b).empty());
}

}  // namespace
