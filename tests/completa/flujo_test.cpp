// The flow check of one teacher's or one group's subjects, held to a brute
// force over the same rules on small sets, and the hidden pigeonholes it
// proves at once.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bench/azar.h"
#include "completa/completa.h"
#include "completa/flujo.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "tests/engine/registros.h"
#include "tests/support/carpetas.h"

namespace tarvelo::completa {
namespace {

using prueba::Materia;

// Every way of giving each subject its hours in free available periods, at
// most its daily maximum a day, one class a period: true as soon as one is found.
bool Fuerzabruta(const std::vector<Asignatura>& a, std::size_t i,
                 std::array<bool, kCeldas>& ocupado) {
  if (i == a.size()) return true;
  const Asignatura& x = a[i];
  if (x.horassemanales <= 0) return Fuerzabruta(a, i + 1, ocupado);
  std::vector<int> libres;
  for (int k = 0; k < kCeldas; ++k) {
    const char16_t v = x.disponibilidad[k / kHoras][k % kHoras];
    if ((v == kLibre || v == kColocada) && !ocupado[std::size_t(k)]) libres.push_back(k);
  }
  // Subsets of the free periods of exactly the hours, by a bit mask.
  const std::size_t n = libres.size();
  for (std::uint32_t m = 0; m < (1u << n); ++m) {
    if (std::popcount(m) != x.horassemanales) continue;
    std::array<int, kDias> pordia{};
    bool bien = true;
    for (std::size_t b = 0; b < n && bien; ++b)
      if (m & (1u << b)) bien = ++pordia[std::size_t(libres[b] / kHoras)] <= x.maximodiario;
    if (!bien) continue;
    for (std::size_t b = 0; b < n; ++b)
      if (m & (1u << b)) ocupado[std::size_t(libres[b])] = true;
    const bool cabe = Fuerzabruta(a, i + 1, ocupado);
    for (std::size_t b = 0; b < n; ++b)
      if (m & (1u << b)) ocupado[std::size_t(libres[b])] = false;
    if (cabe) return true;
  }
  return false;
}

TEST(Flujo, IgualQueLaFuerzaBrutaEnConjuntosPequenos) {
  // Two days of four periods: small enough to try every placement, with
  // room for daily maxima, shared periods and stored "2"s to matter.
  const std::array<int, 8> celdas{0, 1, 2, 3, 9, 10, 11, 12};
  banco::Azar azar(29);
  int sicaben = 0, nocaben = 0;
  for (int caso = 0; caso < 4000; ++caso) {
    std::vector<Asignatura> a;
    const int n = azar.Entre(1, 4);
    for (int i = 0; i < n; ++i) {
      Asignatura x = Materia(i, 1, azar.Entre(-1, 4), azar.Entre(-1, 3), kDeseable, {});
      for (int k : celdas)
        if (azar.Prob(0.55))
          x.disponibilidad[k / kHoras][k % kHoras] = azar.Prob(0.2) ? kColocada : kLibre;
      a.push_back(x);
    }
    std::vector<std::int32_t> todas;
    for (int i = 0; i < n; ++i) todas.push_back(i);
    std::array<bool, kCeldas> ocupado{};
    const bool esperado = Fuerzabruta(a, 0, ocupado);
    ASSERT_EQ(Cabenjuntas(a, todas), esperado) << "caso " << caso;
    (esperado ? sicaben : nocaben)++;
  }
  // Both answers came up often enough for the comparison to mean something.
  EXPECT_GT(sicaben, 800);
  EXPECT_GT(nocaben, 800);
}

// One teacher with 17 one-hour classes, daily maximum 1, in 17 groups, each
// available in the same 16 periods, beside a subject that covers the rest of
// the week: his hours are well below the periods his subjects have between
// them, so the count passes, but 17 classes cannot take 16 periods.
std::vector<Asignatura> Palomar(int clases) {
  std::vector<Asignatura> a;
  for (int g = 0; g < clases; ++g) {
    Asignatura x = Materia(g, 7, 1, 1, kDeseable, {});
    for (int k = 0; k < 16; ++k) x.disponibilidad[k / kHoras][k % kHoras] = kLibre;
    a.push_back(x);
  }
  Asignatura otra = Materia(40, 7, 10, 2, kDeseable, {});
  for (int k = 16; k < kCeldas; ++k) otra.disponibilidad[k / kHoras][k % kHoras] = kLibre;
  a.push_back(otra);
  return a;
}

TEST(Flujo, ElPalomarDeUnProfesor) {
  EXPECT_FALSE(Cadaconjuntocabe(Palomar(17)));
  EXPECT_TRUE(Cadaconjuntocabe(Palomar(16)));
}

TEST(Flujo, ElPalomarDeUnGrupo) {
  // The same in one group with different teachers: the group's classes
  // cannot share a period either.
  std::vector<Asignatura> a = Palomar(17);
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i].grupo = 3;
    a[i].profesor = std::int32_t(i) + 1;
  }
  EXPECT_FALSE(Cadaconjuntocabe(a));
  a.erase(a.begin());
  EXPECT_TRUE(Cadaconjuntocabe(a));
}

