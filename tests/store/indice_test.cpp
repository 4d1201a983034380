/*
 * Turns trees of (level, name) lines into the bytes of an index with Textodeindice and back with
 * Leerindice, in the code page, UTF-8 and both byte orders of UTF-16. The expected bytes are
 * mostly written out by hand, then read again, so that writer and reader are each held to the
 * format and not just to each other. Malformed bytes must raise an Error whose whole text is
 * compared, with the line number where there is one. The last tests go through real files:
 * replacement, permissions, size and the messages of failures.
 */
#include "store/indice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "store/errores.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

// Keeps zero bytes, since the length comes from the iterators; the UTF-16 texts are full of them.
std::string Bytes(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

// A shift with two teachers and their subjects, "ñ" and other letters of the
// code page among them.
std::vector<Lineadeindice> Arbolconprofesores() {
  // Levels go up one step at a time, 0 to 1 to 2, as the reader demands, and come back down to
  // start the next teacher or shift.
  return {
      {0, u"1 - Turno mañana"},
      {1, u"Núñez, Begoña"},
      {2, u"Matemática 3º \"A\""},
      {2, u"Señales 3º \"B\""},
      {1, u"Peña, Íñigo"},
      {0, u"2 - Turno tarde"},
      {0, u"3 - Turno noche"},
  };
}

TEST(Indice, PrimerArchivoSonLos56BytesUtf8ConMarca) {
  // The 56 bytes are 3 of the mark, 19 of the first line (16 letters, the "ñ" in two bytes, and CR
  // LF) and 17 for each of the other two.
  std::string bytes = Textodeindice(Nodosdeturnos(), Codificacion::utf8);
  // The literal is split after \xB1 because a hex escape takes in as many hex digits as follow,
  // and the "a" of "ana" is one.
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF"
            "1 - Turno ma\xC3\xB1" "ana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
  EXPECT_EQ(bytes.size(), 56u);
}

TEST(Indice, ConjuntoNuevoSonLos52BytesDeLaPaginaDeCodigos) {
  EXPECT_EQ(kIndiceinicial.size(), 52u);
  // Without the mark and with "ñ" in one byte, the lines take 18 + 17 + 17 = 52 bytes.
  EXPECT_EQ(Textodeindice(Nodosdeturnos(), Codificacion::ansi), kIndiceinicial);
  Indiceleido r = Leerindice(kIndiceinicial);
  EXPECT_EQ(r.codificacion, Codificacion::ansi);
  EXPECT_EQ(r.lineas, Nodosdeturnos());
}

TEST(Indice, ArbolVacioEsUnArchivoDeCeroBytes) {
  // No lines means no mark either: not the 3 bytes of UTF-8 nor the 2 of UTF-16.
  for (Codificacion c : {Codificacion::ansi, Codificacion::utf8, Codificacion::utf16le})
    EXPECT_EQ(Textodeindice({}, c), "");
  EXPECT_TRUE(Leerindice("").lineas.empty());
}

TEST(Indice, ProfesoresYAsignaturasEnUtf8) {
  const std::string esperado =
      "\xEF\xBB\xBF"
      "1 - Turno ma\xC3\xB1" "ana\r\n"
      "\tN\xC3\xBA\xC3\xB1" "ez, Bego\xC3\xB1" "a\r\n"
      "\t\tMatem\xC3\xA1tica 3\xC2\xBA \"A\"\r\n"
      "\t\tSe\xC3\xB1" "ales 3\xC2\xBA \"B\"\r\n"
      "\tPe\xC3\xB1" "a, \xC3\x8D\xC3\xB1igo\r\n"
      "2 - Turno tarde\r\n"
      "3 - Turno noche\r\n";
  EXPECT_EQ(Textodeindice(Arbolconprofesores(), Codificacion::utf8), esperado);
  Indiceleido r = Leerindice(esperado);
  EXPECT_EQ(r.codificacion, Codificacion::utf8);
  // The mark must not stay in the first name, or the first line would differ here.
  EXPECT_EQ(r.lineas, Arbolconprofesores());
}

TEST(Indice, ProfesoresYAsignaturasEnLaPaginaDeCodigos) {
  const std::string esperado =
      "1 - Turno ma\xF1" "ana\r\n"
      "\tN\xFA\xF1" "ez, Bego\xF1" "a\r\n"
      "\t\tMatem\xE1tica 3\xBA \"A\"\r\n"
      "\t\tSe\xF1" "ales 3\xBA \"B\"\r\n"
      "\tPe\xF1" "a, \xCD\xF1igo\r\n"
      "2 - Turno tarde\r\n"
      "3 - Turno noche\r\n";
  EXPECT_EQ(Textodeindice(Arbolconprofesores(), Codificacion::ansi), esperado);
  Indiceleido r = Leerindice(esperado);
  EXPECT_EQ(r.codificacion, Codificacion::ansi);
  EXPECT_EQ(r.lineas, Arbolconprofesores());
}

TEST(Indice, ProfesoresYAsignaturasEnUtf16) {
  // Small enough to write each unit by hand: "ñ" is F1 00 in one order and 00 F1 in the other, and
  // tabs and line ends take two bytes as well.
  const std::vector<Lineadeindice> arbol = {{0, u"Año"}, {1, u"Ñu, A"}, {2, u"B 1º \"C\""}};
  const std::string le = Bytes(prueba::Hex(
      "FF FE  41 00 F1 00 6F 00 0D 00 0A 00"
      "09 00 D1 00 75 00 2C 00 20 00 41 00 0D 00 0A 00"
      "09 00 09 00 42 00 20 00 31 00 BA 00 20 00 22 00 43 00 22 00 0D 00 0A 00"));
  const std::string be = Bytes(prueba::Hex(
      "FE FF  00 41 00 F1 00 6F 00 0D 00 0A"
      "00 09 00 D1 00 75 00 2C 00 20 00 41 00 0D 00 0A"
      "00 09 00 09 00 42 00 20 00 31 00 BA 00 20 00 22 00 43 00 22 00 0D 00 0A"));
  EXPECT_EQ(Textodeindice(arbol, Codificacion::utf16le), le);
  EXPECT_EQ(Textodeindice(arbol, Codificacion::utf16be), be);
  Indiceleido r = Leerindice(le);
  EXPECT_EQ(r.codificacion, Codificacion::utf16le);
  EXPECT_EQ(r.lineas, arbol);
  r = Leerindice(be);
  EXPECT_EQ(r.codificacion, Codificacion::utf16be);
  EXPECT_EQ(r.lineas, arbol);
}

TEST(Indice, NivelesPorTabuladoresOBlancosYFinesDeLineaCualesquiera) {
  // A tab or a blank counts as one level each, mixed or not: " \tC" is level 2 and " D" level 1.
  // LF, CR and CR LF each end one line.
  Indiceleido r = Leerindice("  A\n\tB\r \tC\r\n D\nE");
  const std::vector<Lineadeindice> esperado = {
      {0, u"A"}, {1, u"B"}, {2, u"C"}, {1, u"D"}, {0, u"E"}};
  EXPECT_EQ(r.lineas, esperado);  // the first line is a top node whatever its indentation
}

struct Malformado {
  const char* nombre;
  // A string and not a char pointer, so that a case can hold zero bytes; those cases give their
  // length.
  std::string bytes;
  std::u16string mensaje;
};

TEST(Indice, UnArchivoMalformadoDaUnErrorClaro) {
  const std::string larga(kLargomaximodelinea + 1, 'x');
  std::string muchas;
  // The <= makes one line more than the maximum. At three bytes a line the text must still be
  // within the size limit, or the other message would come.
  for (std::size_t i = 0; i <= kLineasmaximasdeindice; ++i) muchas += "a\r\n";
  const Malformado casos[] = {
      {"salto de nivel", "A\r\n\tB\r\n\t\t\tC\r\n",
       u"El archivo de índice está dañado: la línea 3 tiene un nivel no válido."},
      {"salto tras la primera", "\t\tA\r\n\t\tB\r\n",
       u"El archivo de índice está dañado: la línea 2 tiene un nivel no válido."},
      {"utf-8 roto", "\xEF\xBB\xBF" "A\r\nB\xC3(\r\n",
       u"El archivo de índice está dañado: la línea 2 tiene caracteres no válidos."},
      {"utf-8 demasiado largo", "\xEF\xBB\xBF" "\xC0\xAF\r\n",
       u"El archivo de índice está dañado: la línea 1 tiene caracteres no válidos."},
      {"control", "A\r\nB\x01\r\n",
       u"El archivo de índice está dañado: la línea 2 tiene caracteres no válidos."},
      {"nulo", std::string("A\0B\r\n", 5),
       u"El archivo de índice está dañado: la línea 1 tiene caracteres no válidos."},
      {"byte indefinido", "A\x81\r\n",
       u"El archivo de índice está dañado: la línea 1 tiene caracteres no válidos."},
      {"utf-16 impar", "\xFF\xFE\x41\x00\x42",
       u"El archivo de índice está dañado: su texto no termina en un carácter completo."},
      {"sustituto suelto", std::string("\xFF\xFE\x00\xD8\x0D\x00", 6),
       u"El archivo de índice está dañado: la línea 1 tiene caracteres no válidos."},
      {"línea enorme", "A\r\n" + larga,
       u"El archivo de índice está dañado: la línea 2 es demasiado larga."},
      {"demasiadas líneas", muchas, u"El archivo de índice está dañado: tiene demasiadas líneas."},
      {"demasiado grande", std::string(kTamanomaximodeindice + 1, 'a'),
       u"El archivo de índice es demasiado grande."},
  };
  for (const Malformado& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      Leerindice(c.bytes);
      // ADD_FAILURE does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Texto(), c.mensaje);
    }
  }
}

