/*
 * Checks the store's text conversions, parsing of names and numbers, version strings and system
 * error texts against literal results. Conversions are compared with bytes spelt out as escapes as
 * well as taken there and back, so two mistakes that cancel out still show.
 */
#include "store/texto.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "store/errores.h"
#include "store/version.h"

namespace tarvelo {
namespace {

TEST(Texto, Utf8IdaYVuelta) {
  std::u16string t = u"acmañana Álvarez € 𝄞";
  std::string u = Utf16aUtf8(t);
  // The literal is split after \xB1 because a hex escape takes in all the hex digits after it, and
  // the a of "ana" is one. The last character is two UTF-16 units and four bytes.
  EXPECT_EQ(u, "acma\xC3\xB1" "ana \xC3\x81lvarez \xE2\x82\xAC \xF0\x9D\x84\x9E");
  EXPECT_EQ(Utf8aUtf16(u), t);
}

// Paths go narrow for the file functions and come back whole.
TEST(Texto, ConvertiracadenaIdaYVuelta) {
  for (std::u16string ruta : {std::u16string(u"/home/ana/Año 2026/acmañana.dat"),
                              std::u16string(u"Ωmega €.tvl"), std::u16string()}) {
    EXPECT_EQ(Convertiracadena(ruta), Utf16aUtf8(ruta));
    EXPECT_EQ(Convertiracadenaancha(Convertiracadena(ruta)), ruta);
  }
}

TEST(Texto, Utf8InvalidoNoSeCuelaComoTexto) {
  // F1 would open a four-byte sequence, but b cannot continue it, so one mark is expected and b is
  // kept. The next two inputs want a mark for each of their two bytes.
  EXPECT_EQ(Utf8aUtf16("a\xF1" "b"), u"a\uFFFDb");  // a lone Latin-1 byte
  EXPECT_EQ(Utf8aUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong "/"
  EXPECT_EQ(Utf8aUtf16("\xE2\x82"), u"\uFFFD\uFFFD");  // cut short
}

TEST(Texto, Cp1252) {
  EXPECT_EQ(Utf16aCp1252(u"acmañana.dat"), "acma\xF1" "ana.dat");
  EXPECT_EQ(Utf16aCp1252(u"€ º ° α"), "\x80 \xBA \xB0 ?");
  // Byte 81 has no character in code page 1252; it must come out as U+0081 for the loop below to
  // bring all 256 bytes back.
  EXPECT_EQ(Cp1252aUtf16("acma\xF1" "ana \x80\x81"), u"acmañana €\u0081");
  EXPECT_TRUE(Representableencp1252(u"Sábado ñ €"));
  EXPECT_FALSE(Representableencp1252(u"Ωmega"));
  for (int b = 0; b < 256; ++b) {
    std::string s(1, char(b));
    EXPECT_EQ(Utf16aCp1252(Cp1252aUtf16(s)), s) << b;
  }
}

// Only the last extension goes, and a drive's colon ends the folder part as a slash does.
TEST(Texto, Nombresinextension) {
  struct {
    const char16_t* ruta;
    const char16_t* nombre;
  } casos[] = {
      {u"C:\\Conjuntos\\Turno 2018.final.tvl", u"Turno 2018.final"},
      {u"D:nombre.tvl", u"nombre"},
      {u"C:\\Conjuntos\\", u""},
      {u"/home/ana/Horarios/Escuela 3.tvl", u"Escuela 3"},
      {u"sin_extension", u"sin_extension"},
      {u"/x/.tvl", u""},
      {u"", u""},
  };
  for (auto& c : casos) EXPECT_EQ(Nombresinextension(c.ruta), c.nombre);
}

TEST(Texto, Textoaentero) {
  EXPECT_EQ(Textoaentero(u"42", 0), 42);
  EXPECT_EQ(Textoaentero(u"-7", 0), -7);
  // The second argument comes back when the whole text is not a number that fits 32 bits.
  EXPECT_EQ(Textoaentero(u"", 5), 5);
  EXPECT_EQ(Textoaentero(u" 4", 5), 5);
  EXPECT_EQ(Textoaentero(u"4a", 5), 5);
  EXPECT_EQ(Textoaentero(u"99999999999", 5), 5);
  EXPECT_EQ(Textoaentero(u"-2147483648", 5), -2147483647 - 1);
}

// Bad text gives 0. Leading spaces are skipped, a tab or a trailing space is not, and $, x or 0x
// after the sign opens a hex number: -XF is -15.
TEST(Texto, Enterodeedicion) {
  struct {
    const char16_t* texto;
    std::int32_t valor;
  } casos[] = {
      {u"42", 42},     {u"05", 5},        {u"", 0},          {u"0", 0},         {u"  7", 7},
      {u"7 ", 0},      {u"-7", -7},       {u"+7", 7},        {u" -7", -7},      {u"- 7", 0},
      {u"$1F", 31},    {u"X5", 5},        {u"xA", 10},       {u"0X10", 16},     {u"0x", 0},
      {u"$", 0},       {u"X", 0},         {u"-XF", -15},     {u"XG", 0},        {u"12a", 0},
      {u"a", 0},       {u"\t5", 0},       {u"2147483647", 2147483647},
      {u"-2147483648", -2147483647 - 1},  {u"2147483648", 0}, {u"99999999999", 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Enterodeedicion(c.texto), c.valor)
        << std::string(c.texto, c.texto + std::char_traits<char16_t>::length(c.texto));
  }
}

TEST(Version, Textos) {
  Versiondeprograma v(3, 12, 0, 7);
  EXPECT_EQ(v.Versioncorta(), u"3.12");
  EXPECT_EQ(v.Versioncompleta(), u"Versión: 3.12  Build: 0.7");
  Versiondeprograma propia;
  EXPECT_EQ(Titulodeprograma(), u"Tarvelo " + propia.Versioncorta());
  EXPECT_EQ(propia.Versioncorta(), Entero(propia.Mayor()) + u"." + Entero(propia.Menor()));
}

TEST(Errores, Textodeultimoerror) {
  EXPECT_EQ(Textodeultimoerror(ENOENT), u"No existe el archivo o el directorio.");
  EXPECT_EQ(Textodeultimoerror(EACCES), u"Acceso denegado.");
  EXPECT_EQ(Textodeultimoerror(987654), u"Error");
}

}  // namespace
}  // namespace tarvelo
