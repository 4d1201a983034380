/*
 * Converts text between UTF-16, UTF-8 and Windows-1252, and reads and writes the numbers the
 * program shows. The conversions walk the input once and replace what they cannot represent
 * instead of failing: U+FFFD on the Unicode side, "?" in Windows-1252. Callers that must not lose
 * characters can ask Representableencp1252 first, which uses the same lookup as Utf16aCp1252. The
 * number parsers don't throw either: they give a fallback value for text they do not accept.
 */
#include "store/texto.h"

#include <array>
#include <limits>

namespace tarvelo {
namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined
// (they map to the C1 control of the same value, so every byte reads back).
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Bytecp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) {
    char16_t c = kAltos[b - 0x80];
    return c ? c : char16_t(b);
  }
  return char16_t(b);
}

// Inverse of Bytecp1252, or -1 when the character has no byte. U+20AC is found at index 0 and
// gives 0x80; U+0081 matches the empty entry at index 1 and gives 0x81; U+0080 gives -1, because
// its place is taken by U+20AC.
int Cp1252decaracter(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i) {
    if (kAltos[i] == c || (kAltos[i] == 0 && c == 0x80 + i)) return 0x80 + i;
  }
  return -1;
}

void Anadirutf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    // U+00E9 becomes 0xC3 0xA9: its top bits, 3, go in the lead byte and its low six, 0x29, in the
    // next.
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

void Anadirutf16(std::u16string& s, char32_t c) {
  if (c < 0x10000) {
    s += char16_t(c);
  } else {
    // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
    c -= 0x10000;
    s += char16_t(0xD800 + (c >> 10));
    s += char16_t(0xDC00 + (c & 0x3FF));
  }
}

}  // namespace

std::string Utf16aUtf8(std::u16string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    char32_t c = texto[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
        texto[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (texto[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // lone surrogate
    }
    Anadirutf8(s, c);
  }
  return s;
}

std::u16string Utf8aUtf16(std::string_view texto) {
  std::u16string s;
  s.reserve(texto.size());
  size_t i = 0;
  while (i < texto.size()) {
    unsigned char b = texto[i];
    // Length taken from the lead byte; 0 marks a byte that cannot start a sequence, such as a
    // stray continuation byte.
    int largo = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    bool valido = largo != 0 && i + largo <= texto.size();
    for (int k = 1; valido && k < largo; ++k) {
      unsigned char d = texto[i + k];
      if ((d & 0xC0) != 0x80) valido = false;
      c = (c << 6) | (d & 0x3F);
    }
    static constexpr char32_t kMinimo[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses values written with more bytes than they need (0xC0 0x80 decodes to 0, below the
    // minimum of 0x80 for two bytes), values past U+10FFFF and encoded surrogates.
    if (valido && (c < kMinimo[largo] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))) valido = false;
    if (!valido) {
      s += char16_t(0xFFFD);
      // Only one byte is skipped, so a valid character right after a broken lead survives: 0xE2
      // 0x41 gives U+FFFD and then "A".
      ++i;
      continue;
    }
    Anadirutf16(s, c);
    i += largo;
  }
  return s;
}

std::string Utf16aCp1252(std::u16string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char16_t c : texto) {
    int b = Cp1252decaracter(c);
    s += b < 0 ? '?' : char(b);
  }
  return s;
}

std::u16string Cp1252aUtf16(std::string_view texto) {
  std::u16string s;
  s.reserve(texto.size());
  for (char b : texto) s += Bytecp1252(static_cast<unsigned char>(b));
  return s;
}

bool Representableencp1252(std::u16string_view texto) {
  for (char16_t c : texto)
    if (Cp1252decaracter(c) < 0) return false;
  return true;
}

bool Sincaracteresdecontrol(std::u16string_view texto, bool tabulador) {
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i];
    if ((c < 0x20 && !(tabulador && c == u'\t')) || (c >= 0x7F && c < 0xA0)) return false;
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 1 == texto.size() || texto[i + 1] < 0xDC00 || texto[i + 1] >= 0xE000) return false;
      ++i;
    } else if (c >= 0xDC00 && c < 0xE000) {
      return false;
    }
  }
  return true;
}

std::string Convertiracadena(std::u16string_view texto) { return Utf16aUtf8(texto); }

std::u16string Convertiracadenaancha(std::string_view texto) { return Utf8aUtf16(texto); }

std::u16string Nombresinextension(std::u16string_view ruta) {
  size_t inicio = ruta.find_last_of(u"\\/");
  if (inicio == std::u16string_view::npos) {
    // Without a separator, a drive prefix is still dropped: "C:a.tvl" gives "a".
    inicio = ruta.size() >= 2 && ruta[1] == u':' ? 2 : 0;
  } else {
    ++inicio;
  }
  std::u16string_view nombre = ruta.substr(inicio);
  size_t punto = nombre.rfind(u'.');
  if (punto != std::u16string_view::npos) nombre = nombre.substr(0, punto);
  return std::u16string(nombre);
}

std::u16string Entero(std::int64_t n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::int32_t Textoaentero(std::u16string_view texto, std::int32_t predeterminado) {
  size_t i = 0;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) {
    negativo = texto[i] == u'-';
    ++i;
  }
  if (i == texto.size()) return predeterminado;
  std::int64_t valor = 0;
  for (; i < texto.size(); ++i) {
    if (texto[i] < u'0' || texto[i] > u'9') return predeterminado;
    valor = valor * 10 + (texto[i] - u'0');
    // One past the maximum is let through so that -2147483648 can be read; the same figure without
    // a minus is refused after the loop. Testing at each digit also keeps the 64-bit value from
    // overflowing on long input.
    if (valor > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return predeterminado;
  }
  if (negativo) valor = -valor;
  if (valor > std::numeric_limits<std::int32_t>::max()) return predeterminado;
  return static_cast<std::int32_t>(valor);
}

namespace {

int Digito(char16_t c, int base) {
  int v = c >= u'0' && c <= u'9'   ? c - u'0'
          : c >= u'a' && c <= u'f' ? c - u'a' + 10
          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                   : 99;
  // A letter is refused in base 10 because its value is 10 or more; 99 fails in both bases.
  return v < base ? v : -1;
}

bool Esx(char16_t c) { return c == u'x' || c == u'X'; }

}  // namespace

std::int32_t Enterodeedicion(std::u16string_view texto) {
  size_t i = 0;
  while (i < texto.size() && texto[i] == u' ') ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) negativo = texto[i++] == u'-';
  int base = 10;
  // The sign comes before the prefix: "$1F" gives 31 and "-x10" gives -16.
  if (i < texto.size() && (texto[i] == u'$' || Esx(texto[i]))) {
    base = 16;
    ++i;
  } else if (i + 1 < texto.size() && texto[i] == u'0' && Esx(texto[i + 1])) {
    base = 16;
    i += 2;
  }
  // Blanks, a sign or a prefix with no digits after them count as 0.
  if (i == texto.size()) return 0;
  std::int64_t valor = 0;
  for (; i < texto.size(); ++i) {
    const int d = Digito(texto[i], base);
    // Trailing blanks are not skipped, so "12 " gives 0.
    if (d < 0) return 0;
    valor = valor * base + d;
    if (valor > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return 0;
  }
  if (negativo) valor = -valor;
  if (valor > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(valor);
}

}  // namespace tarvelo
