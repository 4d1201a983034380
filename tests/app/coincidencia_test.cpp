// Whether a tree is the one the record files give, line for line in any
// order: a table of trees against one school, and trees rebuilt from many
// generated record sets, odd ones included, which must always match the
// records they came from, also once the tree has sorted them.
#include "app/coincidencia.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <random>

#include "app/arbolindice.h"
#include "app/nodos.h"
#include "platform/arbol.h"
#include "store/reconstruccion.h"
#include "store/motivos.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;

// Shift 1: two teachers and a free slot, their subjects, one subject of a
// teacher who is not there (no node can show it); shift 2: one teacher.
Registrosdelacarpeta Escuela() {
  Registrosdelacarpeta r;
  r[0].profesores = {Hacerprofesor(u"Núñez", u"Begoña", 1), Profesor(), Hacerprofesor(u"Pérez", u"Ana", 2)};
  r[0].asignaturas = {Hacerasignatura(u"Matemática", 1, 1, 3, u"A"), Hacerasignatura(u"Historia", 1, 2, 2, u"B"),
                      Asignatura(), Hacerasignatura(u"Lengua", 2, 1, 3, u"A"),
                      Hacerasignatura(u"Huérfana", 9, 1, 1, u"A")};
  r[1].profesores = {Hacerprofesor(u"Ruiz", u"Eva", 1)};
  r[1].asignaturas = {Hacerasignatura(u"Arte", 1, 1, 4, u"C")};
  return r;
}

const std::vector<Lineadeindice> kSano = {
    {0, u"1 - Turno mañana"}, {1, u"Núñez, Begoña"},      {2, u"Historia 2º \"B\""},
    {2, u"Matemática 3º \"A\""}, {1, u"Pérez, Ana"},       {2, u"Lengua 3º \"A\""},
    {0, u"2 - Turno tarde"},  {1, u"Ruiz, Eva"},          {2, u"Arte 4º \"C\""},
    {0, u"3 - Turno noche"}};

// kSano with line i replaced (nullopt: taken out), or a line put before i.
std::vector<Lineadeindice> Cambiar(std::size_t i, std::optional<Lineadeindice> linea) {
  std::vector<Lineadeindice> r = kSano;
  if (linea) r[i] = *linea;
  else r.erase(r.begin() + std::ptrdiff_t(i));
  return r;
}
std::vector<Lineadeindice> Agregar(std::size_t i, Lineadeindice linea) {
  std::vector<Lineadeindice> r = kSano;
  r.insert(r.begin() + std::ptrdiff_t(i), linea);
  return r;
}

