// The group and teacher slot checks, slot by slot, on the small schools that
// show each of their tests refusing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "entry/permitehora.h"
#include "store/registros.h"

namespace {

using tarvelo::Asignatura;

struct Materia {
  std::int32_t horas;
  std::int32_t maximo;
  std::vector<int> celdas;
  std::int32_t grupo = 5;
  std::int32_t profesor = 7;
};

Asignatura Hacer(const Materia& m) {
  Asignatura a;
  a.profesor = m.profesor;
  a.numero = 1;
  a.anio = 1;
  a.grupo = m.grupo;
  a.horassemanales = m.horas;
  a.maximodiario = m.maximo;
  a.horasdisponibles = std::int32_t(m.celdas.size());
  for (int c : m.celdas) a.disponibilidad[c / tarvelo::kHoras][c % tarvelo::kHoras] = tarvelo::kLibre;
  return a;
}

std::vector<Asignatura> Tabla(const std::vector<Materia>& materias) {
  std::vector<Asignatura> t;
  for (const Materia& m : materias) t.push_back(Hacer(m));
  return t;
}

const std::set<int> kTodas = [] {
  std::set<int> s;
  for (int c = 0; c < tarvelo::kCeldas; ++c) s.insert(c);
  return s;
}();

enum class Chequeo { grupo, profesor };

struct Caso {
  std::string nombre;
  Chequeo chequeo;
  std::vector<Materia> materias;
  std::set<int> rechazadas;  // slots answered false; every other slot true
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Permitehora : public testing::TestWithParam<Caso> {};

TEST_P(Permitehora, RespondeCadaCeldaComoSeEspera) {
  const Caso& caso = GetParam();
  const std::vector<Asignatura> tabla = Tabla(caso.materias);
  for (int c = 0; c < tarvelo::kCeldas; ++c) {
    const int d = c / tarvelo::kHoras, p = c % tarvelo::kHoras;
    const bool permite = caso.chequeo == Chequeo::grupo
                             ? tarvelo::Grupopermitehora(tabla, 5, d, p)
                             : tarvelo::Profesorpermitehora(tabla, 7, d, p);
    EXPECT_EQ(permite, !caso.rechazadas.contains(c)) << "celda " << c;
  }
}

// Subjects of other groups, of other teachers, without hours or without a
// group: none of them counts, whatever its slots.
const std::vector<Materia> kAjenas = {
    {2, 1, {0, 9}, 6, 7},   // another group (counts for the teacher)
    {0, 1, {0}, 5, 7},      // no weekly hours
    {2, 1, {0, 9}, 5, 8},   // another teacher (counts for the group)
};

INSTANTIATE_TEST_SUITE_P(
    Ejemplos, Permitehora,
    testing::Values(
        Caso{"GrupoVacio", Chequeo::grupo, {{2, 1, {0, 9}, 6, 7}, {0, 1, {0}, 5, 7}}, {}},
        Caso{"GrupoSinHorasNoCuenta", Chequeo::grupo,
             {{3, 1, {0, 9, 18}}, {0, 1, {1, 2, 3}}}, {0, 9, 18}},
        Caso{"GrupoNoPuedePrescindir", Chequeo::grupo, {{3, 1, {0, 9, 18}}}, {0, 9, 18}},
        Caso{"GrupoReclamoExactoCompartido", Chequeo::grupo,
             {{2, 2, {0, 1}}, {2, 2, {1, 2}}}, kTodas},
        Caso{"GrupoCuentaDeDias", Chequeo::grupo,
             {{2, 2, {0, 1}}, {4, 2, {0, 1, 9, 10, 11}}}, kTodas},
        Caso{"GrupoCeden", Chequeo::grupo,
             {{2, 2, {36, 37, 45}}, {2, 2, {0, 9, 18, 27}}, {2, 2, {0, 9, 18, 27}}},
             {0, 9, 18, 27}},
        Caso{"GrupoCesionEnReclamoExacto", Chequeo::grupo, {{2, 1, {0, 9, 18}}}, {}},
        Caso{"ProfesorVacio", Chequeo::profesor,
             {{2, 1, {0, 9}, 6, 8}, {0, 1, {0}, 5, 7}, {2, 1, {0, 9}, -1, 7}}, {}},
        Caso{"ProfesorNoPuedePrescindir", Chequeo::profesor, {{3, 1, {0, 9, 18}}}, {0, 9, 18}},
        Caso{"ProfesorCesionEnReclamoExacto", Chequeo::profesor, {{2, 1, {0, 9, 18}}}, {}},
        Caso{"ProfesorDosGrupos", Chequeo::profesor,
             {{2, 2, {0, 1, 2, 3}, 5}, {2, 2, {0, 1, 2, 3}, 6}}, {0, 1, 2, 3}},
        Caso{"ProfesorUnoSolo", Chequeo::profesor, {{2, 2, {0, 1, 2, 3}, 5}}, {}},
        Caso{"ProfesorReclamoExactoCompartido", Chequeo::profesor,
             {{2, 2, {0, 1}, 5}, {2, 2, {1, 2}, 6}}, kTodas},
        Caso{"ProfesorCuentaDeDias", Chequeo::profesor,
             {{2, 2, {0, 1}, 5}, {4, 2, {0, 1, 9, 10, 11}, 6}}, kTodas},
        Caso{"ProfesorReclamoEnRotacion", Chequeo::profesor,
             {{3, 2, {8, 11, 12, 15}, 5}, {1, 1, {8, 13}, 6}}, {8, 13}},
        Caso{"ProfesorSaturacion", Chequeo::profesor,
             {{1, 1, {4}, 5}, {3, 1, {2, 4, 17, 21}, 6}, {2, 1, {2, 20, 24}, 9}}, kTodas},
        Caso{"ProfesorSobrecargado", Chequeo::profesor,
             {{2, 9, {0, 1, 2}, 5}, {2, 9, {0, 1, 2}, 6}}, kTodas},
        // The subjects that yield the slot in the group example, now one
        // teacher's in three groups: the teacher check keeps no count of the
        // yielding subjects, so its counted slots (6) meet its hours (6).
        Caso{"ProfesorNoCuentaLasQueCeden", Chequeo::profesor,
             {{2, 2, {36, 37, 45}, 5}, {2, 2, {0, 9, 18, 27}, 6}, {2, 2, {0, 9, 18, 27}, 9}}, {}}),
    [](const testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

TEST(Ordenporholgura, MenosHolguraPrimeroYEquivalentesEnSuOrden) {
  const std::vector<Asignatura> t = Tabla({{3, 9, {0, 1, 2, 3, 4, 5}},
                                           {2, 9, {9, 10, 11, 12}},
                                           {4, 9, {18, 19, 20, 21, 22}}});
  std::vector<const Asignatura*> lista{&t[0], &t[1], &t[2]};
  tarvelo::Ordenarporholgura(lista);
  EXPECT_EQ(lista, (std::vector<const Asignatura*>{&t[2], &t[0], &t[1]}));
  std::vector<const Asignatura*> otra{&t[1], &t[0], &t[2]};
  tarvelo::Ordenarporholgura(otra);
  EXPECT_EQ(otra, (std::vector<const Asignatura*>{&t[2], &t[1], &t[0]}));
}

// Group code 0 is 1º "A", the commonest group: a group like any other.
TEST(Grupocero, EsUnGrupoComoLosDemas) {
  const std::vector<Asignatura> t = Tabla({{3, 1, {0, 9, 18}, 0, 7}});
  for (int c = 0; c < tarvelo::kCeldas; ++c) {
    const bool suya = c == 0 || c == 9 || c == 18;
    EXPECT_EQ(tarvelo::Grupopermitehora(t, 0, c / 9, c % 9), !suya) << "celda " << c;
    EXPECT_TRUE(tarvelo::Grupopermitehora(t, 1, c / 9, c % 9)) << "celda " << c;
  }
}

// Records from a set file may hold anything: a daily maximum of 0 or below,
// negative or huge counts. The checks answer without dividing by zero,
// overflowing (the sanitizer build watches) or sorting out of bounds, and
// answer as the rules say: a subject with weekly hours that can place no hour
// a day never fits, so with one in the group and among the teacher's every
// slot is refused.
TEST(Registrosdanados, SeRespondenSinFallar) {
  const std::int32_t valores[] = {0, -1, 1, 2, 54, INT_MAX, INT_MIN, -54};
  std::vector<Asignatura> tabla;
  std::uint32_t semilla = 12345;
  auto siguiente = [&] {
    semilla = semilla * 1103515245u + 12345u;
    return semilla >> 8;
  };
  for (int i = 0; i < 40; ++i) {
    Asignatura a = Hacer({2, 2, {}});
    a.horassemanales = valores[siguiente() % 8];
    a.horasdisponibles = valores[siguiente() % 8];
    a.maximodiario = valores[siguiente() % 8];
    a.contiguidad = std::int32_t(siguiente() % 4) - 1;
    a.grupo = i % 3 == 0 ? -1 : 5;
    for (int c = 0; c < tarvelo::kCeldas; ++c)
      if (siguiente() % 3 == 0) a.disponibilidad[c / 9][c % 9] = tarvelo::kLibre;
    tabla.push_back(a);
  }
  const std::vector<Asignatura> antes = tabla;
  ASSERT_TRUE(std::any_of(tabla.begin(), tabla.end(), [](const Asignatura& a) {
    return a.grupo == 5 && a.horassemanales > 0 && a.maximodiario <= 0;
  }));
  for (int c = 0; c < tarvelo::kCeldas; ++c) {
    EXPECT_FALSE(tarvelo::Grupopermitehora(tabla, 5, c / 9, c % 9)) << "celda " << c;
    EXPECT_FALSE(tarvelo::Profesorpermitehora(tabla, 7, c / 9, c % 9)) << "celda " << c;
  }
  EXPECT_EQ(0, std::memcmp(antes.data(), tabla.data(), antes.size() * sizeof(Asignatura)));
}

// One damaged record in a group whose other subject has room to spare
// (2 hours in the whole of Wednesday): what the rules make of each value.
struct Danado {
  const char* nombre;
  std::int32_t horas, disponibles, maximo;
  std::set<int> rechazadas;
};
void PrintTo(const Danado& d, std::ostream* os) { *os << d.nombre; }

class Registrodanado : public testing::TestWithParam<Danado> {};

TEST_P(Registrodanado, PesaComoDicenLasReglas) {
  const Danado& d = GetParam();
  std::vector<Asignatura> t = Tabla({{2, 2, {18, 19, 20, 21, 22, 23, 24, 25, 26}}, {2, 1, {0, 9, 10}}});
  t[1].horassemanales = d.horas;
  t[1].horasdisponibles = d.disponibles;
  t[1].maximodiario = d.maximo;
  for (int c = 0; c < tarvelo::kCeldas; ++c) {
    EXPECT_EQ(tarvelo::Grupopermitehora(t, 5, c / 9, c % 9), !d.rechazadas.contains(c)) << "celda " << c;
    EXPECT_EQ(tarvelo::Profesorpermitehora(t, 7, c / 9, c % 9), !d.rechazadas.contains(c)) << "celda " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Valores, Registrodanado,
    testing::Values(
        // As entered: it cannot do without Monday 1ª, its one Monday period.
        Danado{"Sano", 2, 3, 1, {0}},
        // No hour a day: it never fits, so no slot is left.
        Danado{"MaximoCero", 2, 3, 0, kTodas},
        Danado{"MaximoNegativo", 2, 3, -1, kTodas},
        Danado{"MaximoMinimo", 2, 3, INT_MIN, kTodas},
        // No limit a day: as a maximum of 9.
        Danado{"MaximoEnorme", 2, 3, INT_MAX, {}},
        // Hours below 0 need nothing of the other slots, but at its own the
        // sum of the hours is below 0, which the sufficiency check, comparing
        // without sign, takes for more than any number of slots.
        Danado{"HorasNegativas", -1, 3, 1, {0, 9, 10}},
        Danado{"HorasMinimas", INT_MIN, 3, 1, {0, 9, 10}},
        // More hours than the week has slots: nothing is left.
        Danado{"HorasEnormes", INT_MAX, 3, 1, kTodas},
        // A count of available slots that no grid has: too few places none of
        // its hours; too many change nothing but the slots it cannot do
        // without.
        Danado{"DisponiblesNegativas", 2, INT_MIN, 1, kTodas},
        Danado{"DisponiblesEnormes", 2, INT_MAX, 1, {0}}),
    [](const testing::TestParamInfo<Danado>& i) { return i.param.nombre; });

// A subject that cannot place an hour a day (daily maximum 0) is refused,
// and a group code below 0 (no group) weighs nothing.
TEST(Registrosdanados, MaximoCeroRechazaYSinGrupoNoPesa) {
  const std::vector<Asignatura> t = Tabla({{2, 0, {0, 1, 2, 3}, 5}, {2, 1, {0, 9}, -1}});
  EXPECT_FALSE(tarvelo::Grupopermitehora(t, 5, 5, 8));
  EXPECT_TRUE(tarvelo::Grupopermitehora(t, -1, 0, 0));
}

}  // namespace
