// The document around the sheets: begun at the first sheet, a page break
// before every later one and none after the last, no document without a
// sheet, and a failure anywhere aborts it before it passes on.
#include "print/documento.h"

#include <gtest/gtest.h>

#include "store/errores.h"
#include "tests/support/impresoraanotada.h"

namespace tarvelo {
namespace {

using prueba::Trazo;

std::vector<Ficha> Fichas(int n) {
  std::vector<Ficha> fichas;
  for (int i = 0; i < n; ++i) fichas.push_back({u"Ficha " + std::u16string(1, char16_t(u'1' + i)), u" ", {}});
  return fichas;
}

TEST(Imprimirfichas, UnaPaginaPorFichaSinPaginaFinal) {
  for (int n : {1, 2, 3}) {
    prueba::Impresoraanotada impresora;
    Imprimirfichas(impresora, u"Profesores - Turno Tarde", Fichas(n));
    std::vector<Trazo::Tipo> esperado = {Trazo::titulo, Trazo::comienzo};
    for (int i = 1; i < n; ++i) esperado.push_back(Trazo::pagina);
    esperado.push_back(Trazo::fin);
    EXPECT_EQ(impresora.Documento(), esperado) << n;
    EXPECT_EQ(impresora.trazos[0].cadena, u"Profesores - Turno Tarde");
    EXPECT_EQ(impresora.Cuantos(Trazo::rectangulo), 70 * n);
    EXPECT_EQ(impresora.Primerostitulos().size(), std::size_t(n));
    EXPECT_EQ(impresora.Primerostitulos().back(), Fichas(n).back().titulo);
    EXPECT_FALSE(impresora.Printing());
  }
}

TEST(Imprimirfichas, SinFichasNoHayDocumento) {
  prueba::Impresoraanotada impresora;
  Imprimirfichas(impresora, u"Grupos - Turno Noche", {});
  EXPECT_TRUE(impresora.trazos.empty());
}

// Whatever call fails, the document is aborted (never left open), the error
// passes on unchanged, and the next document prints whole.
TEST(Imprimirfichas, UnFalloAbortaElDocumentoYLaImpresoraQuedaLibre) {
  struct Caso {
    Trazo::Tipo tipo;
    int vez;
    bool comenzado;
  } casos[] = {{Trazo::titulo, 1, false},  {Trazo::comienzo, 1, false}, {Trazo::pagina, 1, true},
               {Trazo::pagina, 2, true},   {Trazo::fin, 1, true},       {Trazo::texto, 75, true},
               {Trazo::rectangulo, 1, true}, {Trazo::fuente, 4, true}};
  for (const Caso& caso : casos) {
    prueba::Impresoraanotada impresora;
    impresora.Fallaren(caso.tipo, caso.vez);
    try {
      Imprimirfichas(impresora, u"Profesores - Turno Ma\u00F1ana", Fichas(3));
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Texto(), prueba::Impresoraanotada::kFallo);
    }
    EXPECT_FALSE(impresora.Printing());
    EXPECT_EQ(impresora.Cuantos(Trazo::aborto), caso.comenzado ? 1 : 0) << caso.tipo << " " << caso.vez;
    EXPECT_EQ(impresora.Cuantos(Trazo::fin), 0);

    impresora.Fallaren(Trazo::titulo, 0);
    impresora.trazos.clear();
    Imprimirfichas(impresora, u"Ficha en blanco", Fichas(1));
    EXPECT_EQ(impresora.Documento(), (std::vector<Trazo::Tipo>{Trazo::titulo, Trazo::comienzo, Trazo::fin}));
  }
}

// A document some earlier code left open is aborted by the next command's
// failing begin; the command after that prints.
TEST(Imprimirfichas, UnDocumentoAbiertoDeAntesSeAborta) {
  prueba::Impresoraanotada impresora;
  impresora.BeginDoc();
  EXPECT_THROW(Imprimirfichas(impresora, u"Grupos - Turno Tarde", Fichas(1)), Error);
  EXPECT_FALSE(impresora.Printing());
  Imprimirfichas(impresora, u"Grupos - Turno Tarde", Fichas(2));
  EXPECT_EQ(impresora.Cuantos(Trazo::fin), 1);
}

}  // namespace
}  // namespace tarvelo