TEST(Indicecoincide, UnaEscuelaContraCadaArbol) {
  struct Caso {
    const char* que;
    std::vector<Lineadeindice> lineas;
    bool coincide;
  };
  std::vector<Lineadeindice> desordenado = {
      {0, u"1 - Turno mañana"}, {1, u"Pérez, Ana"},         {2, u"Lengua 3º \"A\""},
      {1, u"Núñez, Begoña"},    {2, u"Matemática 3º \"A\""}, {2, u"Historia 2º \"B\""},
      {0, u"2 - Turno tarde"},  {1, u"Ruiz, Eva"},          {2, u"Arte 4º \"C\""},
      {0, u"3 - Turno noche"}};
  std::vector<Lineadeindice> sinpérez = kSano;
  sinpérez.erase(sinpérez.begin() + 4, sinpérez.begin() + 6);
  std::vector<Lineadeindice> ruizdemanana = kSano;
  ruizdemanana.erase(ruizdemanana.begin() + 7, ruizdemanana.begin() + 9);
  ruizdemanana.insert(ruizdemanana.begin() + 6, {{1, u"Ruiz, Eva"}, {2, u"Arte 4º \"C\""}});
  std::vector<Lineadeindice> lenguadenunez = kSano;
  lenguadenunez.erase(lenguadenunez.begin() + 5);
  lenguadenunez.insert(lenguadenunez.begin() + 4, {2, u"Lengua 3º \"A\""});
  const Caso casos[] = {
      {"el árbol de los registros", kSano, true},
      {"en otro orden", desordenado, true},
      // A node that names its record in a text the records do not give is a
      // line too many and one too few.
      {"el año escrito con un cero delante", Cambiar(3, Lineadeindice{2, u"Matemática 03º \"A\""}), false},
      {"el profesor en otras mayúsculas", Cambiar(1, Lineadeindice{1, u"NÚÑEZ, BEGOÑA"}), false},
      {"el profesor en otras minúsculas", Cambiar(4, Lineadeindice{1, u"pérez, ana"}), false},
      {"el profesor con otras tildes", Cambiar(4, Lineadeindice{1, u"Perez, Ana"}), false},
      {"la división en minúscula", Cambiar(3, Lineadeindice{2, u"Matemática 3º \"a\""}), false},
      {"un blanco de más", Cambiar(5, Lineadeindice{2, u"Lengua  3º \"A\""}), false},
      {"falta un profesor con su asignatura", sinpérez, false},
      {"falta una asignatura", Cambiar(2, std::nullopt), false},
      {"un profesor que no está guardado", Agregar(6, {1, u"Zapata, Rita"}), false},
      {"una asignatura que no está guardada", Agregar(4, {2, u"Dibujo 5º \"E\""}), false},
      {"una asignatura bajo otro profesor", lenguadenunez, false},
      {"un profesor bajo otro turno", ruizdemanana, false},
      {"un profesor dos veces", Agregar(6, {1, u"Pérez, Ana"}), false},
      {"una asignatura dos veces", Agregar(4, {2, u"Historia 2º \"B\""}), false},
      {"otra división", Cambiar(3, Lineadeindice{2, u"Matemática 3º \"C\""}), false},
      {"un texto que no es de asignatura", Cambiar(3, Lineadeindice{2, u"Matemática"}), false},
      {"la asignatura en otras mayúsculas", Cambiar(3, Lineadeindice{2, u"MATEMÁTICA 3º \"A\""}), false},
      {"falta un turno", Cambiar(9, std::nullopt), false},
      {"un turno con otro texto", Cambiar(6, Lineadeindice{0, u"2 - Turno Tarde"}), false},
      {"un turno de más", Agregar(10, {0, u"4 - Turno extra"}), false},
      {"un nivel más abajo", Agregar(3, {3, u"Tema 1"}), false},
      // Under Historia, one level too deep, the line of a subject Núñez has.
      {"una asignatura un nivel más abajo", Cambiar(3, Lineadeindice{3, u"Matemática 3º \"A\""}), false},
      {"nada", {}, false},
  };
  const Registrosdelacarpeta escuela = Escuela();
  for (const Caso& c : casos) EXPECT_EQ(Indicecoincide(c.lineas, escuela), c.coincide) << c.que;
}

// Teachers whose nodes find no record ("  Ruiz" loses its blanks on the way
// into a node) are told apart by their texts alone, and so are their
// subjects: each by its own text and its teacher's.
TEST(Indicecoincide, LasAsignaturasDeProfesoresSinRegistroNoSeIntercambian) {
  for (const std::u16string& apellido : {std::u16string(u"  Ruiz"), std::u16string(u"Ru\tiz")}) {
    Registrosdelacarpeta r;
    r[0].profesores = {Hacerprofesor(apellido, u"Ana", 1), Hacerprofesor(apellido, u"Luis", 2)};
    r[0].asignaturas = {Hacerasignatura(u"Física", 1, 1, 1, u"A"), Hacerasignatura(u"Arte", 2, 1, 2, u"B")};
    const std::vector<Lineadeindice> lineas = Indicedesderegistros(r);
    ASSERT_EQ(lineas.size(), 7u);
    ASSERT_EQ(Buscarprofesordenodo({r[0].profesores, 2, false}, lineas[1].texto), -1);
    EXPECT_TRUE(Indicecoincide(lineas, r));
    std::vector<Lineadeindice> cambiadas = lineas;
    std::swap(cambiadas[2], cambiadas[4]);
    EXPECT_FALSE(Indicecoincide(cambiadas, r));
  }
}

