/*
 * Converts the tree between its node list and the bytes of the index file, and reads and replaces
 * that file. Loading goes from bytes to encoding, then to decoded lines, then to nodes with
 * checked levels; a fault at any step throws, so no partial list is returned. Saving builds all
 * the bytes in memory before the file is replaced. The encoding found by a load travels in
 * Indiceleido, so that a caller can pass it back when saving.
 */
#include "store/indice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "durable/reemplazo.h"
#include "store/errores.h"
#include "store/motivos.h"
#include "durable/es.h"
#include "store/protegidos.h"
#include "durable/sistema.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

constexpr std::string_view kMarcautf8 = "\xEF\xBB\xBF";
constexpr std::string_view kMarcautf16le = "\xFF\xFE";
constexpr std::string_view kMarcautf16be = "\xFE\xFF";

[[noreturn]] void Danado(std::u16string_view motivo) {
  throw Error{u"El archivo de índice está dañado: " + std::u16string(motivo)};
}

[[noreturn]] void Danadoenlinea(std::size_t linea, std::u16string_view motivo) {
  Danado(u"la línea " + Entero(static_cast<std::int64_t>(linea)) + u" " + std::u16string(motivo));
}

// Splits at CR LF, LF or CR; a last line without its end still counts, a
// final line end adds no empty line.
template <class Cadena>
std::vector<Cadena> Partirlineas(const Cadena& texto) {
  using Caracter = typename Cadena::value_type;
  // Works on bytes and on UTF-16 units alike. For "a\r\nb" it gives "a" and "b"; for "a\n\nb" it
  // gives an empty line between them.
  std::vector<Cadena> lineas;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != Caracter('\r') && texto[i] != Caracter('\n')) continue;
    lineas.push_back(texto.substr(inicio, i - inicio));
    if (lineas.size() > kLineasmaximasdeindice) Danado(u"tiene demasiadas líneas.");
    // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
    if (texto[i] == Caracter('\r') && i + 1 < texto.size() && texto[i + 1] == Caracter('\n')) ++i;
    inicio = i + 1;
  }
  if (inicio < texto.size()) lineas.push_back(texto.substr(inicio));
  if (lineas.size() > kLineasmaximasdeindice) Danado(u"tiene demasiadas líneas.");
  return lineas;
}

// Text is accepted only if converting it to UTF-16 and back gives the same bytes, so whatever the
// conversion has to replace or drop counts as invalid.
bool Utf8valido(std::string_view bytes) { return Utf16aUtf8(Utf8aUtf16(bytes)) == bytes; }

// Node texts are names: no control characters, no halves of a surrogate pair
// (the tabs are the tree's indentation).
bool Textovalido(std::u16string_view texto) { return Sincaracteresdecontrol(texto, true); }

std::vector<std::u16string> Lineasdetexto(std::string_view bytes, Codificacion codificacion) {
  std::vector<std::u16string> lineas;
  if (codificacion == Codificacion::utf16le || codificacion == Codificacion::utf16be) {
    // An odd byte count leaves half a unit at the end; the loop below would skip it silently.
    if (bytes.size() % 2 != 0) Danado(u"su texto no termina en un carácter completo.");
    std::u16string texto;
    texto.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      auto a = static_cast<unsigned char>(bytes[i]);
      auto b = static_cast<unsigned char>(bytes[i + 1]);
      // The shift binds tighter than the |. The bytes F1 00 give 0x00F1 in little endian, and 00
      // F1 give the same unit in big endian.
      texto += codificacion == Codificacion::utf16le ? char16_t(a | b << 8) : char16_t(a << 8 | b);
    }
    return Partirlineas(texto);
  }
  // Splitting before decoding is sound because bytes 0x0D and 0x0A never occur inside a multi-byte
  // UTF-8 character, and it lets a decoding error name its line.
  std::vector<std::string> crudas = Partirlineas(std::string(bytes));
  lineas.reserve(crudas.size());
  for (std::size_t i = 0; i < crudas.size(); ++i) {
    if (codificacion == Codificacion::utf8) {
      if (!Utf8valido(crudas[i])) Danadoenlinea(i + 1, u"tiene caracteres no válidos.");
      lineas.push_back(Utf8aUtf16(crudas[i]));
    } else {
      lineas.push_back(Cp1252aUtf16(crudas[i]));
    }
  }
  return lineas;
}

