// The page template: head, blocks and footer, text by text.
#include <gtest/gtest.h>

#include "export/html.h"
#include "export/plantilla.h"
#include "store/fechahora.h"
#include "store/texto.h"
#include "tests/export/esperadas.h"

namespace tarvelo {
namespace {

using prueba::Semanaesperada;

Tabladeceldas Tabla(const std::u16string& texto) {
  Tabladeceldas t;
  for (auto& columna : t) columna.fill(texto);
  return t;
}

TEST(Plantilla, CabeceraConSusMedidasYElTituloComoVino) {
  const std::u16string vacia = Paginahtmlcabecera(u"");
  // The opening text up to "<title>" and the closing text, 771 characters
  // and the host name.
  EXPECT_EQ(vacia.find(u"<title>") + 7, 158u);
  EXPECT_EQ(vacia.size(), 158u + 771u + std::u16string(u"www.quindeval.example").size());
  EXPECT_NE(vacia.find(u"<title></title> "), std::u16string::npos);
  EXPECT_EQ(Codificarpagina(vacia), prueba::Cabeceraesperada(""));

  const std::u16string titulo = u"1&ordm; \"A\" - Turno Ma\u00F1ana";
  EXPECT_EQ(Codificarpagina(Paginahtmlcabecera(titulo)),
            prueba::Cabeceraesperada("1&ordm; \"A\" - Turno Ma\xF1" "ana"));
  // No title is too long for the head.
  const std::u16string largo(5000, u'x');
  EXPECT_NE(Paginahtmlcabecera(largo).find(largo + u"</title> "), std::u16string::npos);
}

TEST(Plantilla, PieConLaDireccionYSinEsquema) {
  EXPECT_EQ(Codificarpagina(Paginahtmlpie()), prueba::Pieesperado());
}

TEST(Plantilla, BloqueConFechaTitulosYNuevePeriodos) {
  prueba::Relojfijo reloj;
  Tabladeceldas t = Tabla(u"&nbsp;");
  t[3][5] = u"Matem\u00E1tica";  // Wednesday, 5th period
  t[6][9] = u"<b>crudo</b>";     // Saturday, 9th: copied as given
  // Row 0 and column 0 are not read: the block writes its own.
  t[0][1] = u"nunca";
  t[2][0] = u"nunca";
  std::u16string cuerpo = u"antes";
  Paginahtmlcuerpo(cuerpo, u"1&ordm; \"A\"", u"Turno Tarde", t);

  Semanaesperada s = prueba::Semanalibre();
  s[2][4] = "Matem\xE1tica";
  s[5][8] = "<b>crudo</b>";
  EXPECT_EQ(Codificarpagina(cuerpo),
            "antes" + prueba::Bloqueesperado(prueba::kFechafija, "1&ordm; \"A\"", "Turno Tarde", s));
  EXPECT_EQ(cuerpo.find(u"nunca"), std::u16string::npos);
}

TEST(Plantilla, FilaDeEjemploYCeldaVacia) {
  prueba::Relojfijo reloj;
  std::u16string cuerpo;
  Paginahtmlcuerpo(cuerpo, u"", u"", Tabla(u"&nbsp;"));
  const std::u16string fila =
      u"\t<tr><td class=\"centretext\" width=\"30\">&nbsp;1&ordf;</td> \t\t<td class=\"centretext\"> "
      u"&nbsp;</td> \t\t<td class=\"centretext\"> &nbsp;</td> \t\t<td class=\"centretext\"> &nbsp;</td> "
      u"\t\t<td class=\"centretext\"> &nbsp;</td> \t\t<td class=\"centretext\"> &nbsp;</td> \t\t<td "
      u"class=\"centretext\"> &nbsp;</td></tr> ";
  EXPECT_EQ(fila.size(), 291u);
  EXPECT_NE(cuerpo.find(fila), std::u16string::npos);

  // An empty text gives a cell of one blank; empty title lines stay empty.
  std::u16string vacio;
  Paginahtmlcuerpo(vacio, u"", u"", Tabla(u""));
  EXPECT_NE(vacio.find(u"\t\t<td class=\"centretext\"> </td>"), std::u16string::npos);
  EXPECT_NE(vacio.find(u"<b> </b>"), std::u16string::npos);
}

TEST(Plantilla, DosBloquesSeSiguenCadaUnoConSuHora) {
  std::time_t momento = 1'800'000'000;
  Establecerreloj([&momento] { return momento; });
  std::u16string cuerpo;
  Paginahtmlcuerpo(cuerpo, u"uno", u"T", Tabla(u"&nbsp;"));
  const std::size_t primero = cuerpo.size();
  momento += 1;
  Paginahtmlcuerpo(cuerpo, u"dos", u"T", Tabla(u"&nbsp;"));
  Establecerreloj({});
  EXPECT_EQ(cuerpo.size(), 2 * primero);
  EXPECT_EQ(cuerpo.substr(primero - 16, 29), u"</table> &nbsp; <p>&nbsp</p> ");
  EXPECT_NE(cuerpo.find(Fechahora(1'800'000'000)), std::u16string::npos);
  EXPECT_NE(cuerpo.find(Fechahora(1'800'000'001), primero), std::u16string::npos);
}

TEST(Plantilla, PaginaSinBloquesEsCabeceraYPie) {
  EXPECT_EQ(Codificarpagina(Paginahtml(u"Grupos - Turno Noche", u"")),
            prueba::Cabeceraesperada("Grupos - Turno Noche") + prueba::Pieesperado());
  // Nothing of the page breaks a line.
  prueba::Relojfijo reloj;
  std::u16string cuerpo;
  Paginahtmlcuerpo(cuerpo, u"a", u"b", Tabla(u"c"));
  EXPECT_EQ(Paginahtml(u"t", cuerpo).find_first_of(u"\r\n"), std::u16string::npos);
}

}  // namespace
}  // namespace tarvelo