// A teacher's subjects are those that carry his number, wherever his record
// lies: here free slots come first, so no teacher's place in the file,
// counted from 0 or from 1, is his number, and a tree that put under a
// teacher the subjects of the number of his place is refused.
TEST(Indicecoincide, LasAsignaturasVanBajoElProfesorDeSuNumero) {
  Registrosdelacarpeta r;
  r[0].profesores = {Profesor(), Profesor(), Hacerprofesor(u"Pérez", u"Ana", 3), Hacerprofesor(u"Gil", u"Eva", 1),
                     Hacerprofesor(u"Sol", u"Luz", 2)};
  r[0].asignaturas = {Hacerasignatura(u"Arte", 1, 1, 1, u"A"), Hacerasignatura(u"Dibujo", 2, 1, 2, u"B"),
                      Hacerasignatura(u"Física", 3, 1, 3, u"C")};
  const Lineadeindice manana{0, u"1 - Turno mañana"}, tarde{0, u"2 - Turno tarde"}, noche{0, u"3 - Turno noche"};
  const Lineadeindice gil{1, u"Gil, Eva"}, perez{1, u"Pérez, Ana"}, sol{1, u"Sol, Luz"};
  const Lineadeindice arte{2, u"Arte 1º \"A\""}, dibujo{2, u"Dibujo 2º \"B\""}, fisica{2, u"Física 3º \"C\""};
  EXPECT_TRUE(Indicecoincide({manana, gil, arte, perez, fisica, sol, dibujo, tarde, noche}, r));
  // Places from 0: Pérez 2, Gil 3, Sol 4 (nobody's Arte has no node).
  EXPECT_FALSE(Indicecoincide({manana, gil, fisica, perez, dibujo, sol, tarde, noche}, r));
  // Places from 1: Pérez 3, Gil 4, Sol 5.
  EXPECT_FALSE(Indicecoincide({manana, gil, perez, fisica, sol, tarde, noche}, r));
}

// A shift whose files could not be read is not judged: whatever teachers and
// subjects the tree shows under it stand. The other shifts are judged as
// always, and a tree that is no tree (a subject before any teacher, a line
// too deep) is refused wherever it lies.
TEST(Indicecoincide, UnTurnoIlegibleNoSeJuzga) {
  Registrosdelacarpeta escuela = Escuela();
  escuela[1] = {{}, {}, {{"/d/mat2.dat", 22}}, {}};
  std::vector<Lineadeindice> otrarde = kSano;
  otrarde[7] = {1, u"Zapata, Rita"};
  otrarde.insert(otrarde.begin() + 9, {1, u"Mora, Iris"});
  std::vector<Lineadeindice> sintarde = kSano;
  sintarde.erase(sintarde.begin() + 7, sintarde.begin() + 9);
  const struct {
    const char* que;
    std::vector<Lineadeindice> lineas;
    bool coincide;
  } casos[] = {
      {"lo que el índice muestra", kSano, true},
      {"otros profesores en el turno ilegible", otrarde, true},
      {"nada bajo el turno ilegible", sintarde, true},
      {"falta una asignatura de otro turno", Cambiar(2, std::nullopt), false},
      {"una asignatura antes de todo profesor", Agregar(7, {2, u"Coro 2º \"B\""}), false},
      {"una línea demasiado honda", Agregar(9, {3, u"Tema 1"}), false},
  };
  for (const auto& c : casos) EXPECT_EQ(Indicecoincide(c.lineas, escuela), c.coincide) << c.que;
}

TEST(Indicecoincide, SinRegistrosSoloLosTresTurnos) {
  EXPECT_TRUE(Indicecoincide(Nodosdeturnos(), Registrosdelacarpeta{}));
  EXPECT_FALSE(Indicecoincide(kSano, Registrosdelacarpeta{}));
  EXPECT_FALSE(Indicecoincide(Nodosdeturnos(), Escuela()));
}

// Records as a set file made elsewhere may hold them: teachers sharing a
// number or a name, negative numbers, subjects of nobody, names with
// control characters, blanks in front or ", " inside.
Registrosdelacarpeta Generar(std::mt19937& azar) {
  const std::u16string apellidos[] = {u"Pérez", u"PÉREZ", u"  Ruiz", u"Gil, Sanz", u"Ta\tb", u"Ñu", u""};
  const std::u16string nombres[] = {u"Ana", u"ana", u"Eva\n", u"Luis"};
  const std::u16string materias[] = {u"Física", u"física", u"Dos\nlíneas", u"Arte 3º \"A\"", u""};
  const std::u16string divisiones[] = {u"A", u"B", u"1", u"26", u""};
  auto uno = [&](int n) { return int(azar() % unsigned(n)); };
  Registrosdelacarpeta r;
  for (Registrosdeturno& t : r) {
    for (int i = uno(6); i > 0; --i)
      t.profesores.push_back(uno(5) == 0 ? Profesor()
                                         : Hacerprofesor(apellidos[uno(7)], nombres[uno(4)], uno(5) - 1));
    for (int i = uno(12); i > 0; --i)
      t.asignaturas.push_back(uno(6) == 0 ? Asignatura()
                                          : Hacerasignatura(materias[uno(5)], uno(5) - 1, uno(4),
                                                            uno(12), divisiones[uno(5)]));
  }
  return r;
}

