// The names typed for a teacher or a subject, refused when the tree could not
// show them as stored.
#include <gtest/gtest.h>

#include "entry/almacen_nombres.h"

namespace {

TEST(Nombres, Escribible) {
  const struct {
    std::u16string nombre;
    bool bueno;
  } casos[] = {
      {u"Pérez Gómez", true},
      {u"Ñandú", true},
      {u"a\tb", false},
      {u"a\nb", false},
      {u"a\rb", false},
      {u"a\u007Fb", false},
      {u"a\u0085b", false},
      {u"a\u009Fb", false},
      {u"a\u00A0b", true},
      {u"\U0001D11E", true},                 // a whole pair
      {std::u16string(1, char16_t(0xD834)), false},  // half of one
      {std::u16string(1, char16_t(0xDD1E)) + u"x", false},
  };
  for (const auto& c : casos) EXPECT_EQ(tarvelo::Nombreescribible(c.nombre), c.bueno);
}

TEST(Nombres, ApellidoSeparable) {
  EXPECT_TRUE(tarvelo::Apellidoseparable(u"Pérez"));
  EXPECT_TRUE(tarvelo::Apellidoseparable(u"Pérez,Gómez"));
  EXPECT_TRUE(tarvelo::Apellidoseparable(u"Pérez,"));
  EXPECT_FALSE(tarvelo::Apellidoseparable(u"Pérez, Gómez"));
}

}  // namespace
