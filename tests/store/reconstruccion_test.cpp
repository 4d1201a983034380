#include "durable/es.h"
#include "store/reconstruccion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/texto.h"
#include "tests/support/accesofallido.h"
#include "tests/support/carpetas.h"
#include "tests/support/procesos.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;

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
    r[c.turno] = {c.profesores, c.asignaturas, {}, {}};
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

// A record file that is there but cannot be read is listed with the code of
// its failure, whatever stands in its place; a file that is simply missing
// holds nothing and is not listed, and a link to a regular file reads as the
// store reads it, through the link.
class Ilegibles : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    datos = prueba::Carpetadedatos();
  }
  std::string datos;
};

TEST_F(Ilegibles, CadaArchivoQueEstaPeroNoSeLeeSeNombraConSuCodigo) {
  const std::string mat2 = datos + Archivosdelturno(2).asignaturas;
  const std::string otro = datos + "otro/";
  ASSERT_EQ(mkdir(otro.c_str(), 0700), 0);
  prueba::Escribirregistros(otro + "real.dat", std::vector{Hacerasignatura(u"Arte", 1, 1, 2, u"B")});
  ASSERT_EQ(mkfifo((otro + "fifo").c_str(), 0600), 0);
  prueba::Escribirregistros(datos + Archivosdelturno(1).profesores, std::vector{Hacerprofesor(u"Gil", u"Eva", 1)});
  const std::uint64_t masqueunturno = std::uint64_t(kMaximoderegistros + 1) * sizeof(Asignatura);
  struct Caso {
    const char* que;
    std::function<void()> poner;
    int codigo;  // 0: read, not listed
    std::size_t asignaturas;
    std::uint64_t tamano = 0;  // of the open file, when it opened
  };
  const auto enlace = [&](const std::string& destino) {
    return [&, destino] { ASSERT_EQ(symlink(destino.c_str(), mat2.c_str()), 0); };
  };
  const Caso casos[] = {
      {"falta", [] {}, 0, 0},
      {"un vínculo a un archivo común", enlace(otro + "real.dat"), 0, 1},
      {"una tubería", [&] { ASSERT_EQ(mkfifo(mat2.c_str(), 0600), 0); }, tarvelo::es::kNoregular, 0},
      {"un vínculo a una tubería", enlace(otro + "fifo"), tarvelo::es::kNoregular, 0},
      {"un vínculo a /dev/null", enlace("/dev/null"), tarvelo::es::kNoregular, 0},
      {"un vínculo a /dev/zero", enlace("/dev/zero"), tarvelo::es::kNoregular, 0},
      {"una carpeta", [&] { ASSERT_EQ(mkdir(mat2.c_str(), 0700), 0); }, tarvelo::es::kNoregular, 0},
      {"un socket", [&] { prueba::Crearsocket(mat2); }, tarvelo::es::kNoregular, 0},
      {"un vínculo roto", enlace(otro + "no-esta.dat"), ENOENT, 0},
      {"un ciclo de vínculos", enlace(mat2), ELOOP, 0},
      {"mayor que lo que un turno puede tener",
       [&] {
         prueba::Escribirbytes(mat2, {});
         ASSERT_EQ(truncate(mat2.c_str(), off_t(masqueunturno)), 0);
       },
       EFBIG, 0, masqueunturno},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    boost::filesystem::remove_all(mat2);
    ASSERT_NO_FATAL_FAILURE(c.poner());
    Registrosdelacarpeta r;
    ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] { Leerregistros(datos); }));
    // Every file it opened is closed again, the ones it refused too.
    prueba::Accesofallido cuenta("", prueba::Accesofallido::ninguno);
    cuenta.Instalar();
    r = Leerregistros(datos);
    EXPECT_EQ(cuenta.abiertos, 0);
    const std::vector<Archivoilegible> esperados =
        c.codigo ? std::vector{Archivoilegible{mat2, c.codigo, c.tamano}} : std::vector<Archivoilegible>{};
    EXPECT_EQ(r[1].ilegibles, esperados);
    EXPECT_EQ(Archivosilegibles(r), esperados);
    EXPECT_EQ(r[1].asignaturas.size(), c.asignaturas);
    EXPECT_TRUE(r[0].ilegibles.empty());
    EXPECT_EQ(r[0].profesores.size(), 1u);
  }
}