TEST(Flujo, SoloCuentanLasClasesQueSeSeparan) {
  // Classes without a teacher (-1) share no teacher; free record slots,
  // subjects without a group or a year take no period.
  std::vector<Asignatura> a = Palomar(17);
  for (std::size_t i = 0; i < 17; ++i) a[i].profesor = -1;
  EXPECT_TRUE(Cadaconjuntocabe(a));
  for (auto cambio : {+[](Asignatura& x) { x.numero = 0; }, +[](Asignatura& x) { x.grupo = -1; },
                      +[](Asignatura& x) { x.anio = 0; }}) {
    std::vector<Asignatura> b = Palomar(17);
    cambio(b[0]);
    EXPECT_TRUE(Cadaconjuntocabe(b));
  }
}

TEST(Flujo, ValoresDeArchivosAjenos) {
  // Hours and maxima no entry page allows, as a record file from elsewhere
  // may hold them: answered, never overflowing.
  const int kMucho = std::numeric_limits<std::int32_t>::max();
  Asignatura todo = Materia(0, 1, 2, 2, kDeseable, {0, 1, 2});
  std::vector<Asignatura> a{todo, todo};
  a[1].grupo = 1;  // another group, same teacher
  a[1].horassemanales = kMucho;
  EXPECT_FALSE(Cadaconjuntocabe(a));
  a[1].horassemanales = 1;
  a[0].maximodiario = kMucho;  // no tighter than nine a day
  EXPECT_TRUE(Cadaconjuntocabe(a));
  a[0].maximodiario = 0;  // no class on any day
  EXPECT_FALSE(Cadaconjuntocabe(a));
  a[0].maximodiario = -5;
  EXPECT_FALSE(Cadaconjuntocabe(a));
  a[0].horassemanales = 0;  // nothing to place: fits
  EXPECT_TRUE(Cadaconjuntocabe(a));
}

// Every period of a day, and of the week, taken: a subject of nine hours and
// daily maximum nine that has only Monday; a group, and a teacher over six
// groups, with 54 weekly hours in a week where every period is free. Each
// has a timetable, so neither the check nor the whole search may prove
// otherwise; the checker holds the search's timetable to every rule.
TEST(Flujo, ElDiaYLaSemanaLlenosCaben) {
  std::initializer_list<int> lunes = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  auto Todas = [](Asignatura a) {
    for (auto& dia : a.disponibilidad)
      for (char16_t& v : dia) v = kLibre;
    a.horasdisponibles = kCeldas;
    return a;
  };
  std::vector<Asignatura> grupo, profesor;
  for (int i = 0; i < 6; ++i) {
    grupo.push_back(Todas(Materia(4, i + 1, 9, 2, kDeseable, {})));
    profesor.push_back(Todas(Materia(i, 7, 9, 2, kDeseable, {})));
  }
  // One of the group's subjects fills a day on its own.
  grupo[0].maximodiario = 9;
  const struct {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
  } casos[] = {
      {"nueve horas el lunes", {Materia(0, 1, 9, 9, kDeseable, lunes)}},
      {"nueve horas el lunes, Imperativa", {Materia(0, 1, 9, 9, kImperativa, lunes)}},
      {"un grupo de 54 horas", grupo},
      {"un profesor de 54 horas", profesor},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_TRUE(Cadaconjuntocabe(c.asignaturas));
    prueba::Entornotemporal entorno;
    const std::string carpeta = entorno.Raiz() + "/";
    Estadodecorrida corrida;
    Busquedacompleta b(1, c.asignaturas, corrida, carpeta);
    b.Carreraterminada();
    const Final final = b.Buscar();
    EXPECT_EQ(final, Final::escrito);
    if (final != Final::escrito) continue;
    EXPECT_EQ(oraculo::Verificarbytes(c.asignaturas,
                                      prueba::Leerbytes(carpeta + Archivosdelturno(1).ordenacion)),
              std::vector<std::string>{});
  }
  // One hour more does not fit: the check proves it at once.
  std::vector<Asignatura> mas = grupo;
  mas[1].horassemanales = 10;
  EXPECT_FALSE(Cadaconjuntocabe(mas));
  Asignatura diez = Materia(0, 1, 10, 9, kDeseable, lunes);
  EXPECT_FALSE(Cadaconjuntocabe(std::vector<Asignatura>{diez}));
}

TEST(Flujo, PararNoPruebaNada) {
  int preguntas = 0;
  EXPECT_TRUE(Cadaconjuntocabe(Palomar(17), [&] { return ++preguntas > 0; }));
  EXPECT_EQ(preguntas, 1);
}

}  // namespace
}  // namespace tarvelo::completa