TEST(Indice, ImagenPorNivel) {
  EXPECT_EQ(Imagendenivel(0), 11);
  EXPECT_EQ(Imagendenivel(1), 3);
  EXPECT_EQ(Imagendenivel(2), 1);
  // Deeper levels share the image of level 2.
  EXPECT_EQ(Imagendenivel(5), 1);
}

class ArchivoDeIndice : public prueba::ConEntorno {};

TEST_F(ArchivoDeIndice, SeReemplazaEnteroYQuedaSoloParaElUsuario) {
  std::string ruta = entorno.Raiz() + "/indice.dat";
  prueba::Escribirtexto(ruta, "viejo contenido mucho mas largo que el nuevo\r\n");
  // Open to others beforehand, so that 0600 afterwards shows the mode is not taken over from the
  // old file.
  chmod(ruta.c_str(), 0644);
  Escribirarchivodeindice(ruta, Nodosdeturnos(), Codificacion::ansi);
  EXPECT_EQ(Bytes(prueba::Leerbytes(ruta)), kIndiceinicial);
  EXPECT_EQ(prueba::Permisos(ruta), 0600u);
  int error = 0;
  EXPECT_EQ(Tamanodearchivo(ruta, error), 52);
  EXPECT_EQ(error, 0);
  Indiceleido r = Leerarchivodeindice(ruta);
  EXPECT_EQ(r.lineas, Nodosdeturnos());
}

TEST_F(ArchivoDeIndice, FallosDeArchivo) {
  int error = 0;
  EXPECT_EQ(Tamanodearchivo(entorno.Raiz() + "/no-existe", error), -1);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(Tamanodearchivo("indice.dat", error), -1);  // never the working folder's
  EXPECT_EQ(error, ENOENT);
  // Here the folder is what is missing: the file cannot be created, and none is made in another
  // place.
  try {
    Escribirarchivodeindice(entorno.Raiz() + "/no-existe/indice.dat", Nodosdeturnos(),
                            Codificacion::utf8);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Texto(), u"No se puede crear el archivo " +
                             std::u16string(entorno.Raiz().begin(), entorno.Raiz().end()) +
                             u"/no-existe/indice.dat.\nNo existe el archivo o el directorio.");
  }
  try {
    Leerarchivodeindice(entorno.Raiz());
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_NE(e.Texto().find(u"Es una carpeta, no un archivo de datos."), std::u16string::npos);
  }
}

}  // namespace
}  // namespace tarvelo