// A file that fails half-way gives none of its records, not even the whole
// ones read before the failure: what its shift holds is not known. One that
// ends early has no code of its own and is listed with EIO (the system's
// text for 0 would say it succeeded). Its size is the open file's.
TEST_F(Ilegibles, UnaLecturaQueFallaAMediasNoDaRegistros) {
  const std::string mat3 = datos + Archivosdelturno(3).asignaturas;
  prueba::Escribirregistros(mat3, std::vector{Hacerasignatura(u"Arte", 1, 1, 2, u"B"),
                                              Hacerasignatura(u"Coro", 1, 2, 2, u"B")});
  const long uno = long(sizeof(Asignatura));
  const struct {
    const char* que;
    prueba::Accesofallido::Fallo fallo;
    int codigo;
    long limite;
    int listado;
  } casos[] = {
      {"falla al empezar", prueba::Accesofallido::leer, EIO, 0, EIO},
      {"falla por falta de memoria", prueba::Accesofallido::leer, ENOMEM, 0, ENOMEM},
      {"termina antes de empezar", prueba::Accesofallido::corta, 0, 0, EIO},
      {"termina tras un registro entero", prueba::Accesofallido::corta, 0, uno + 100, EIO},
      {"falla tras un registro entero", prueba::Accesofallido::corta, EIO, uno, EIO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    prueba::Accesofallido roto(Archivosdelturno(3).asignaturas, c.fallo, c.codigo, c.limite);
    roto.Instalar();
    const Registrosdelacarpeta r = Leerregistros(datos);
    EXPECT_TRUE(r[2].asignaturas.empty());
    EXPECT_EQ(r[2].ilegibles, (std::vector{Archivoilegible{mat3, c.listado, 2 * sizeof(Asignatura)}}));
    EXPECT_TRUE(r[2].cortados.empty());
    EXPECT_EQ(roto.abiertos, 0);
  }
}

// A record file whose length is not a whole number of records gives its
// whole records, as any file, and is listed with its length and its
// records' size; a file of whole records is not.
TEST_F(Ilegibles, UnArchivoQueTerminaEnParteDeUnRegistroSeNombraConSuLongitud) {
  const std::string acnoche = datos + Archivosdelturno(3).profesores;
  const std::string mat1 = datos + Archivosdelturno(1).asignaturas;
  prueba::Escribirregistros(acnoche, std::vector{Hacerprofesor(u"Gil", u"Eva", 1), Hacerprofesor(u"Sol", u"Luz", 2)});
  std::vector<unsigned char> bytes = prueba::Leerbytes(acnoche);
  bytes.resize(sizeof(Profesor) + 50);
  prueba::Escribirbytes(acnoche, bytes);
  prueba::Escribirbytes(mat1, std::vector<unsigned char>(100, 0));
  const Registrosdelacarpeta r = Leerregistros(datos);
  ASSERT_EQ(r[2].profesores.size(), 1u);
  EXPECT_EQ(Textodecampo(r[2].profesores[0].apellido), u"Gil");
  EXPECT_TRUE(r[2].ilegibles.empty());
  EXPECT_EQ(r[2].cortados, (std::vector{Archivocortado{acnoche, sizeof(Profesor) + 50, sizeof(Profesor)}}));
  EXPECT_TRUE(r[0].asignaturas.empty());
  EXPECT_EQ(r[0].cortados, (std::vector{Archivocortado{mat1, 100, sizeof(Asignatura)}}));
  EXPECT_TRUE(r[1].cortados.empty());
  EXPECT_EQ(Archivoscortados(r), (std::vector{Archivocortado{mat1, 100, sizeof(Asignatura)},
                                              Archivocortado{acnoche, sizeof(Profesor) + 50, sizeof(Profesor)}}));
}

// The tree rebuilt beside a shift that cannot be read keeps what the index
// shows of that shift, as far as it is teachers with their subjects, and
// builds the others from their records.
TEST(Indicedesderegistros, UnTurnoIlegibleConservaLasLineasDelIndice) {
  Registrosdelacarpeta r;
  r[0].profesores = {Hacerprofesor(u"Gil", u"Eva", 1)};
  r[1].profesores = {Hacerprofesor(u"Sol", u"Luz", 1)};  // read before the subjects failed
  r[1].ilegibles = {{"/d/mat2.dat", EINVAL}};
  r[2].ilegibles = {{"/d/acnoche.dat", EISDIR}};
  const std::vector<Lineadeindice> indice = {
      {0, u"1 - Turno mañana"}, {1, u"Viejo, Uno"},
      {0, u"2 - Turno tarde"},  {2, u"Suelta 1º \"A\""}, {1, u"Ruiz, Ana"}, {2, u"Arte 1º \"A\""},
      {3, u"Tema"},             {2, u"Coro 2º \"B\""},   {1, u"Paz, Leo"},
      {0, u"3 - Turno noche"},  {1, u"Mora, Iris"},
  };
  const std::vector<Lineadeindice> esperado = {
      {0, u"1 - Turno mañana"}, {1, u"Gil, Eva"},
      {0, u"2 - Turno tarde"},  {1, u"Ruiz, Ana"}, {2, u"Arte 1º \"A\""}, {2, u"Coro 2º \"B\""},
      {1, u"Paz, Leo"},
      {0, u"3 - Turno noche"},  {1, u"Mora, Iris"},
  };
  EXPECT_EQ(Indicedesderegistros(r, indice), esperado);
  // Without an index nothing is known of them: their shift nodes alone.
  const std::vector<Lineadeindice> solos = {{0, u"1 - Turno mañana"}, {1, u"Gil, Eva"},
                                            {0, u"2 - Turno tarde"}, {0, u"3 - Turno noche"}};
  EXPECT_EQ(Indicedesderegistros(r), solos);
}

// The lines an unreadable shift keeps from the index stop at the index
// file's limit too, the shift nodes after it always in: shift 1's records
// and shift 2's kept lines together ask for more than a file may hold.
TEST(Indicedesderegistros, LasLineasConservadasDeUnTurnoIlegiblePararEnElLimite) {
  Registrosdelacarpeta r;
  const std::size_t mitad = kLineasmaximasdeindice / 2;
  for (std::size_t i = 0; i < mitad; ++i)
    r[0].profesores.push_back(Hacerprofesor(u"P" + Utf8aUtf16(std::to_string(i)), u"Ana", std::int32_t(i + 1)));
  r[1].ilegibles = {{"/d/mat2.dat", EINVAL}};
  std::vector<Lineadeindice> indice = {{0, u"1 - Turno mañana"}, {0, u"2 - Turno tarde"}};
  for (std::size_t i = 0; i < mitad; ++i) indice.push_back({1, u"T" + Utf8aUtf16(std::to_string(i)) + u", Eva"});
  indice.push_back({0, u"3 - Turno noche"});
  const std::vector<Lineadeindice> lineas = Indicedesderegistros(r, indice);
  ASSERT_EQ(lineas.size(), kLineasmaximasdeindice);
  EXPECT_EQ(lineas[mitad + 1], (Lineadeindice{0, u"2 - Turno tarde"}));
  EXPECT_EQ(lineas[mitad + 2], (Lineadeindice{1, u"T0, Eva"}));
  EXPECT_EQ(lineas[kLineasmaximasdeindice - 2].nivel, 1);
  EXPECT_EQ(lineas.back(), (Lineadeindice{0, u"3 - Turno noche"}));
  EXPECT_EQ(Leerindice(Textodeindice(lineas, Codificacion::utf8)).lineas, lineas);
}

}  // namespace
}  // namespace tarvelo
