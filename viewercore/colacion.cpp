#include "viewercore/colacion.h"

#include <cstdint>
#include <vector>

namespace tarvelo {
namespace {

// One collation element: a primary weight (0 for an accent, which counts only
// at the second level) and a secondary weight.
struct Elemento {
  std::uint32_t primario;
  std::uint8_t secundario;
};

constexpr std::uint8_t kBase = 1;  // the secondary weight of every unaccented element

// Accent weights, in the order a Spanish collator ranks them.
std::uint8_t Pesodeacento(char16_t marca) {
  switch (marca) {
    case 'A': return 2;   // acute
    case 'G': return 3;   // grave
    case 'B': return 4;   // breve
    case 'C': return 5;   // circumflex
    case 'V': return 6;   // caron
    case 'R': return 7;   // ring
    case 'U': return 8;   // diaeresis
    case 'H': return 9;   // double acute
    case 'T': return 10;  // tilde
    case 'D': return 11;  // dot above
    case 'E': return 12;  // cedilla
    case 'O': return 13;  // ogonek
    case 'S': return 14;  // stroke
    case 'M': return 15;  // macron
    case 'P': return 19;  // middle dot (ŀ)
    case 'Z': return 21;  // eth
    default: return 0;    // none
  }
}

// Blanks, then punctuation and symbols, then digits, then letters.
constexpr std::uint32_t kBlancos = 0x100;
constexpr std::uint32_t kSignos = 0x200;
constexpr std::uint32_t kDigitos = 0x400;
constexpr std::uint32_t kLetras = 0x500;
constexpr std::uint32_t kOtras = 0x1000;  // letters of other scripts, by code

constexpr std::u16string_view kOrdendesignos =
    u"_-,;:!\u00A1?\u00BF.\u00B7'\"\u00AB\u00BB()[]{}\u00A7\u00B6@*/\\&#%`\u00B4^\u00AF\u00A8\u00B8"
    u"\u00B0\u00A9\u00AE+\u00B1\u00F7\u00D7<=>\u00AC|\u00A6~\u2044\u00A4\u00A2$\u00A3\u00A5";

// "ñ" is a letter of its own after "n", "þ" one after "z"; the other letters
// of their own as Latin alphabets place them.
constexpr std::u16string_view kOrdendeletras =
    u"abcdefghi\u0131jklmn\u00F1\u014Bopq\u0138rst\u0167uvwxyz\u00FE";
// "ŉ" begins with an apostrophe letter, which comes after the Latin ones.
constexpr std::uint32_t kApostrofo = kLetras + 0x100;

// Latin-1 letters U+00C0..U+00FF: base letter and accent (upper and lower case
// alike). '*' marks an expansion or a letter of its own, handled apart.
constexpr std::u16string_view kLatin1base =
    u"aaaaaa*ceeeeiiii**ooooo*ouuuuy**aaaaaa*ceeeeiiii**ooooo*ouuuuy*y";
constexpr std::u16string_view kLatin1marca =
    u"GACTUR-EGACUGACU--GACTU-SGACUA--GACTUR-EGACUGACU--GACTU-SGACUA-U";

// Latin Extended-A U+0100..U+017F, the same way.
constexpr std::u16string_view kExtendidabase =
    u"aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnnnnoooooo**rrrrrrssssssss"
    u"ttttttuuuuuuuuuuuuwwyyyzzzzzzs";
constexpr std::u16string_view kExtendidamarca =
    u"MMBBOOAACCDDVVVVSSMMBBDDOOVVCCBBDDEECCSSTTMMBBOOD---CCEE-AAEEVVPPSSAAEEVV-SSMMBBHH--AAEEVVAACCEEVV"
    u"EEVVSSTTMMBBRRHHOOCCCCUAADDVV-";

static_assert(kLatin1base.size() == 64 && kLatin1marca.size() == 64);
static_assert(kExtendidabase.size() == 128 && kExtendidamarca.size() == 128);

std::uint32_t Pesodeletra(char16_t letra) {
  return kLetras + std::uint32_t(kOrdendeletras.find(letra));
}

void Letra(std::vector<Elemento>& v, char16_t base, char16_t marca) {
  v.push_back({Pesodeletra(base), kBase});
  if (std::uint8_t p = Pesodeacento(marca)) v.push_back({0, p});
}

// Two letters read as one (æ, œ, ß, ĳ): both letters, with a mark of their own
// at the second level so that "æ" and "ae" differ only there (16 to 18).
void Doble(std::vector<Elemento>& v, char16_t a, char16_t b, std::uint8_t marca) {
  v.push_back({Pesodeletra(a), kBase});
  if (marca) v.push_back({0, marca});
  v.push_back({Pesodeletra(b), kBase});
}

void Elementos(std::u16string_view texto, std::vector<Elemento>& v) {
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char16_t c = texto[i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 0x20);
    if (c >= u'a' && c <= u'z') {
      // "n" followed by a combining tilde is "ñ".
      if (c == u'n' && i + 1 < texto.size() && texto[i + 1] == 0x0303) {
        v.push_back({Pesodeletra(u'\u00F1'), kBase});
        ++i;
      } else {
        v.push_back({Pesodeletra(c), kBase});
      }
    } else if (c >= u'0' && c <= u'9') {
      v.push_back({kDigitos + (c - u'0'), kBase});
    } else if (c == 0xB9 || c == 0xB2 || c == 0xB3) {  // superscript digits
      v.push_back({kDigitos + (c == 0xB9 ? 1u : c == 0xB2 ? 2u : 3u), kBase});
    } else if (c == 0xBC || c == 0xBD || c == 0xBE) {  // ¼ ½ ¾
      v.push_back({kDigitos + (c == 0xBE ? 3u : 1u), kBase});
      v.push_back({kSignos + std::uint32_t(kOrdendesignos.find(u'\u2044')), kBase});
      v.push_back({kDigitos + (c == 0xBC ? 4u : 2u), kBase});
    } else if (c == 0xAA) {  // ª reads as "a"
      v.push_back({Pesodeletra(u'a'), kBase});
    } else if (c == 0xBA) {  // º reads as "o"
      v.push_back({Pesodeletra(u'o'), kBase});
    } else if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0) {
      v.push_back({kBlancos + (c == 0x20 || c == 0xA0 ? 0x10u : std::uint32_t(c - 0x09)), kBase});
    } else if (c == 0xB7 && i > 0 && (texto[i - 1] | 0x20) == u'l') {
      // The middle dot of "l·l" counts only between texts otherwise equal.
      v.push_back({0, 19});
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD) {
      // control characters and the soft hyphen are ignored
    } else if (std::size_t p = kOrdendesignos.find(c); p != std::u16string_view::npos) {
      v.push_back({kSignos + std::uint32_t(p), kBase});
    } else if (c >= 0xC0 && c <= 0xFF) {
      char16_t base = kLatin1base[c - 0xC0];
      if (base != u'*') {
        Letra(v, base, kLatin1marca[c - 0xC0]);
      } else {
        switch (c | 0x20) {
          case 0xE6: Doble(v, u'a', u'e', 16); break;                      // æ
          case 0xF0: Letra(v, u'd', u'Z'); break;                         // ð
          case 0xF1: v.push_back({Pesodeletra(0xF1), kBase}); break;      // ñ
          case 0xFE: v.push_back({Pesodeletra(0xFE), kBase}); break;      // þ
          default: Doble(v, u's', u's', 17); break;                       // ß
        }
      }
    } else if (c == 0x131 || c == 0x138 || c == 0x14A || c == 0x14B || c == 0x166 || c == 0x167) {
      v.push_back({Pesodeletra(c == 0x138 ? c : char16_t(c | 1)), kBase});  // ı ĸ ŋ ŧ
    } else if (c == 0x17F) {
      v.push_back({Pesodeletra(u's'), kBase});  // ſ, the long s
      v.push_back({0, 22});
    } else if (c == 0x149) {
      v.push_back({kApostrofo, kBase});
      v.push_back({Pesodeletra(u'n'), kBase});
    } else if (c >= 0x100 && c <= 0x17F) {
      char16_t base = kExtendidabase[c - 0x100];
      if (base != u'*') Letra(v, base, kExtendidamarca[c - 0x100]);
      else if (c <= 0x133) Doble(v, u'i', u'j', 0);  // ĳ
      else Doble(v, u'o', u'e', 18);                 // œ
    } else if (c >= 0x300 && c <= 0x36F) {
      // A combining accent after its letter.
      static constexpr char16_t kMarcas[] = u"GACTM-BDU-RHV";
      char16_t marca = c <= 0x30C ? kMarcas[c - 0x300] : c == 0x327 ? u'E' : c == 0x328 ? u'O' : u'-';
      std::uint8_t p = Pesodeacento(marca);
      v.push_back({0, p ? p : std::uint8_t(40 + (c - 0x300) % 200)});
    } else {
      // Other scripts: after the Latin letters, by code, capitals folded for
      // Greek and Cyrillic.
      if (c >= 0x391 && c <= 0x3A9) c = char16_t(c + 0x20);
      else if (c >= 0x410 && c <= 0x42F) c = char16_t(c + 0x20);
      else if (c >= 0x400 && c <= 0x40F) c = char16_t(c + 0x50);
      v.push_back({kOtras + c, kBase});
    }
  }
}

}  // namespace

int Compararespanol(std::u16string_view a, std::u16string_view b) {
  std::vector<Elemento> ea, eb;
  Elementos(a, ea);
  Elementos(b, eb);
  // First level: the letters, digits and signs, accents left out.
  std::size_t i = 0, j = 0;
  while (true) {
    while (i < ea.size() && ea[i].primario == 0) ++i;
    while (j < eb.size() && eb[j].primario == 0) ++j;
    if (i == ea.size() || j == eb.size()) {
      if (i != ea.size()) return 1;
      if (j != eb.size()) return -1;
      break;
    }
    if (ea[i].primario != eb[j].primario) return ea[i].primario < eb[j].primario ? -1 : 1;
    ++i, ++j;
  }
  // Second level: the accents, in order.
  for (std::size_t k = 0; k < ea.size() && k < eb.size(); ++k)
    if (ea[k].secundario != eb[k].secundario) return ea[k].secundario < eb[k].secundario ? -1 : 1;
  if (ea.size() != eb.size()) return ea.size() < eb.size() ? -1 : 1;
  return 0;
}

}  // namespace tarvelo
