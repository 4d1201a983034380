// The default-printer check and the print dialog it sets up.
#include "print/impresorapordefecto.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// A missing name and an empty one both count as no printer. The length boundary is tested from
// both sides in UTF-16 units: 511 still gives hay, 512 gives nombrelargo.
TEST(Comprobarimpresora, NombresDeLaImpresoraPorDefecto) {
  struct Caso {
    std::optional<std::u16string> nombre;
    Impresorapordefecto estado;
  } casos[] = {{std::nullopt, Impresorapordefecto::ninguna},
               {u"", Impresorapordefecto::ninguna},
               {u"PDF", Impresorapordefecto::hay},
               {std::u16string(511, u'a'), Impresorapordefecto::hay},
               {std::u16string(512, u'a'), Impresorapordefecto::nombrelargo},
               {std::u16string(4000, u'\u00F1'), Impresorapordefecto::nombrelargo}};
  for (const Caso& c : casos)
    EXPECT_EQ(Comprobarimpresora(c.nombre), c.estado) << (c.nombre ? c.nombre->size() : 0);
}

// Title, icon and button are shared by the two boxes, so only the text tells the user which case
// occurred.
TEST(Cuadrodeimpresora, LosDosTextosSonDistintos) {
  const plataforma::Cuadrodemensaje ninguna = Cuadrodeimpresora(Impresorapordefecto::ninguna);
  EXPECT_EQ(ninguna.texto, u"El sistema no tiene configurada una impresora por defecto");
  const plataforma::Cuadrodemensaje larga = Cuadrodeimpresora(Impresorapordefecto::nombrelargo);
  EXPECT_EQ(larga.texto,
            u"Error en la determinaci\u00F3n de la impresora por defecto.\nConsulte con soporte de aplicaciones.");
  for (const plataforma::Cuadrodemensaje& c : {ninguna, larga}) {
    EXPECT_EQ(c.titulo, u"Impresora");
    EXPECT_EQ(c.icono, plataforma::Icono::informacion);
    EXPECT_EQ(c.botones, plataforma::Botones::aceptar);
  }
}

// Only the selection stays offered, whatever was set before; the pages run
// from 1 to the number of teacher records, 0 included; the range chosen last
// is kept.
TEST(Prepararimpresion, SoloLaSeleccionYLasPaginasDeLosProfesores) {
  // With 0 records the last page is 0, below the first page 1; the dialog must be left that way,
  // without raising the end to 1.
  for (std::int32_t profesores : {0, 1, 7}) {
    plataforma::Dialogodeimpresion d;
    // None of these flags is the expected one, so code that merely added poSelection to them would
    // fail the equality below.
    d.Options = plataforma::poPageNums | plataforma::poPrintToFile | plataforma::poHelp;
    // 40 differs from every expected limit, so a field left unwritten shows up.
    d.FromPage = d.ToPage = d.MinPage = d.MaxPage = 40;
    d.PrintRange = plataforma::Rangodeimpresion::prSelection;
    // The second round starts from an already prepared dialog: preparing it again must give the
    // same result.
    for (int vez = 0; vez < 2; ++vez) {
      Prepararimpresion(d, profesores);
      EXPECT_EQ(d.Options, unsigned(plataforma::poSelection));
      EXPECT_EQ(d.FromPage, 1);
      EXPECT_EQ(d.MinPage, 1);
      EXPECT_EQ(d.ToPage, profesores);
      EXPECT_EQ(d.MaxPage, profesores);
      EXPECT_EQ(d.PrintRange, plataforma::Rangodeimpresion::prSelection);
    }
  }
}

}  // namespace
}  // namespace tarvelo
