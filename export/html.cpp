/*
 * Prepares page text in two separate steps. Escaparhtml keeps one record's text from being read as
 * markup; Codificarpagina turns a page into bytes. The second leaves markup as it is, so it cannot
 * stand in for the first.
 */
#include "export/html.h"

#include <cstdint>

namespace tarvelo {
namespace {

constexpr std::string_view kReemplazo = "&#65533;";

void Referencia(std::string& bytes, char32_t c) {
  bytes += "&#";
  bytes += std::to_string(std::uint32_t(c));
  bytes += ';';
}

bool Alto(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool Bajo(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Tab, line feed and carriage return are text; every other control is not.
bool Control(char16_t c) {
  return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c < 0xA0);
}

}  // namespace

// To be applied once to a text: a second call would turn "&amp;" into "&amp;amp;".
std::u16string Escaparhtml(std::u16string_view texto) {
  std::u16string r;
  r.reserve(texto.size());
  for (char16_t c : texto) {
    switch (c) {
      case u'&': r += u"&amp;"; break;
      case u'<': r += u"&lt;"; break;
      case u'>': r += u"&gt;"; break;
      case u'"': r += u"&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

std::string Codificarpagina(std::u16string_view pagina) {
  std::string bytes;
  bytes.reserve(pagina.size());
  for (std::size_t i = 0; i < pagina.size(); ++i) {
    const char16_t c = pagina[i];
    // Tested before the byte range, or U+0080 to U+009F would go out as raw bytes.
    if (Control(c)) {
      bytes += kReemplazo;
    } else if (c <= 0xFF) {
      bytes += char(static_cast<unsigned char>(c));
    } else if (Alto(c) && i + 1 < pagina.size() && Bajo(pagina[i + 1])) {
      // In hexadecimal, D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, written "&#128512;".
      Referencia(bytes, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(pagina[i + 1]) - 0xDC00));
      ++i;
    } else if (Alto(c) || Bajo(c)) {
      bytes += kReemplazo;
    } else {
      Referencia(bytes, c);
    }
  }
  return bytes;
}

}  // namespace tarvelo
