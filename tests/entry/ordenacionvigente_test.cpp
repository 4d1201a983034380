// Whether a shift's timetable survives a stored subject changed in place:
// the load's rule over the records with the change made, and on top of it
// an "Imperativa" subject changed in one block a day. A table of the changes
// a user makes on the subject page, the timetables the load would not keep
// (a change keeps none of them either), and what the file holds.
// ordenacionvigente_azar_test.cpp holds the rule to the checker and to the
// load's rule over many random schools.
#include "entry/ordenacionvigente.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/vigencia.h"
#include "tests/support/accesofallido.h"
#include "tests/support/carpetas.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/registros.h"

namespace {

using tarvelo::Asignatura;
using tarvelo::kCeldalibre;
using tarvelo::kColocada;
using tarvelo::kLibre;

constexpr int Celda(int dia, int hora) { return dia * tarvelo::kHoras + hora; }

// A subject of the page: the hours, the daily maximum and the contiguity
// given, available at the given periods of the given days.
Asignatura Materia(std::u16string_view nombre, std::int32_t profesor, std::int32_t numero, std::int32_t anio,
                   std::u16string_view division, int horas, int maximo, int contiguidad,
                   std::initializer_list<int> dias, std::initializer_list<int> horasdeldia) {
  Asignatura a = prueba::Hacerasignatura(nombre, profesor, numero, anio, division);
  a.horassemanales = horas;
  a.maximodiario = maximo;
  a.contiguidad = contiguidad;
  for (int d : dias)
    for (int h : horasdeldia) a.disponibilidad[d][h] = kLibre;
  a.horasdisponibles = int(dias.size() * horasdeldia.size());
  return a;
}

std::vector<Asignatura> Con(std::vector<Asignatura> v, int posicion, const Asignatura& a) {
  v[std::size_t(posicion)] = a;
  return v;
}

// Shift 2 of a data folder. Groups 1ºA (row 0) and 2ºB (row 1), three
// teachers. Lengua (1ºA, teacher 1, 5 hours, at most 2 a day, "Deseable",
// free Monday to Friday 1ª to 5ª) has Monday 1ª and 2ª and Tuesday,
// Wednesday and Thursday 1ª; Historia (1ºA, teacher 2, 2 hours, at most 1)
// Monday and Tuesday 3ª; Física (2ºB, teacher 1, 2 hours, at most 2,
// "Deseable") Friday 4ª and 6ª, not one block; Química (2ºB, teacher 3, 2
// hours, at most 2, "Imperativa") Thursday 2ª and 3ª. Record 3 is a free slot.
class Cambioenlugar : public prueba::ConEntorno {
 protected:
  enum { lengua = 0, historia = 1, fisica = 2, libre = 3, quimica = 4 };
  const std::string datos = prueba::Carpetadedatos();
  const std::string ruta = datos + tarvelo::Archivosdelturno(2).ordenacion;
  std::vector<Asignatura> v = {
      Materia(u"Lengua", 1, 1, 1, u"A", 5, 2, tarvelo::kDeseable, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}),
      Materia(u"Historia", 2, 1, 1, u"A", 2, 1, tarvelo::kIndiferente, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
      Materia(u"Física", 1, 2, 2, u"B", 2, 2, tarvelo::kDeseable, {3, 4}, {0, 1, 2, 3, 4, 5}),
      Asignatura(),
      Materia(u"Química", 3, 1, 2, u"B", 2, 2, tarvelo::kImperativa, {3, 4}, {0, 1, 2, 3}),
  };
  std::vector<std::int32_t> celdas = std::vector<std::int32_t>(2 * tarvelo::kCeldas, kCeldalibre);
  void SetUp() override {
    for (int k : {Celda(0, 0), Celda(0, 1), Celda(1, 0), Celda(2, 0), Celda(3, 0)}) celdas[std::size_t(k)] = lengua;
    for (int k : {Celda(0, 2), Celda(1, 2)}) celdas[std::size_t(k)] = historia;
    for (int k : {Celda(4, 3), Celda(4, 5)}) celdas[54 + std::size_t(k)] = fisica;
    for (int k : {Celda(3, 1), Celda(3, 2)}) celdas[54 + std::size_t(k)] = quimica;
  }
  // Whether the shift's timetable file, holding the cells, stays through
  // the change of the subject at `posicion` into `a`.
  bool Conserva(int posicion, const Asignatura& a) {
    prueba::Escribirbytes(ruta, prueba::Bytesde(celdas));
    return !tarvelo::Anulaordenacion(datos, 2, v, posicion, a);
  }
};

TEST_F(Cambioenlugar, LaOrdenacionDePartidaEsVerdadera) {
  EXPECT_EQ(oraculo::Verificar(v, celdas), std::vector<std::string>{});
}

// Each change the subject page can make of a stored subject (its name only
// in other capitals, its group the same), kept or voided, and the checker
// agreeing each time. The load keeps the timetable in every case the change
// keeps it, and voids it in every other but one: a subject made "Imperativa"
// whose classes of a day are not one block.
TEST_F(Cambioenlugar, CadaCambioConservaOAnula) {
  const struct {
    const char* nombre;
    int posicion;
    std::function<void(Asignatura&)> cambio;
    bool vigente;
    bool solobloque = false;  // voided only by the block a change asks for
  } casos[] = {
      {"nada cambia", lengua, [](Asignatura&) {}, true},
      {"el nombre en otras mayusculas", lengua, [](Asignatura& a) { a.nombre[0] = u'l'; }, true},
      {"horas de menos", lengua, [](Asignatura& a) { a.horassemanales = 3; }, false},
      {"horas de mas", lengua, [](Asignatura& a) { a.horassemanales = 6; }, false},
      {"sin horas", lengua, [](Asignatura& a) { a.horassemanales = 0; }, false},
      {"un periodo ocupado se quita", lengua, [](Asignatura& a) { a.disponibilidad[1][0] = 0; }, false},
      {"el lunes 1a a 5a se quita", lengua,
       [](Asignatura& a) {
         for (int h = 0; h < 5; ++h) a.disponibilidad[0][h] = 0;
       },
       false},
      {"un periodo libre se quita", lengua, [](Asignatura& a) { a.disponibilidad[4][4] = 0; }, true},
      {"un periodo se agrega", lengua, [](Asignatura& a) { a.disponibilidad[5][8] = kLibre; }, true},
      {"un periodo ocupado guardado como colocado", lengua, [](Asignatura& a) { a.disponibilidad[0][0] = kColocada; }, true},
      {"maximo por debajo de un dia", lengua, [](Asignatura& a) { a.maximodiario = 1; }, false},
      {"maximo por encima", lengua, [](Asignatura& a) { a.maximodiario = 3; }, true},
      {"Deseable a Indiferente", lengua, [](Asignatura& a) { a.contiguidad = tarvelo::kIndiferente; }, true},
      {"Deseable a Imperativa en bloque", lengua, [](Asignatura& a) { a.contiguidad = tarvelo::kImperativa; }, true},
      {"Deseable a Imperativa sin bloque", fisica, [](Asignatura& a) { a.contiguidad = tarvelo::kImperativa; }, false,
       true},
      {"Deseable a Indiferente sin bloque", fisica, [](Asignatura& a) { a.contiguidad = tarvelo::kIndiferente; }, true},
      {"Imperativa a Deseable", quimica, [](Asignatura& a) { a.contiguidad = tarvelo::kDeseable; }, true},
      {"Imperativa a Indiferente", quimica, [](Asignatura& a) { a.contiguidad = tarvelo::kIndiferente; }, true},
      {"Imperativa con un periodo libre quitado", quimica, [](Asignatura& a) { a.disponibilidad[4][0] = 0; }, true},
      {"Imperativa con el maximo por debajo", quimica, [](Asignatura& a) { a.maximodiario = 1; }, false},
      {"Imperativa con el centro del bloque quitado", quimica, [](Asignatura& a) { a.disponibilidad[3][2] = 0; }, false},
      {"Indiferente con un periodo ocupado quitado", historia, [](Asignatura& a) { a.disponibilidad[0][2] = 0; }, false},
      {"Indiferente con dos por dia", historia, [](Asignatura& a) { a.maximodiario = 2; }, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Asignatura a = v[std::size_t(c.posicion)];
    c.cambio(a);
    const std::vector<Asignatura> despues = Con(v, c.posicion, a);
    EXPECT_EQ(Conserva(c.posicion, a), c.vigente);
    EXPECT_EQ(oraculo::Verificar(despues, celdas).empty(), c.vigente);
    EXPECT_EQ(tarvelo::Celdascorresponden(celdas, despues), c.vigente || c.solobloque);
  }
}

// Changes the page cannot make, as a set from elsewhere may bring them: the
// rule still holds the subject to every rule, and never reads outside the
// records.
TEST_F(Cambioenlugar, LoQueLaPaginaNoHaceTambienSeJuzga) {
  // Historia's Tuesday hour on Thursday 2ª, beside Química's first in 2ºB.
  celdas[std::size_t(Celda(1, 2))] = kCeldalibre;
  celdas[std::size_t(Celda(3, 1))] = historia;
  ASSERT_EQ(oraculo::Verificar(v, celdas), std::vector<std::string>{});
  Asignatura a = v[quimica];
  a.profesor = 1;  // Lengua's and Física's teacher is free then
  EXPECT_TRUE(Conserva(quimica, a));
  a.profesor = 2;  // Historia's is not
  EXPECT_FALSE(Conserva(quimica, a));
  // Another group, with the same rows: its cells are in the wrong row.
  a = v[historia];
  a.grupo = v[quimica].grupo;
  a.anio = v[quimica].anio;
  EXPECT_FALSE(Conserva(historia, a));
  // A subject that is no longer live takes no cell.
  a = v[lengua];
  a.anio = 0;
  EXPECT_FALSE(Conserva(lengua, a));
  // Rows for other groups; a position outside the records.
  celdas.resize(tarvelo::kCeldas);
  EXPECT_FALSE(Conserva(lengua, v[lengua]));
  celdas.resize(2 * tarvelo::kCeldas, kCeldalibre);
  EXPECT_FALSE(Conserva(5, v[lengua]));
  EXPECT_FALSE(Conserva(-1, v[lengua]));
}

// The teacher of the first record clashes as any other: Química's block
// moved to Thursday 1ª and 2ª, given Lengua's teacher, meets Lengua's
// Thursday 1ª in 1ºA; given Historia's, it meets nothing.
TEST_F(Cambioenlugar, ElProfesorDelPrimerRegistroTambienChoca) {
  celdas[54 + std::size_t(Celda(3, 2))] = kCeldalibre;
  celdas[54 + std::size_t(Celda(3, 0))] = quimica;
  ASSERT_EQ(oraculo::Verificar(v, celdas), std::vector<std::string>{});
  const struct {
    std::int32_t profesor;
    bool vigente;
  } casos[] = {{v[lengua].profesor, false}, {v[historia].profesor, true}};
  for (const auto& c : casos) {
    Asignatura a = v[quimica];
    a.profesor = c.profesor;
    EXPECT_EQ(Conserva(quimica, a), c.vigente) << c.profesor;
    EXPECT_EQ(oraculo::Verificar(Con(v, quimica, a), celdas).empty(), c.vigente) << c.profesor;
  }
}

// A timetable the load would not keep is not kept through a change that
// leaves the subject changed as true as before: the subject alone is not
// the question. One the load keeps stays, whatever another subject's block;
// only the subject changed owes the block.
TEST_F(Cambioenlugar, LoQueLaCargaNoConservaTampocoLoConservaUnCambio) {
  const struct {
    const char* nombre;
    std::function<void(std::vector<std::int32_t>&)> celdas;
    int posicion;  // the subject changed, into itself
    bool carga;    // the load keeps the timetable
    bool vigente;  // so does the change
  } casos[] = {
      {"a otra le falta una hora", [](auto& c) { c[std::size_t(Celda(1, 2))] = kCeldalibre; }, lengua, false, false},
      {"otra fuera de sus periodos",
       [](auto& c) {
         c[54 + std::size_t(Celda(4, 5))] = kCeldalibre;
         c[54 + std::size_t(Celda(5, 0))] = fisica;  // Saturday, not one of its days
       },
       lengua, false, false},
      {"otras dos del mismo profesor a la vez",
       [](auto& c) {
         c[54 + std::size_t(Celda(4, 3))] = kCeldalibre;
         c[54 + std::size_t(Celda(3, 0))] = fisica;  // beside Lengua's Thursday 1ª, teacher 1 too
       },
       historia, false, false},
      {"una celda con un registro libre", [](auto& c) { c[std::size_t(Celda(5, 8))] = libre; }, lengua, false, false},
      {"el bloque de otra partido",
       [](auto& c) {
         c[54 + std::size_t(Celda(3, 2))] = kCeldalibre;
         c[54 + std::size_t(Celda(3, 3))] = quimica;
       },
       lengua, true, true},
      {"el bloque de la cambiada partido",
       [](auto& c) {
         c[54 + std::size_t(Celda(3, 2))] = kCeldalibre;
         c[54 + std::size_t(Celda(3, 3))] = quimica;
       },
       quimica, true, false},
  };
  const std::vector<std::int32_t> partida = celdas;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    celdas = partida;
    c.celdas(celdas);
    EXPECT_EQ(tarvelo::Celdascorresponden(celdas, v), c.carga);
    EXPECT_EQ(Conserva(c.posicion, v[std::size_t(c.posicion)]), c.vigente);
  }
}

// The shift's file: none, or the empty file of a run that found none,
// nothing to void, as the load finds no timetable there; one that does not
// hold, or that cannot be read, voided; one that holds, kept.
TEST_F(Cambioenlugar, SegunLoQueHayEnElArchivo) {
  Asignatura menos = v[lengua];
  menos.horassemanales = 3;
  const auto Anula = [&](const Asignatura& a, int posicion = lengua, int turno = 2) {
    return tarvelo::Anulaordenacion(datos, turno, v, posicion, a);
  };
  EXPECT_FALSE(Anula(menos));  // none there
  prueba::Escribirbytes(ruta, {});
  EXPECT_FALSE(Anula(menos));
  EXPECT_FALSE(Anula(menos, 9));
  prueba::Escribirbytes(ruta, prueba::Bytesde(celdas));
  EXPECT_FALSE(Anula(v[lengua]));
  EXPECT_TRUE(Anula(menos));
  EXPECT_FALSE(Anula(menos, lengua, 1));  // another shift's is not this one
  prueba::Accesofallido falla("tarvelo2.dat", prueba::Accesofallido::leer, EIO);
  falla.Instalar();
  EXPECT_TRUE(Anula(v[lengua]));
  falla.Quitar();
  prueba::Accesofallido corta("tarvelo2.dat", prueba::Accesofallido::corta, 0, 100);
  corta.Instalar();
  EXPECT_TRUE(Anula(v[lengua]));
  corta.Quitar();
  prueba::Accesofallido noabre("tarvelo2.dat", prueba::Accesofallido::abrir, EACCES);
  noabre.Instalar();
  EXPECT_TRUE(Anula(v[lengua]));
  noabre.Quitar();
  // A position the records do not hold cannot be judged.
  EXPECT_TRUE(Anula(v[lengua], 9));
  EXPECT_TRUE(Anula(v[lengua], -1));
  // A row short: made for other groups.
  prueba::Escribirbytes(ruta, prueba::Bytesde(std::vector<std::int32_t>(celdas.begin(), celdas.begin() + 54)));
  EXPECT_TRUE(Anula(v[lengua]));
  std::remove(ruta.c_str());
  EXPECT_FALSE(Anula(v[lengua], 9));
}

}  // namespace