std::string Unidadesutf16(std::u16string_view texto, bool littleendian) {
  std::string r;
  r.reserve(texto.size() * 2);
  for (char16_t c : texto) {
    char alto = char(c >> 8), bajo = char(c & 0xFF);
    r += littleendian ? bajo : alto;
    r += littleendian ? alto : bajo;
  }
  return r;
}

}  // namespace

// Builds the cleaned text unit by unit, then cuts it. Dropping leading blanks comes after the
// replacement of control characters, so a TAB or line end at the start disappears as well.
std::u16string Textodenodo(std::u16string_view texto) {
  std::u16string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char16_t c = texto[i];
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      c = u' ';
    } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
               texto[i + 1] < 0xE000) {
      // A complete pair: the high half is added here and the low half by the common append below,
      // with i moved past it.
      r += c;
      c = texto[++i];
    } else if (c >= 0xD800 && c < 0xE000) {
      c = u'\uFFFD';
    }
    // Tests the result, not the position in the input: blanks are dropped until the first other
    // character is stored, and later ones stay.
    if (r.empty() && c == u' ') continue;
    r += c;
  }
  // Room for the deepest level's TABs; a pair is never cut in two.
  const std::size_t largo = kLargomaximodelinea - 2;
  if (r.size() > largo) {
    std::size_t corte = largo;
    // The limit is 1022 units. If unit 1021, the last one kept, is a high half, the cut moves to
    // 1021 so that its pair goes out whole.
    if (r[corte - 1] >= 0xD800 && r[corte - 1] < 0xDC00) --corte;
    r.resize(corte);
  }
  return r;
}

std::vector<Lineadeindice> Nodosdeturnos() {
  return {{0, u"1 - Turno mañana"}, {0, u"2 - Turno tarde"}, {0, u"3 - Turno noche"}};
}

std::string Textodeindice(const std::vector<Lineadeindice>& lineas, Codificacion codificacion) {
  // Returns before any mark is added; otherwise an empty tree saved as UTF-8 would be a file of 3
  // bytes instead of 0.
  if (lineas.empty()) return {};
  std::u16string texto;
  for (const Lineadeindice& l : lineas) {
    texto.append(static_cast<std::size_t>(l.nivel > 0 ? l.nivel : 0), u'\t');
    texto += l.texto;
    texto += u"\r\n";
  }
  switch (codificacion) {
    case Codificacion::ansi: return Utf16aCp1252(texto);
    case Codificacion::utf8: return std::string(kMarcautf8) + Utf16aUtf8(texto);
    case Codificacion::utf16le: return std::string(kMarcautf16le) + Unidadesutf16(texto, true);
    case Codificacion::utf16be: return std::string(kMarcautf16be) + Unidadesutf16(texto, false);
  }
  return {};
}

Indiceleido Leerindice(std::string_view bytes) {
  // Repeated here although the file reader checks the size first: this function also takes bytes
  // from other callers, and it catches a file that grew after that check.
  if (static_cast<std::int64_t>(bytes.size()) > kTamanomaximodeindice)
    throw Error{u"El archivo de índice es demasiado grande."};
  Indiceleido r;
  // No mark is the beginning of another, so the order of the tests does not matter. The mark is
  // removed before decoding, or it would become part of the first node's text. Without a mark the
  // default, ansi, stands.
  if (bytes.starts_with(kMarcautf8)) {
    r.codificacion = Codificacion::utf8;
    bytes.remove_prefix(kMarcautf8.size());
  } else if (bytes.starts_with(kMarcautf16le)) {
    r.codificacion = Codificacion::utf16le;
    bytes.remove_prefix(kMarcautf16le.size());
  } else if (bytes.starts_with(kMarcautf16be)) {
    r.codificacion = Codificacion::utf16be;
    bytes.remove_prefix(kMarcautf16be.size());
  }
  std::vector<std::u16string> lineas = Lineasdetexto(bytes, r.codificacion);
  r.lineas.reserve(lineas.size());
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const std::u16string& linea = lineas[i];
    if (linea.size() > kLargomaximodelinea) Danadoenlinea(i + 1, u"es demasiado larga.");
    if (!Textovalido(linea)) Danadoenlinea(i + 1, u"tiene caracteres no válidos.");
    // Each leading TAB or blank counts as one level, so two blanks mean level 2, just as two TABs
    // do.
    std::size_t nivel = 0;
    while (nivel < linea.size() && (linea[nivel] == u'\t' || linea[nivel] == u' ')) ++nivel;
    Lineadeindice l{static_cast<std::int32_t>(nivel), linea.substr(nivel)};
    if (r.lineas.empty()) {
      // Later lines are measured against this 0, not against the indentation found: after a first
      // line with one TAB, a line with two TABs is a jump from 0 to 2 and is refused.
      l.nivel = 0;  // the first line is a top node whatever its indentation
    } else if (l.nivel > r.lineas.back().nivel + 1) {
      Danadoenlinea(i + 1, u"tiene un nivel no válido.");
    }
    r.lineas.push_back(std::move(l));
  }
  return r;
}

