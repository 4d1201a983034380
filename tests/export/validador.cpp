/*
 * Checks a page against the HTML 4.01 Transitional DTD by running an external SGML parser, and
 * returns its complaints as plain messages. Validarpagina writes the SGML declaration, a catalogue
 * and the page into the caller's folder, runs the program there and strips the positions from its
 * error output. Distintos reduces the messages to a set, the same form in which Avisosconocidos
 * gives the known ones, so the two can be compared. The file names are fixed, so calls that share
 * a folder overwrite each other's files.
 */
#include "tests/export/validador.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/support/procesos.h"

namespace prueba {
namespace {

// The SGML declaration of HTML 4 (ISO 10646 as the document character set,
// the C0 and C1 controls and the surrogates unused).
constexpr char kDeclaracion[] = R"decl(<!SGML "ISO 8879:1986 (WWW)"
  CHARSET
    BASESET "ISO Registration Number 177//CHARSET ISO/IEC 10646-1:1993 UCS-4 with implementation level 3//ESC 2/5 2/15 4/6"
    DESCSET 0 9 UNUSED
            9 2 9
            11 2 UNUSED
            13 1 13
            14 18 UNUSED
            32 95 32
            127 1 UNUSED
            128 32 UNUSED
            160 55136 160
            55296 2048 UNUSED
            57344 1056768 57344
  CAPACITY SGMLREF
    TOTALCAP 150000
    GRPCAP 150000
    ENTCAP 150000
  SCOPE DOCUMENT
  SYNTAX
    SHUNCHAR CONTROLS 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127
    BASESET "ISO 646IRV:1991//CHARSET International Reference Version (IRV)//ESC 2/8 4/2"
    DESCSET 0 128 0
    FUNCTION
      RE 13
      RS 10
      SPACE 32
      TAB SEPCHAR 9
    NAMING
      LCNMSTRT ""
      UCNMSTRT ""
      LCNMCHAR ".-_:"
      UCNMCHAR ".-_:"
      NAMECASE GENERAL YES
               ENTITY NO
    DELIM GENERAL SGMLREF
          SHORTREF SGMLREF
    NAMES SGMLREF
    QUANTITY SGMLREF
      ATTCNT 60
      ATTSPLEN 65536
      LITLEN 65536
      NAMELEN 65536
      PILEN 65536
      TAGLVL 100
      TAGLEN 65536
      GRPGTCNT 150
      GRPCNT 64
  FEATURES
    MINIMIZE
      DATATAG NO
      OMITTAG YES
      RANK NO
      SHORTTAG YES
    LINK
      SIMPLE NO
      IMPLICIT NO
      EXPLICIT NO
    OTHER
      CONCUR NO
      SUBDOC NO
      FORMAL YES
  APPINFO NONE
>
)decl";

void Escribir(const std::string& ruta, const std::string& texto) {
  // The temporary stream is closed at the end of the statement, so the file is flushed before the
  // parser opens it. Binary mode keeps the page's bytes as they are.
  std::ofstream(ruta, std::ios::binary) << texto;
}

}  // namespace

std::vector<std::string> Validarpagina(const std::string& pagina, const std::string& carpeta) {
  const std::string dtd = kDtdtransicional;
  // Keeps the last slash: "/a/b/x.dtd" gives "/a/b/". The entity files are looked for beside the
  // DTD.
  const std::string dtds = dtd.substr(0, dtd.rfind('/') + 1);
  Escribir(carpeta + "html4.decl", kDeclaracion);
  // The catalogue maps the public identifiers to local files, so the page's DOCTYPE and the DTD's
  // entity sets resolve without a network.
  Escribir(carpeta + "catalogo",
           "SGMLDECL \"" + carpeta + "html4.decl\"\n"
           "PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"" + dtd + "\"\n"
           "PUBLIC \"-//W3C//ENTITIES Latin1//EN//HTML\" \"" + dtds + "HTMLlat1.ent\"\n"
           "PUBLIC \"-//W3C//ENTITIES Special//EN//HTML\" \"" + dtds + "HTMLspecial.ent\"\n"
           "PUBLIC \"-//W3C//ENTITIES Symbols//EN//HTML\" \"" + dtds + "HTMLsymbol.ent\"\n");
  // In the command below, -s suppresses the parser's normal output and -E0 lifts its limit on the
  // number of errors.
  const std::string archivo = carpeta + "pagina.html";
  Escribir(archivo, pagina);
  // The file's bytes are read as the page declares them: ISO-8859-1.
  const Salidadeprograma r = Ejecutarprograma(
      {kValidador, "-s", "-E0", "-c", carpeta + "catalogo", archivo}, 60,
      {"SP_CHARSET_FIXED=YES", "SP_ENCODING=ISO-8859-1", "SGML_CATALOG_FILES="});
  std::vector<std::string> mensajes;
  // Without this message, a parser that never started or ran out of time could look like a page
  // with no complaints.
  if (!r.arrancado || r.agotado) mensajes.push_back("el validador no pudo ejecutarse");
  std::istringstream lineas(r.errores);
  for (std::string linea; std::getline(lineas, linea);) {
    if (linea.empty()) continue;
    // npos is the largest size_t, so std::min ignores the markers not found and keeps the earliest
    // one present.
    std::size_t marca = std::string::npos;
    for (const char* tipo : {":E: ", ":W: ", ":X: ", ":Q: ", ":I: "})
      marca = std::min(marca, linea.find(tipo));
    // A marker such as ":E: " is 4 characters long, so "pagina.html:3:5:E: text" becomes "text". A
    // line without a marker is kept whole.
    mensajes.push_back(marca == std::string::npos ? linea : linea.substr(marca + 4));
  }
  return mensajes;
}

std::set<std::string> Distintos(const std::vector<std::string>& mensajes) {
  return {mensajes.begin(), mensajes.end()};
}

std::set<std::string> Avisosconocidos(bool conbloques) {
  // Names are in upper case because the declaration's NAMECASE GENERAL YES folds them.
  std::set<std::string> r = {"there is no attribute \"LEFTMARGIN\"", "there is no attribute \"TOPMARGIN\"",
                             "there is no attribute \"MARGINHEIGHT\""};
  if (conbloques) r.insert("there is no attribute \"BORDERCOLOR\"");
  return r;
}

}  // namespace prueba
