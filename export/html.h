#pragma once
// HTML text of the exported pages: escaping what comes from records, and the
// bytes of a page in the character set its head declares (ISO-8859-1).
#include <string>
#include <string_view>

namespace tarvelo {

// A text from records (a name, a division) as page text: "&", "<", ">" and
// the double quote become "&amp;", "&lt;", "&gt;" and "&quot;", so that no
// name is ever read as markup. The page template copies what it is given;
// whoever hands it a record's text escapes it first.
std::u16string Escaparhtml(std::u16string_view texto);

// A page's bytes, one a character, in ISO-8859-1: U+0000 to U+00FF are the
// byte of the same value (so "ñ" is F1), tab, line feed and carriage return
// included; a character above U+00FF becomes a numeric reference ("Ł" is
// "&#321;", a pair of surrogates one reference to its code point); control
// characters, U+0080 to U+009F and lone surrogates, which no page may hold,
// become "&#65533;".
std::string Codificarpagina(std::u16string_view pagina);

}  // namespace tarvelo