std::int32_t Imagendenivel(std::int32_t nivel) { return nivel == 0 ? 11 : nivel == 1 ? 3 : 1; }

std::int64_t Tamanodearchivo(const std::string& ruta, int& error) {
  // Preset for the early return below; the later paths overwrite it, with 0 on success.
  error = ENOENT;
  if (ruta.empty() || ruta[0] != '/') return -1;  // never a file of the working folder
  // Not blocking: a named pipe has no size (its seek fails) and must not
  // hold the start until something writes into it.
  int fd = sistema::Abrir(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno ? errno : EIO;
    return -1;
  }
  const off_t fin = sistema::Posicionar(fd, 0, SEEK_END);
  // The code is taken before the descriptor is closed, since closing may change errno.
  error = fin < 0 ? (errno ? errno : EIO) : 0;
  sistema::Cerrar(fd);
  return fin < 0 ? -1 : static_cast<std::int64_t>(fin);
}

Error Fallodeindice(const std::string& ruta, int codigo) {
  return Error{u"No se puede abrir el archivo " + Utf8aUtf16(ruta) + u".\n" + Motivodearchivo(ruta, codigo)};
}

int Reemplazarindice(const std::string& ruta, const std::vector<Lineadeindice>& lineas,
                     Codificacion codificacion) {
  const std::string bytes = Textodeindice(lineas, codificacion);
  return Reemplazararchivo(ruta, bytes.data(), bytes.size());
}

void Escribirarchivodeindice(const std::string& ruta, const std::vector<Lineadeindice>& lineas,
                             Codificacion codificacion) {
  // A nonzero code is the failure; the text is built from that returned value rather than from
  // errno.
  if (int e = Reemplazarindice(ruta, lineas, codificacion))
    throw Error{u"No se puede crear el archivo " + Utf8aUtf16(ruta) + u".\n" +
                    Textodeultimoerror(e)};
}

Indiceleido Leerarchivodeindice(const std::string& ruta) {
  auto fallo = [&](int e) { return Fallodeindice(ruta, e); };
  if (ruta.empty() || ruta[0] != '/') throw fallo(ENOENT);  // never a file of the working folder
  const es::Apertura apertura = es::Abrirarchivoregular(ruta, O_RDONLY | O_CLOEXEC);
  es::Descriptor archivo(apertura.fd);
  if (!archivo.Abierto()) throw fallo(apertura.error);
  struct stat st;
  if (sistema::Estado(archivo.fd, &st) != 0) throw fallo(errno);
  // Refuses an oversized file before any of it is read into memory.
  if (st.st_size > kTamanomaximodeindice)
    throw Error{u"El archivo de índice es demasiado grande."};
  // One byte past the limit is enough to tell a file that grew meanwhile.
  std::string bytes;
  if (int e = es::Copiar(
          archivo.fd,
          [&bytes](const char* datos, std::size_t n) {
            // The pieces collect here until the copy ends, at 4194305 bytes at most; at that size
            // Leerindice refuses them.
            bytes.append(datos, n);
            return 0;
          },
          std::uint64_t(kTamanomaximodeindice) + 1))
    throw fallo(e);
  return Leerindice(bytes);
}

}  // namespace tarvelo
