/*
 * Builds pages by joining fixed pieces of HTML with the texts given. Many pieces end inside an
 * open element or attribute that the next one closes, so they fit together only in the order used
 * here. Paginahtml puts head, body and footer together; the body is grown beforehand by calls to
 * Paginahtmlcuerpo, one for each timetable. The result is still UTF-16 text, not yet the bytes of
 * the character set the head declares.
 */
#include "export/plantilla.h"

#include "store/fechahora.h"
#include "store/texto.h"
#include "store/version.h"

namespace tarvelo {
namespace {

// Ends inside the open title element. The charset named here must stay the one Codificarpagina
// writes, or characters such as "ñ" would be misread.
constexpr std::u16string_view kApertura =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"> "
    u"<html> "
    u"<head> "
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"> "
    u"<title>";

// Closes the title and stops inside the content attribute's quotes; the site text follows, and the
// first characters of kEstilos close the attribute.
constexpr std::u16string_view kGenerador = u"</title> <meta name=\"generator\" content=\"Tarvelo - ";

constexpr std::u16string_view kEstilos =
    u"\"> "
    u"<style type=\"text/css\"> "
    u"body { margin-top:0px; margin-left:0px; background-color: #FFFFFF;} "
    u".centretext { font-family: Arial, Verdana, Helvetica; font-size: 12px; font-weight: normal; "
    u"line-height: 20pt } "
    u".diatext { font-family: Arial, Verdana, Helvetica; font-size: 12px; font-weight: bold; "
    u"line-height: 20pt } "
    u".headertext{ font-family: Arial, Verdana, Helvetica; font-size: 16px; font-weight: normal; "
    u"line-height: 20pt } "
    u"div.box { width:776px; padding:10px; border:2px solid green; margin:0px; font-family: Arial, "
    u"Verdana, Helvetica; font-size: 13px; font-weight: normal; text-align:justify; "
    u"text-justify:inter-word; background-color: #FFFFFF; } "
    u"</style> "
    u"</head> "
    u"<body leftmargin=\"0\" topmargin=\"0\" marginheight=\"0\"> ";

// The title box, up to the date and time.
constexpr std::u16string_view kCaja =
    u"<p>&nbsp</p> "
    u"<table align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"800\" border=\"0\" "
    u"bgcolor=\"#ffffff\"> "
    u"<TR> "
    u"<TD colspan=\"7\"> "
    u"<div class=\"box\"> "
    u"\t<table align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"776\" border=\"0\" "
    u"bgcolor=\"#ffffff\"> "
    u"\t<tr><td class=\"centretext\" align=\"right\"> ";

// Opens the bold element that kAntesdesegunda closes, so the two go around the first title line as
// a pair.
constexpr std::u16string_view kAntesdeprimera =
    u"</td></tr> "
    u"\t<tr><td class=\"headertext\" align=\"left\"> <b> ";

constexpr std::u16string_view kAntesdesegunda =
    u"</b></td></tr> "
    u"\t<tr><td class=\"headertext\" align=\"left\"> ";

// The end of the title box and the timetable's header row.
constexpr std::u16string_view kCabeceradetabla =
    u"</td></tr> "
    u"\t</table> "
    u"</DIV> "
    u"</TD> "
    u"</TR> "
    u"</table> "
    u"<table align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"800\" border=\"1\" "
    u"bordercolor=\"green\" bgcolor=\"#ffffff\"> "
    u"\t<tr><td class=\"diatext\" width=\"30\">&nbsp;</td> "
    u"\t\t<td class=\"diatext\">Lunes</td> "
    u"\t\t<td class=\"diatext\">Martes</td> "
    u"\t\t<td class=\"diatext\">Mi&eacute;rcoles</td> "
    u"\t\t<td class=\"diatext\">Jueves</td> "
    u"\t\t<td class=\"diatext\">Viernes</td> "
    u"\t\t<td class=\"diatext\">S&aacute;bado</td> "
    u"\t</tr> ";

constexpr std::u16string_view kInicioperiodo = u"\t<tr><td class=\"centretext\" width=\"30\">&nbsp;";
constexpr std::u16string_view kPrimeracelda = u"&ordf;</td> \t\t<td class=\"centretext\"> ";
// Closes the cell before it as well as opening the next, so it goes between cells; kPrimeracelda
// closes the period number's cell instead.
constexpr std::u16string_view kOtracelda = u"</td> \t\t<td class=\"centretext\"> ";
constexpr std::u16string_view kFinperiodo = u"</td></tr> ";
constexpr std::u16string_view kFindebloque = u"</table> &nbsp; ";

// Stops inside the link's href quotes; Paginahtmlpie adds the address and closes them.
constexpr std::u16string_view kPie =
    u"<table align=\"center\" width=\"800\" border=\"0\"><tr><td style=\"border-top: 1px solid gray; "
    u"border-bottom: 1px solid gray; font-family: Arial, Verdana, Helvetica; font-size: 10px; "
    u"font-weight: normal; text-align: right;\">Generado por Programa Tarvelo - <a href=\"";
constexpr std::u16string_view kFindepie = u"</a></td></tr></table></body></html>";

}  // namespace

// Callers fill in only the periods that hold a class; the rest keep this filler, so no cell of the
// page's table is left empty.
Celdas Semanalibre() {
  Celdas semana;
  for (auto& dia : semana) dia.fill(std::u16string(kCeldavacia));
  return semana;
}

std::u16string Paginahtmlcabecera(std::u16string_view titulo) {
  std::u16string r(kApertura);
  r += titulo;
  r += kGenerador;
  r += kSitiowebdelautor;
  r += kEstilos;
  return r;
}

void Paginahtmlcuerpo(std::u16string& cuerpo, std::u16string_view primeralinea,
                      std::u16string_view segundalinea, const Tabladeceldas& tabla) {
  // Built apart and appended at the end: if an allocation throws halfway, the caller's body has
  // not been touched.
  std::u16string bloque(kCaja);
  bloque += Fechahora();
  bloque += kAntesdeprimera;
  bloque += primeralinea;
  bloque += kAntesdesegunda;
  bloque += segundalinea;
  bloque += kCabeceradetabla;
  // HTML is written row by row while the table is indexed by column first, so the period is the
  // outer loop and the indexes are swapped when a cell is read.
  for (int fila = 1; fila < kFilasdeficha; ++fila) {
    bloque += kInicioperiodo;
    // One digit only: row 3 gives "3". A tenth period would need a real number conversion.
    bloque += char16_t(u'0' + fila);
    bloque += kPrimeracelda;
    for (int columna = 1; columna < kColumnasdeficha; ++columna) {
      if (columna > 1) bloque += kOtracelda;
      bloque += tabla[std::size_t(columna)][std::size_t(fila)];
    }
    bloque += kFinperiodo;
  }
  bloque += kFindebloque;
  cuerpo += bloque;
}

std::u16string Paginahtmlpie() {
  const std::u16string direccion = Utf8aUtf16(kPaginadelprograma);
  const std::size_t esquema = direccion.find(u"://");
  std::u16string r(kPie);
  r += direccion;
  r += u"\">";
  r += esquema == std::u16string::npos ? direccion : direccion.substr(esquema + 3);
  r += kFindepie;
  return r;
}

std::u16string Paginahtml(std::u16string_view titulo, std::u16string_view cuerpo) {
  return Paginahtmlcabecera(titulo) + std::u16string(cuerpo) + Paginahtmlpie();
}

}  // namespace tarvelo