TEST(Indicecoincide, UnArbolReconstruidoSiempreCoincideConSusRegistros) {
  std::mt19937 azar(27);
  for (int k = 0; k < 400; ++k) {
    SCOPED_TRACE(k);
    const Registrosdelacarpeta r = Generar(azar);
    const std::vector<Lineadeindice> lineas = Indicedesderegistros(r);
    EXPECT_TRUE(Indicecoincide(lineas, r));
    // As the tree shows it, sorted, and as its file gives it back.
    plataforma::Arbol arbol;
    Ponerlineasenarbol(arbol, lineas);
    EXPECT_TRUE(Indicecoincide(Lineasdelarbol(arbol), r));
    EXPECT_TRUE(Indicecoincide(Leerindice(Textodeindice(lineas, Codificacion::utf8)).lineas, r));
  }
}

// The notices of files that cannot be read, or that end in part of a
// record, written out: each file's path and reason or length, one file or
// several. Out of memory is told with the file's size only when the file
// (its size the open file's) is larger than memory; else it is the system's
// text.
TEST(Avisos, DeArchivosIlegiblesYCortados) {
  const std::uint64_t grande = prueba::Memoriafisica() + (std::uint64_t(1) << 30);
  const std::u16string pie1 =
      u"\nEl árbol muestra los profesores y asignaturas de su turno tal como los guarda el índice, sin "
      u"comprobarlos. Hasta que pueda leerse, no podrá trabajar en ese turno ni guardar el conjunto.";
  const std::u16string pie2 =
      u"\nEl árbol muestra los profesores y asignaturas de sus turnos tal como los guarda el índice, sin "
      u"comprobarlos. Hasta que puedan leerse, no podrá trabajar en esos turnos ni guardar el conjunto.";
  EXPECT_EQ(Avisodeilegibles({}), u"");
  EXPECT_EQ(Avisodeilegibles({{"/d/mat2.dat", ENOMEM, 848}}),
            u"No se puede leer este archivo de datos:\n\n/d/mat2.dat\nNo hay memoria suficiente.\n" + pie1);
  EXPECT_EQ(Avisodeilegibles({{"/d/mat2.dat", ENOMEM, grande}, {"/d/acnoche.dat", EIO, 124}}),
            u"No se pueden leer estos archivos de datos:\n\n/d/mat2.dat\nOcupa " + Textodebytes(grande) +
                u" bytes, más de lo que cabe en la memoria del equipo.\n\n/d/acnoche.dat\nError de "
                u"entrada/salida.\n" + pie2);

  const std::u16string final = u"\nSe usan sus registros enteros; los bytes que sobran no forman un registro y no se leen.";
  EXPECT_EQ(Avisodecortados({}), u"");
  EXPECT_EQ(Avisodecortados({{"/d/acnoche.dat", 3 * 124 + 1, 124}}),
            u"La longitud de este archivo de datos no es un número entero de registros:\n\n/d/acnoche.dat\n"
            u"Ocupa 373 bytes: 3 registros de 124 bytes y 1 byte más.\n" + final);
  EXPECT_EQ(Avisodecortados({{"/d/mat1.dat", 424 + 100, 424}, {"/d/mat3.dat", 2500 * 424 + 423, 424}}),
            u"La longitud de estos archivos de datos no es un número entero de registros:\n\n/d/mat1.dat\n"
            u"Ocupa 524 bytes: 1 registro de 424 bytes y 100 bytes más.\n\n/d/mat3.dat\nOcupa 1.060.423 "
            u"bytes: 2.500 registros de 424 bytes y 423 bytes más.\n" + final);
}

}  // namespace
}  // namespace tarvelo
