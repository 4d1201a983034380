// A timetable is kept only while it is true of its shift's subject records:
// each kind of fault a changed record or a foreign file may bring is caught
// (the first record, position 0, among them), what the engine may write is
// kept, and nothing in the cells or the records is trusted as an index.
#include "store/vigencia.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "store/ordenacion.h"
#include "tests/engine/registros.h"

namespace tarvelo {
namespace {

using prueba::Materia;

// Three groups: code 0 (row 0), 27 (row 1) and 53 (row 2).
//   0 Matemática, 27, teacher 1, 2 hours, at most 1 a day: row 1, slots 0 and 9
//   1 Lengua, 0, teacher 2, 2 hours, at most 2, "Imperativa": row 0, slots 1 and 2
//   2 a free slot
//   3 Historia, 0, teacher 1, 1 hour: row 0, slot 5
//   4 Física, 53, teacher 1, 1 hour: row 2, slot 6
//   5 Dibujo, 53, teacher 3, no hours: nowhere
//   6 Música, 53, no teacher (-1), 1 hour: row 2, slot 0, beside Matemática
// Teacher 1 has Historia, Física and Matemática in slots 5, 6, 0 and 9.
struct Escuela {
  std::vector<Asignatura> asignaturas = {
      Materia(27, 1, 2, 1, kDeseable, {0, 3, 9, 18}),
      Materia(0, 2, 2, 2, kImperativa, {1, 2, 3, 10}),
      Asignatura(),
      Materia(0, 1, 1, 1, kDeseable, {0, 5, 7}),
      Materia(53, 1, 1, 1, kDeseable, {0, 5, 6, 9}),
      Materia(53, 3, 0, 1, kDeseable, {7}),
      Materia(53, -1, 1, 1, kIndiferente, {0})};
  std::vector<std::int32_t> celdas = std::vector<std::int32_t>(3 * kCeldas, kCeldalibre);

