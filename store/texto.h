#pragma once
// Text conversions. Record fields and every text the user sees are UTF-16;
// paths on disk are UTF-8; the set archive header, the new-set index and the
// log are one byte per character in Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelo {

std::string Utf16aUtf8(std::u16string_view texto);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8aUtf16(std::string_view texto);

// Characters without a Windows-1252 byte become "?".
std::string Utf16aCp1252(std::u16string_view texto);
std::u16string Cp1252aUtf16(std::string_view texto);
// True when every character has a Windows-1252 byte.
bool Representableencp1252(std::u16string_view texto);
// False when the text holds a control character (C0, DEL or C1; a tab is
// allowed only with `tabulador`) or half of a surrogate pair.
bool Sincaracteresdecontrol(std::u16string_view texto, bool tabulador);

// A wide path turned into the narrow form the file functions take (UTF-8 here,
// so no character is lost).
std::string Convertiracadena(std::u16string_view texto);
// The other way: narrow text as the file functions and the system give it
// (paths, system messages; UTF-8 here) made wide.
std::u16string Convertiracadenaancha(std::string_view texto);

// The file name of a path without folder and without its last extension:
// "C:\Conjuntos\Turno 2018.final.tvl" gives "Turno 2018.final".
std::u16string Nombresinextension(std::u16string_view ruta);

// Decimal text of a number, as the program writes numbers in labels.
std::u16string Entero(std::int64_t n);

// A whole decimal number (optional sign, digits only, no blanks), else the
// default.
std::int32_t Textoaentero(std::u16string_view texto, std::int32_t predeterminado);

// The number an entry edit's text holds (year, weekly hours, daily maximum):
// blanks first are skipped, one sign may follow, then either decimal digits
// or hexadecimal digits (either case) after "$", "X" or "0X" (either case).
// Any other text, an empty one, and a value outside 32 bits give 0.
std::int32_t Enterodeedicion(std::u16string_view texto);

}  // namespace tarvelo
