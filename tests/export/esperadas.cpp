/*
 * Builds the expected bytes of an exported page from literals, without calling the template, so
 * that a change in the template shows as a difference. A whole page is the head, any blocks and
 * the footer joined in that order: the head opens the body and the footer closes it. Relojfijo
 * stands apart and pins the clock and time zone for the whole process while it lives.
 */
#include "tests/export/esperadas.h"

#include <cstdlib>

#include "store/fechahora.h"

namespace prueba {

Semanaesperada Semanalibre() {
  Semanaesperada s;
  for (auto& dia : s) dia.fill("&nbsp;");
  return s;
}

// Accented letters are single ISO-8859-1 bytes. The escapes \xE1 and \xED end where they should
// because t and m are not hexadecimal digits.
Semanaesperada Semanadeana(const std::string& separador) {
  Semanaesperada w = Semanalibre();
  w[0][0] = w[0][3] = "Matem\xE1tica" + separador + "1&ordm; \"A\"";
  w[0][1] = w[3][3] = "Qu\xEDmica" + separador + "10&ordm; \"1\"";
  w[0][2] = w[2][4] = "Lengua" + separador + "2&ordm; \"B\"";
  return w;
}

// The title goes in as given, so the caller passes it already in the file's encoding and with its
// entities.
std::string Cabeceraesperada(const std::string& titulo) {
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"> <html> <head> "
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"> <title>" +
         titulo +
         "</title> <meta name=\"generator\" content=\"Tarvelo - www.quindeval.example\"> "
         "<style type=\"text/css\"> "
         "body { margin-top:0px; margin-left:0px; background-color: #FFFFFF;} "
         ".centretext { font-family: Arial, Verdana, Helvetica; font-size: 12px; font-weight: normal; line-height: 20pt } "
         ".diatext { font-family: Arial, Verdana, Helvetica; font-size: 12px; font-weight: bold; line-height: 20pt } "
         ".headertext{ font-family: Arial, Verdana, Helvetica; font-size: 16px; font-weight: normal; line-height: 20pt } "
         "div.box { width:776px; padding:10px; border:2px solid green; margin:0px; font-family: Arial, Verdana, "
         "Helvetica; font-size: 13px; font-weight: normal; text-align:justify; text-justify:inter-word; "
         "background-color: #FFFFFF; } "
         "</style> </head> <body leftmargin=\"0\" topmargin=\"0\" marginheight=\"0\"> ";
}

std::string Bloqueesperado(const std::string& fechahora, const std::string& primeralinea,
                           const std::string& segundalinea, const Semanaesperada& celdas) {
  std::string b =
      "<p>&nbsp</p> "
      "<table align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"800\" border=\"0\" bgcolor=\"#ffffff\"> "
      "<TR> <TD colspan=\"7\"> <div class=\"box\"> "
      "\t<table align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"776\" border=\"0\" bgcolor=\"#ffffff\"> "
      "\t<tr><td class=\"centretext\" align=\"right\"> " +
      fechahora +
      "</td></tr> \t<tr><td class=\"headertext\" align=\"left\"> <b> " + primeralinea +
      "</b></td></tr> \t<tr><td class=\"headertext\" align=\"left\"> " + segundalinea +
      "</td></tr> \t</table> </DIV> </TD> </TR> </table> "
      "<table align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"800\" border=\"1\" "
      "bordercolor=\"green\" bgcolor=\"#ffffff\"> "
      "\t<tr><td class=\"diatext\" width=\"30\">&nbsp;</td> "
      "\t\t<td class=\"diatext\">Lunes</td> "
      "\t\t<td class=\"diatext\">Martes</td> "
      "\t\t<td class=\"diatext\">Mi&eacute;rcoles</td> "
      "\t\t<td class=\"diatext\">Jueves</td> "
      "\t\t<td class=\"diatext\">Viernes</td> "
      "\t\t<td class=\"diatext\">S&aacute;bado</td> "
      "\t</tr> ";
  // The table runs by period and then by day, while `celdas` is indexed by day first. Row p = 0 is
  // labelled 1.
  for (int p = 0; p < 9; ++p) {
    b += "\t<tr><td class=\"centretext\" width=\"30\">&nbsp;" + std::to_string(p + 1) + "&ordf;</td> ";
    for (int d = 0; d < 6; ++d) {
      b += "\t\t<td class=\"centretext\"> " + celdas[std::size_t(d)][std::size_t(p)];
      // Saturday, d = 5, closes the row as well as the cell.
      b += d < 5 ? "</td> " : "</td></tr> ";
    }
  }
  return b + "</table> &nbsp; ";
}

// Unlike the head and a block, the footer ends with no blank after it; a comparison byte by byte
// depends on that.
std::string Pieesperado() {
  return "<table align=\"center\" width=\"800\" border=\"0\"><tr><td style=\"border-top: 1px solid gray; "
         "border-bottom: 1px solid gray; font-family: Arial, Verdana, Helvetica; font-size: 10px; "
         "font-weight: normal; text-align: right;\">Generado por Programa Tarvelo - "
         "<a href=\"https://www.quindeval.example/tarvelo/\">www.quindeval.example/tarvelo/</a>"
         "</td></tr></table></body></html>";
}

Relojfijo::Relojfijo() {
  // The old zone is copied before setenv, which may invalidate the pointer from getenv. The flag
  // tells an unset TZ from an empty one.
  if (const char* z = std::getenv("TZ")) {
    zona = z;
    habiazona = true;
  }
  setenv("TZ", "UTC0", 1);
  tzset();
  std::tm t{};
  // tm counts years from 1900 and months from 0, so 11 is December.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 16;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  const std::time_t momento = timegm(&t);
  // Captured by value, since the function is called after the constructor has returned.
  tarvelo::Establecerreloj([momento] { return momento; });
}

Relojfijo::~Relojfijo() {
  tarvelo::Establecerreloj({});
  if (habiazona)
    setenv("TZ", zona.c_str(), 1);
  else
    unsetenv("TZ");
  // The C library must read TZ again, or local times would stay in UTC.
  tzset();
}

}  // namespace prueba
