// What the engines read of a shift's records, which may come from a set file
// made anywhere: every engine in both modes, and every timetable written must
// pass the checker.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/motor.h"
#include "referencia/motor.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "tests/engine/registros.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

using prueba::Dia;
using prueba::Materia;
using prueba::Profesores;

struct Corrida {
  bool escrito = false;
  std::vector<std::int32_t> celdas;  // the timetable written, empty when none
};

template <typename M>
class Lectura : public ::testing::Test {
 protected:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";

  // One engine alone in one mode; the written timetable must pass the checker.
  Corrida Correr(const std::vector<Profesor>& profesores, const std::vector<Asignatura>& asignaturas,
                 int modo) {
    const std::string archivo = carpeta + Archivosdelturno(1).ordenacion;
    boost::filesystem::remove(archivo);
    Estadodecorrida corrida;
    M m(1, profesores, asignaturas, corrida, carpeta);
    Corrida r;
    r.escrito = Buscarordenaciones(m, modo);
    EXPECT_EQ(r.escrito, boost::filesystem::exists(archivo));
    if (r.escrito) {
      const std::vector<unsigned char> bytes = prueba::Leerbytes(archivo);
      EXPECT_EQ(oraculo::Verificarbytes(asignaturas, bytes), std::vector<std::string>{});
      r.celdas.resize(bytes.size() / 4);
      std::memcpy(r.celdas.data(), bytes.data(), r.celdas.size() * 4);
    }
    return r;
  }
};
using Motores = ::testing::Types<Motor, referencia::Motor, referencia::Motorliteral>;
TYPED_TEST_SUITE(Lectura, Motores);

// The periods of a day that a subject holds in a one-group timetable.
std::vector<int> Periodos(const std::vector<std::int32_t>& celdas, int s, int d) {
  std::vector<int> v;
  for (int p = 0; p < kHoras; ++p)
    if (celdas[std::size_t(d * kHoras + p)] == s) v.push_back(p);
  return v;
}

// A "2" in a stored record is no class of this timetable: it reads as an
// available period. Counted as a class, it kept a day of daily maximum 1 open
// for a second class, and anchored an "Imperativa" block on a period the
// timetable does not hold.
TYPED_TEST(Lectura, UnDosGuardadoEsUnPeriodoDisponible) {
  Asignatura maximouno = Materia(0, 1, 2, 1, kDeseable, {9});
  Dia(maximouno, 0, "121......");
  Asignatura imperativa = Materia(0, 1, 2, 3, kImperativa, {});
  Dia(imperativa, 0, "121......");
  for (int modo : {0, 1}) {
    SCOPED_TRACE("modo " + std::to_string(modo));
    const Corrida a = this->Correr(Profesores(1), {maximouno}, modo);
    ASSERT_TRUE(a.escrito);
    EXPECT_EQ(Periodos(a.celdas, 0, 0).size(), 1u);
    EXPECT_EQ(Periodos(a.celdas, 0, 1), std::vector<int>{0});
    const Corrida b = this->Correr(Profesores(1), {imperativa}, modo);
    ASSERT_TRUE(b.escrito);
    const std::vector<int> lunes = Periodos(b.celdas, 0, 0);
    ASSERT_EQ(lunes.size(), 2u);
    EXPECT_EQ(lunes[1], lunes[0] + 1);
  }
}

// A record that is not a live subject (no number, no year, no group) is never
// placed and never takes a period from a live one: the timetable is the one
// of the same file with a blank record in its place. Each such record here
// has the live subject's teacher and wants the same three periods, which the
// live subject needs all of.
TYPED_TEST(Lectura, UnRegistroQueNoViveNoTomaNiBloqueaPeriodos) {
  const Asignatura viva = Materia(0, 1, 3, 1, kDeseable, {0, 9, 18});
  struct Caso {
    const char* nombre;
    void (*cambio)(Asignatura&);
  };
  const Caso casos[] = {
      {"numero 0", [](Asignatura& a) { a.numero = 0; }},
      {"año 0", [](Asignatura& a) { a.anio = 0; }},
      {"año 0 en un grupo propio", [](Asignatura& a) { a.grupo = 7, a.anio = 0; }},
      {"sin grupo", [](Asignatura& a) { a.grupo = -1; }},
      {"grupo negativo", [](Asignatura& a) { a.grupo = -5; }},
  };
  for (int modo : {0, 1}) {
    const Corrida sola = this->Correr(Profesores(1), {Asignatura(), viva}, modo);
    ASSERT_TRUE(sola.escrito);
    EXPECT_EQ(Periodos(sola.celdas, 1, 0), std::vector<int>{0});
    EXPECT_EQ(Periodos(sola.celdas, 1, 1), std::vector<int>{0});
    EXPECT_EQ(Periodos(sola.celdas, 1, 2), std::vector<int>{0});
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(caso.nombre) + ", modo " + std::to_string(modo));
      Asignatura muerta = viva;
      caso.cambio(muerta);
      const Corrida r = this->Correr(Profesores(1), {muerta, viva}, modo);
      ASSERT_TRUE(r.escrito);
      EXPECT_EQ(r.celdas, sola.celdas);
    }
  }
}

// An empty table gives no engine.
TYPED_TEST(Lectura, UnaTablaVaciaNadaQueOrdenar) {
  const std::vector<Asignatura> una = {Materia(0, 1, 1, 1, kDeseable, {0})};
  const std::pair<std::vector<Profesor>, std::vector<Asignatura>> casos[] = {
      {{}, una}, {Profesores(1), {}}, {{}, {}}};
  for (const auto& [profesores, asignaturas] : casos) {
    Estadodecorrida corrida;
    try {
      TypeParam m(1, profesores, asignaturas, corrida, this->carpeta);
      ADD_FAILURE() << "sin excepción";
    } catch (const tarvelo::Error& e) {
      EXPECT_STREQ(e.what(), "Nada que ordenar.");
    }
  }
}

// The search knows a teacher only by the number in his subjects: subjects
// whose teacher has no record (a teacher table of free slots only, or a
// number no record holds) are placed like any others, and never two of one
// number at once.
TYPED_TEST(Lectura, AsignaturasDeUnProfesorSinRegistro) {
  const std::vector<Profesor> tablas[] = {{Profesor(), Profesor()}, Profesores(1)};
  // Teacher 7 in two groups: group 1's subject has only Monday 1ª, so group
  // 0's takes 2ª.
  const std::vector<Asignatura> posible = {Materia(0, 7, 1, 1, kDeseable, {0, 1}),
                                           Materia(1, 7, 1, 1, kDeseable, {0})};
  const std::vector<Asignatura> imposible = {Materia(0, 7, 1, 1, kDeseable, {0}),
                                             Materia(1, 7, 1, 1, kDeseable, {0})};
  for (const std::vector<Profesor>& profesores : tablas)
    for (int modo : {0, 1}) {
      SCOPED_TRACE(std::to_string(profesores[0].numero) + ", modo " + std::to_string(modo));
      const Corrida r = this->Correr(profesores, posible, modo);
      ASSERT_TRUE(r.escrito);
      std::vector<std::int32_t> esperada(2 * kCeldas, kCeldalibre);
      esperada[1] = 0;
      esperada[kCeldas + 0] = 1;
      EXPECT_EQ(r.celdas, esperada);
      EXPECT_FALSE(this->Correr(profesores, imposible, modo).escrito);
    }
}

}  // namespace
}  // namespace tarvelo