  Escuela() {
    Poner(1, 0, 0);
    Poner(1, 9, 0);
    Poner(0, 1, 1);
    Poner(0, 2, 1);
    Poner(0, 5, 3);
    Poner(2, 6, 4);
    Poner(2, 0, 6);
  }
  void Poner(int fila, int celda, std::int32_t valor) { celdas[std::size_t(fila * kCeldas + celda)] = valor; }
};

using Cambio = std::function<void(Escuela&)>;
struct Caso {
  const char* nombre;
  Cambio cambio;
};

TEST(Vigencia, LaOrdenacionSanaCorresponde) {
  Escuela e;
  EXPECT_TRUE(Celdascorresponden(e.celdas, e.asignaturas));
}

TEST(Vigencia, CadaFallaSeVe) {
  const Caso casos[] = {
      {"una hora de menos", [](Escuela& e) { e.Poner(1, 9, -1); }},
      {"una hora de más", [](Escuela& e) { e.Poner(1, 18, 0); }},
      {"fuera de sus períodos", [](Escuela& e) { e.Poner(1, 9, -1); e.Poner(1, 27, 0); }},
      {"más de su máximo en un día", [](Escuela& e) { e.Poner(1, 9, -1); e.Poner(1, 3, 0); }},
      // Historia (row 0) is met first, the first record after it.
      {"el profesor del registro 0 en dos grupos, el 0 después",
       [](Escuela& e) { e.Poner(0, 5, -1); e.Poner(0, 0, 3); }},
      // The first record (row 1) is met first, Física (row 2) after it.
      {"el profesor del registro 0 en dos grupos, el 0 antes",
       [](Escuela& e) { e.Poner(2, 6, -1); e.Poner(2, 9, 4); }},
      {"dos clases del mismo profesor sin el registro 0", [](Escuela& e) { e.Poner(2, 6, -1); e.Poner(2, 5, 4); }},
      {"el registro 0 en la fila de un grupo anterior", [](Escuela& e) { e.Poner(1, 9, -1); e.Poner(0, 9, 0); }},
      {"el registro 0 en la fila de un grupo posterior", [](Escuela& e) { e.Poner(1, 9, -1); e.Poner(2, 9, 0); }},
      {"una asignatura en la fila de otro grupo", [](Escuela& e) { e.Poner(2, 6, -1); e.Poner(0, 6, 4); }},
      {"un registro libre", [](Escuela& e) { e.Poner(0, 7, 2); }},
      {"un registro después del último", [](Escuela& e) { e.Poner(0, 7, 7); }},
      {"un número enorme", [](Escuela& e) { e.Poner(2, 53, INT32_MAX); }},
      {"un negativo que no es una celda libre", [](Escuela& e) { e.Poner(0, 8, -2); }},
      {"el menor entero", [](Escuela& e) { e.Poner(2, 8, INT32_MIN); }},
      {"una asignatura sin horas colocada", [](Escuela& e) { e.Poner(2, 7, 5); }},
      {"colocada en un registro que ya no vive", [](Escuela& e) { e.asignaturas[3].numero = 0; }},
      {"colocada en un registro sin año", [](Escuela& e) { e.asignaturas[3].anio = 0; }},
      {"horas bajadas", [](Escuela& e) { e.asignaturas[0].horassemanales = 1; }},
      {"horas subidas", [](Escuela& e) { e.asignaturas[6].horassemanales = 2; }},
      {"horas negativas en una colocada", [](Escuela& e) { e.asignaturas[4].horassemanales = -1; }},
      {"máximo diario 0", [](Escuela& e) { e.asignaturas[4].maximodiario = 0; }},
      {"un período quitado", [](Escuela& e) { e.asignaturas[1].disponibilidad[0][2] = 0; }},
      {"un profesor cambiado que choca", [](Escuela& e) { e.asignaturas[6].profesor = 1; }},
      {"una fila de menos", [](Escuela& e) { e.celdas.resize(2 * kCeldas); }},
      {"una fila de más", [](Escuela& e) { e.celdas.resize(4 * kCeldas, kCeldalibre); }},
      {"media fila", [](Escuela& e) { e.celdas.resize(3 * kCeldas - 1); }},
      {"un grupo nuevo", [](Escuela& e) { e.asignaturas.push_back(Materia(80, 4, 0, 1, kDeseable, {})); }},
      {"un grupo que se fue", [](Escuela& e) { e.asignaturas[0].grupo = 0; }},
      {"sin registros", [](Escuela& e) { e.asignaturas.clear(); }},
  };
  for (const Caso& caso : casos) {
    Escuela e;
    caso.cambio(e);
    EXPECT_FALSE(Celdascorresponden(e.celdas, e.asignaturas)) << caso.nombre;
  }
}

// What the engine writes and the program reads stays: a split "Imperativa"
// block (the search as first written keeps one), a stored "2", classes of
// subjects with no teacher at once, records after the last group's.
TEST(Vigencia, LoQueElMotorPuedeEscribirSeConserva) {
  const Caso casos[] = {
      {"un bloque Imperativa partido", [](Escuela& e) { e.Poner(0, 2, -1); e.Poner(0, 3, 1); }},
      {"un 2 guardado", [](Escuela& e) { e.asignaturas[0].disponibilidad[1][0] = kColocada; }},
      {"dos sin profesor a la vez",
       [](Escuela& e) { e.asignaturas[3].profesor = -1; e.Poner(0, 5, -1); e.Poner(0, 0, 3); }},
      {"horas negativas sin colocar", [](Escuela& e) { e.asignaturas[5].horassemanales = -4; }},
      {"registros libres al final", [](Escuela& e) { e.asignaturas.resize(20); }},
      {"registros que no viven", [](Escuela& e) {
         Asignatura sinnumero = Materia(90, 1, 3, 1, kDeseable, {0});
         sinnumero.numero = 0;
         Asignatura singrupo = Materia(0, 1, 3, 1, kDeseable, {0});
         singrupo.grupo = -1;
         e.asignaturas.push_back(sinnumero);
         e.asignaturas.push_back(singrupo);
       }},
      {"números de profesor extremos", [](Escuela& e) {
         e.asignaturas[1].profesor = INT32_MIN;
         e.asignaturas[5].profesor = INT32_MAX;
       }},
  };
  for (const Caso& caso : casos) {
    Escuela e;
    caso.cambio(e);
    EXPECT_TRUE(Celdascorresponden(e.celdas, e.asignaturas)) << caso.nombre;
  }
}

TEST(Vigencia, UnTurnoSinGruposSoloTieneLaOrdenacionVacia) {
  const std::vector<Asignatura> sinvivas = {Asignatura(), Asignatura()};
  EXPECT_TRUE(Celdascorresponden({}, sinvivas));
  EXPECT_TRUE(Celdascorresponden({}, {}));
  EXPECT_FALSE(Celdascorresponden(std::vector<std::int32_t>(kCeldas, kCeldalibre), sinvivas));
}

TEST(Vigencia, LosBytesDelArchivo) {
  Escuela e;
  std::vector<unsigned char> bytes(e.celdas.size() * 4);
  std::memcpy(bytes.data(), e.celdas.data(), bytes.size());
  EXPECT_TRUE(Ordenacioncorresponde(bytes, e.asignaturas));
  // Cell 54 + 9 (the first record's second hour) is at byte 252.
  bytes[252] = 0xFF;
  bytes[253] = bytes[254] = bytes[255] = 0xFF;
  EXPECT_FALSE(Ordenacioncorresponde(bytes, e.asignaturas));
  bytes[252] = bytes[253] = bytes[254] = bytes[255] = 0;
  EXPECT_TRUE(Ordenacioncorresponde(bytes, e.asignaturas));
  for (std::size_t sobra : {1u, 2u, 3u}) {
    std::vector<unsigned char> impar = bytes;
    impar.resize(bytes.size() + sobra, 0xFF);
    EXPECT_FALSE(Ordenacioncorresponde(impar, e.asignaturas)) << sobra;
    impar.resize(bytes.size() - sobra);
    EXPECT_FALSE(Ordenacioncorresponde(impar, e.asignaturas)) << sobra;
  }
  EXPECT_FALSE(Ordenacioncorresponde({}, e.asignaturas));
  EXPECT_TRUE(Ordenacioncorresponde({}, {}));
}

}  // namespace
}  // namespace tarvelo
