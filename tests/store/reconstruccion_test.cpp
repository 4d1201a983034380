#include "store/reconstruccion.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "store/indice.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

// Names a set file made elsewhere may hold: the rebuilt tree must read back
// from its index file exactly as it was written, whatever they are.
struct Nombres {
  const char* caso;
  std::u16string apellido, nombre, asignatura;
  std::u16string nodoprofesor, nodoasignatura;
};

const Nombres kNombres[] = {
    {"comunes", u"Pérez", u"Ana", u"Física", u"Pérez, Ana", u"Física 3º \"A\""},
    {"apellido con blanco delante", u"  Ruiz", u"Eva", u"Química", u"Ruiz, Eva",
     u"Química 3º \"A\""},
    {"tabulador delante", u"\tRuiz", u"Eva", u"\tQuímica", u"Ruiz, Eva", u"Química 3º \"A\""},
    {"controles C1", u"Ru\u0085iz", u"E\u009Fva", u"Qu\u0080ímica", u"Ru iz, E va",
     u"Qu ímica 3º \"A\""},
    {"DEL y saltos", u"Ru\u007Fiz", u"Eva\r\n", u"Dos\nlíneas", u"Ru iz, Eva  ",
     u"Dos líneas 3º \"A\""},
    {"nombre de asignatura vacío", u"Ruiz", u"Eva", u"", u"Ruiz, Eva", u"3º \"A\""},
    {"sustitutos sueltos", u"Ru\xD800iz", u"Eva\xDC00", u"Mús\xD834", u"Ru\uFFFDiz, Eva\uFFFD",
     u"Mús\uFFFD 3º \"A\""},
    {"par de sustitutos", u"Ruiz", u"Eva", u"Clave \xD834\xDD1E", u"Ruiz, Eva",
     u"Clave \xD834\xDD1E 3º \"A\""},
};

void PrintTo(const Nombres& n, std::ostream* os) { *os << n.caso; }

class Reconstruccion : public prueba::ConEntorno,
                       public ::testing::WithParamInterface<Nombres> {};
class Arbolgrande : public prueba::ConEntorno {};

TEST_P(Reconstruccion, ElArbolReconstruidoSeLeeIgualDeSuArchivo) {
  const Nombres& n = GetParam();
  const std::string datos = prueba::Carpetadedatos();
  prueba::Escribirregistros(datos + "acmañana.dat",
                            std::vector{prueba::Hacerprofesor(n.apellido, n.nombre, 1)});
  prueba::Escribirregistros(datos + "mat1.dat",
                            std::vector{prueba::Hacerasignatura(n.asignatura, 1, 1, 3, u"A")});
  const std::vector<Lineadeindice> lineas = Indicedesderegistros(datos);
  const std::vector<Lineadeindice> esperado = {{0, u"1 - Turno mañana"},
                                               {1, n.nodoprofesor},
                                               {2, n.nodoasignatura},
                                               {0, u"2 - Turno tarde"},
                                               {0, u"3 - Turno noche"}};
  EXPECT_EQ(lineas, esperado);
  for (Codificacion c : {Codificacion::utf8, Codificacion::utf16le, Codificacion::utf16be})
    EXPECT_EQ(Leerindice(Textodeindice(lineas, c)).lineas, lineas);
}

INSTANTIATE_TEST_SUITE_P(Nombres, Reconstruccion, ::testing::ValuesIn(kNombres),
                         [](const auto& info) {
                           std::string s;
                           for (const char* p = info.param.caso; *p; ++p)
                             s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return s;
                         });

// Teachers sharing one number each list every subject of it: 320 of each in
// shift 1 would give 102,721 lines, more than an index file may hold.
TEST_F(Arbolgrande, UnArbolDeMasLineasDeLasQueCabenSeCortaYSeLeeIgual) {
  const std::string datos = prueba::Carpetadedatos();
  prueba::Escribirregistros(datos + "acmañana.dat",
                            std::vector(320, prueba::Hacerprofesor(u"Ruiz", u"Eva", 1)));
  prueba::Escribirregistros(datos + "mat1.dat",
                            std::vector(320, prueba::Hacerasignatura(u"Física", 1, 1, 3, u"A")));
  prueba::Escribirregistros(datos + "acnoche.dat",
                            std::vector{prueba::Hacerprofesor(u"Gil", u"Ana", 1)});
  const std::vector<Lineadeindice> lineas = Indicedesderegistros(datos);
  ASSERT_EQ(lineas.size(), kLineasmaximasdeindice);
  EXPECT_EQ(lineas[0], (Lineadeindice{0, u"1 - Turno mañana"}));
  EXPECT_EQ(lineas[1], (Lineadeindice{1, u"Ruiz, Eva"}));
  EXPECT_EQ(lineas[2], (Lineadeindice{2, u"Física 3º \"A\""}));
  EXPECT_EQ(lineas[kLineasmaximasdeindice - 3], (Lineadeindice{2, u"Física 3º \"A\""}));
  EXPECT_EQ(lineas[kLineasmaximasdeindice - 2], (Lineadeindice{0, u"2 - Turno tarde"}));
  EXPECT_EQ(lineas[kLineasmaximasdeindice - 1], (Lineadeindice{0, u"3 - Turno noche"}));
  EXPECT_EQ(Leerindice(Textodeindice(lineas, Codificacion::utf8)).lineas, lineas);
}

// A missing index beside stored records is told; a folder that stores only
// subjects (their teachers gone) stores records too.
TEST(Registrosvivos, UnProfesorOUnaAsignaturaGuardadosEnCualquierTurno) {
  struct Caso {
    const char* caso;
    std::size_t turno;  // 0 to 2
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
    bool vivos;
  };
  const Caso casos[] = {
      {"nada", 0, {}, {}, false},
      {"huecos libres", 1, {Profesor(), Profesor()}, {Asignatura()}, false},
      {"un número que nadie escribe", 2, {prueba::Hacerprofesor(u"Ruiz", u"Ana", -1)}, {}, false},
      {"un profesor", 2, {prueba::Hacerprofesor(u"Ruiz", u"Ana", 1)}, {}, true},
      {"solo asignaturas", 0, {}, {prueba::Hacerasignatura(u"Física", 4, 1, 3, u"A")}, true},
      {"asignaturas y huecos de profesores", 2, {Profesor()},
       {Asignatura(), prueba::Hacerasignatura(u"Física", 1, 2, 3, u"A")}, true},
  };
  for (const Caso& c : casos) {
    Registrosdelacarpeta r;
    r[c.turno] = {c.profesores, c.asignaturas};
    EXPECT_EQ(Hayregistrosvivos(r), c.vivos) << c.caso;
  }
}

TEST(Textodenodo, UnTextoLargoSeCortaSinPartirUnPar) {
  std::u16string largo(kLargomaximodelinea - 3, u'a');
  largo += u"\xD834\xDD1E\xD834\xDD1E";
  std::u16string t = Textodenodo(largo);
  EXPECT_EQ(t.size(), kLargomaximodelinea - 3);
  EXPECT_EQ(Leerindice(Textodeindice({{0, u"x"}, {1, u"y"}, {2, t}}, Codificacion::utf8))
                .lineas.back()
                .texto,
            t);
}

}  // namespace
}  // namespace tarvelo
