#pragma once
// Validating a page against HTML 4.01 Transitional with the SGML validator of
// Debian's opensp and the DTDs of w3c-sgml-lib.
#include <set>
#include <string>
#include <vector>

namespace prueba {

inline constexpr char kValidador[] = "/usr/bin/onsgmls";
inline constexpr char kDtdtransicional[] =
    "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/loose.dtd";

// What the validator says of the page, one message a line without its file
// and position ("there is no attribute \"LEFTMARGIN\""); a line it gives in
// another form is kept whole. The validator's own failure to run is a message
// too. carpeta is a folder for the catalog and the SGML declaration.
// Debian's validator holds characters in 16 bits: it cannot take a reference
// above U+FFFF ("&#128512;"), which HTML 4.01 allows; pages with such
// characters are checked in a browser instead.
std::vector<std::string> Validarpagina(const std::string& pagina, const std::string& carpeta);

// What the validator said, each message once (it tells an attribute it does
// not know once for all the elements that carry it).
std::set<std::string> Distintos(const std::vector<std::string>& mensajes);

// What a page of timetable blocks may be told: the template's own four
// attributes outside HTML 4.01 (leftmargin, topmargin and marginheight of the
// body, bordercolor of the timetables), and nothing else.
std::set<std::string> Avisosconocidos(bool conbloques);

}  // namespace prueba
