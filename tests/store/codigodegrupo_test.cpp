#include "store/codigodegrupo.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

struct Caso {
  const char16_t* anio;
  const char16_t* division;
  Fallodegrupo fallo;
  int32_t codigo;
};

TEST(Codigodegrupo, Tabla) {
  const Caso casos[] = {
      {u"3", u"A", Fallodegrupo::ninguno, 52},
      {u"3", u"B", Fallodegrupo::ninguno, 53},
      {u"3", u"1", Fallodegrupo::ninguno, 53},  // same group as "B": kept on purpose
      {u"3", u"Z", Fallodegrupo::ninguno, 77},
      {u"3", u"26", Fallodegrupo::ninguno, 78},
      {u"4", u"A", Fallodegrupo::ninguno, 78},  // same as year 3 "26"
      {u"3", u"2", Fallodegrupo::ninguno, 54},
      {u"3", u"C", Fallodegrupo::ninguno, 54},
      {u"1", u"A", Fallodegrupo::ninguno, 0},
      {u"99", u"26", Fallodegrupo::ninguno, 2574},
      {u"3", u"27", Fallodegrupo::divisionmayor, 0},
      {u"3", u"0", Fallodegrupo::divisioncero, 0},
      // A division is a number only when all its characters are digits: a
      // sign or a hexadecimal prefix would join another division's group.
      {u"3", u"-1", Fallodegrupo::divisionletras, 0},
      {u"3", u"+5", Fallodegrupo::divisionletras, 0},
      {u"3", u"X5", Fallodegrupo::divisionletras, 0},
      {u"3", u"XA", Fallodegrupo::divisionletras, 0},
      {u"3", u"$5", Fallodegrupo::divisionletras, 0},
      {u"3", u" 5", Fallodegrupo::divisionletras, 0},
      {u"3", u"05", Fallodegrupo::ninguno, 57},
      {u"3", u"X", Fallodegrupo::ninguno, 75},
      // One character other than a capital A-Z is no division.
      {u"3", u"-", Fallodegrupo::divisionletras, 0},
      {u"3", u"@", Fallodegrupo::divisionletras, 0},
      {u"3", u"[", Fallodegrupo::divisionletras, 0},
      {u"3", u" ", Fallodegrupo::divisionletras, 0},
      {u"3", u"AB", Fallodegrupo::divisionletras, 0},
      {u"3", u"1A", Fallodegrupo::divisionletras, 0},
      {u"3", u"00", Fallodegrupo::divisionletras, 0},
      {u"3", u"a", Fallodegrupo::divisionletras, 0},
      {u"3", u"Ñ", Fallodegrupo::divisionletras, 0},
      {u"3", u"", Fallodegrupo::divisionletras, 0},
      {u"0", u"A", Fallodegrupo::anio, 0},
      {u"", u"27", Fallodegrupo::anio, 0},  // year first: the division is not judged
      {u"x", u"A", Fallodegrupo::anio, 0},
      {u"-3", u"A", Fallodegrupo::anio, 0},
      {u"100", u"A", Fallodegrupo::anio, 0},
      // The year is read as the entry edits' numbers are.
      {u"05", u"A", Fallodegrupo::ninguno, 104},
      {u" 5", u"A", Fallodegrupo::ninguno, 104},
      {u"X5", u"A", Fallodegrupo::ninguno, 104},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.anio, c.anio + std::char_traits<char16_t>::length(c.anio)) + "/" +
                 std::string(c.division, c.division + std::char_traits<char16_t>::length(c.division)));
    Codigocalculado r = Calcularcodigodegrupo(c.anio, c.division);
    EXPECT_EQ(r.fallo, c.fallo);
    if (c.fallo == Fallodegrupo::ninguno) {
      EXPECT_EQ(r.codigo, c.codigo);
    }
  }
}

// What the subject page says for each refusal.
TEST(Codigodegrupo, RechazoPorFallo) {
  struct Caso {
    Fallodegrupo fallo;
    std::u16string_view texto, titulo;
    bool aviso, foco;
  } casos[] = {
      {Fallodegrupo::anio, u"No ha ingresado un año válido", u"año", false, false},
      {Fallodegrupo::divisioncero, u"La división debe ser un número mayor que cero.", u"División",
       false, true},
      {Fallodegrupo::divisionletras,
       u"El nombre de la división sólo acepta una única letra (o un número mayor que cero).",
       u"División", true, true},
      {Fallodegrupo::divisionmayor,
       u"La división de este grupo debe ser una letra o un número comprendido entre \"1\" y \"26\".",
       u"División", true, true},
  };
  for (const Caso& c : casos) {
    const Rechazodegrupo& r = Rechazode(c.fallo);
    EXPECT_EQ(r.texto, c.texto);
    EXPECT_EQ(r.titulo, c.titulo);
    EXPECT_EQ(r.aviso, c.aviso);
    EXPECT_EQ(r.focoendivision, c.foco);
  }
}

}  // namespace
}  // namespace tarvelo
