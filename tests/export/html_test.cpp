// Escaping record texts and the pages' bytes in ISO-8859-1.
#include <gtest/gtest.h>

#include "export/html.h"

namespace tarvelo {
namespace {

// One row serves both suites: texto goes in and bytes is the whole encoded result, so a Latin-1
// letter is expected as a single byte.
struct Caso {
  const char* nombre;
  std::u16string texto;
  std::string bytes;
};
// GoogleTest prints a parameter through this overload, so a failing row shows its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Escapar : public ::testing::TestWithParam<Caso> {};

TEST_P(Escapar, SoloLosCuatroSignosDeMarcado) {
  // Escaping stays in UTF-16; encoding the result lets the rows compare bytes. The apostrophe must
  // come through unchanged.
  const std::u16string r = Escaparhtml(GetParam().texto);
  EXPECT_EQ(Codificarpagina(r), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, Escapar,
    ::testing::Values(
        Caso{"vacio", u"", ""},
        Caso{"llano", u"Matem\u00E1tica", "Matem\xE1tica"},
        Caso{"guion", u"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        Caso{"atributo", u"\"x\" & 'y'", "&quot;x&quot; &amp; 'y'"},
        // An entity typed into a name is text, not an entity.
        Caso{"entidad", u"&nbsp;", "&amp;nbsp;"}),
    [](const auto& i) { return std::string(i.param.nombre); });

class Codificar : public ::testing::TestWithParam<Caso> {};

TEST_P(Codificar, UnByteOUnaReferencia) { EXPECT_EQ(Codificarpagina(GetParam().texto), GetParam().bytes); }

// A surrogate pair is joined before its reference is written: 0xD83D and 0xDE00 give 0x10000 +
// 0x3D * 0x400 + 0x200 = 0x1F600, decimal 128512. A half alone, or a pair in the wrong order,
// gives 65533 (U+FFFD) for each unit. The "controles" text needs its explicit length of 3, or it
// would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Caracteres, Codificar,
    ::testing::Values(
        Caso{"ascii", u"Lunes 1", "Lunes 1"},
        Caso{"enie", u"Ma\u00F1ana", "Ma\xF1" "ana"},
        Caso{"latin1alto", u"\u00A0\u00BA\u00AA\u00E1\u00FF", "\xA0\xBA\xAA\xE1\xFF"},
        Caso{"ele", u"\u0141ukasz", "&#321;ukasz"},
        Caso{"euro", u"\u20AC", "&#8364;"},
        Caso{"emoji", u"a\U0001F600b", "a&#128512;b"},
        Caso{"ultimoplano", u"\U0010FFFF", "&#1114111;"},
        Caso{"blancos", u"\t\r\n ", "\t\r\n "},
        Caso{"controles", std::u16string(u"a\0b", 3) + u"\u0007\u001B\u007F", "a&#65533;b&#65533;&#65533;&#65533;"},
        Caso{"c1", u"\u0080\u0085\u009F", "&#65533;&#65533;&#65533;"},
        Caso{"altosolo", u"x\xD83Dy", "x&#65533;y"},
        Caso{"bajosolo", u"x\xDE00y", "x&#65533;y"},
        Caso{"altoalfinal", u"x\xD83D", "x&#65533;"},
        Caso{"bajoantesdealto", u"\xDE00\xD83D", "&#65533;&#65533;"}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace tarvelo
