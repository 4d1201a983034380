#pragma once
// The index file "indice.dat": the main window's tree as text, one node per
// line in tree order (depth first), each line its level in TABs, the node's
// text and CR LF. Three byte forms: UTF-8 with its mark (how the tree is
// saved), the 8-bit code page without a mark (the three shift lines of a new
// data set) and UTF-16 with its mark (read, and written back when it was the
// form last read). An empty tree is a file of 0 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/errores.h"

namespace tarvelo {

enum class Codificacion { ansi, utf8, utf16le, utf16be };

// One node: its level in the tree (0 shift, 1 teacher, 2 subject) and its text.
struct Lineadeindice {
  std::int32_t nivel = 0;
  std::u16string texto;
  bool operator==(const Lineadeindice&) const = default;
};

// What a load gives: the nodes in file order and the encoding found.
struct Indiceleido {
  std::vector<Lineadeindice> lineas;
  Codificacion codificacion = Codificacion::ansi;
};

// The index file comes from set files made elsewhere: these bounds keep a
// hostile one from exhausting memory or time. A real school's index is a few
// hundred kilobytes at most.
constexpr std::int64_t kTamanomaximodeindice = 4 << 20;
constexpr std::size_t kLineasmaximasdeindice = 100000;
constexpr std::size_t kLargomaximodelinea = 1024;  // characters, indentation included

// The 52 bytes a new data set writes.
constexpr std::string_view kIndiceinicial =
    "1 - Turno ma\xF1" "ana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n";

// The three shift nodes the main window's tree starts with.
std::vector<Lineadeindice> Nodosdeturnos();

// The bytes of a tree in one of the forms; no nodes give no bytes at all.
std::string Textodeindice(const std::vector<Lineadeindice>& lineas, Codificacion codificacion);

// Reads the bytes of an index file: the encoding from its mark (the code page
// without one), a line at each CR LF, LF or CR, the level from the TABs or
// blanks before the text. The first line is a top node whatever its level; a
// later line may go at most one level deeper than the one before it. Throws
// Error with a clear text, naming the line, for a level jump, characters
// that are not valid text, a line too long or too many lines: a malformed
// file never gives a partial tree.
Indiceleido Leerindice(std::string_view bytes);

// A node's text as an index line can hold it, so that it reads back the same:
// control characters (C0, DEL and C1) become blanks, a half of a surrogate
// pair becomes U+FFFD, blanks and TABs at the start are dropped (the reader
// takes them for indentation) and the text is cut to fit a line. Texts built
// by the program pass unchanged; names from a set file made elsewhere may not.
std::u16string Textodenodo(std::u16string_view texto);

// Image of a node by its level: 11 a shift, 3 a teacher, 1 anything deeper.
std::int32_t Imagendenivel(std::int32_t nivel);

// The size of a file in bytes; -1 when it cannot be opened or measured,
// with `error` its errno (ENOENT only when nothing is there).
std::int64_t Tamanodearchivo(const std::string& ruta, int& error);

// What an index file that cannot be opened or read throws: "No se puede
// abrir el archivo " + the path + ".\n" + Motivodearchivo's reason.
Error Fallodeindice(const std::string& ruta, int codigo);

// Writes the tree's lines as a new owner-only file that replaces the old one
// whole: 0, or the errno of the failure, and the old file then stays.
int Reemplazarindice(const std::string& ruta, const std::vector<Lineadeindice>& lineas,
                     Codificacion codificacion);
// The same, throwing Error, which names the file, when it cannot be written.
void Escribirarchivodeindice(const std::string& ruta, const std::vector<Lineadeindice>& lineas,
                             Codificacion codificacion);

// Reads and checks a whole index file. Throws Error when it cannot be
// read, is not a regular file, is too large or is malformed.
Indiceleido Leerarchivodeindice(const std::string& ruta);

}  // namespace tarvelo
