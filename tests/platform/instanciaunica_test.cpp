#include "platform/instanciaunica.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "tests/support/carpetas.h"

namespace plataforma {
namespace {

class Instancia : public prueba::ConEntorno {};

TEST_F(Instancia, LaSegundaPideLevantarLaVentanaDeLaPrimera) {
  Instanciaunica primera;
  ASSERT_TRUE(primera.Tomar("Tarvelo 1.0"));
  QWidget ventana;
  ventana.setWindowTitle("Tarvelo 1.0");
  ventana.showMinimized();
  ASSERT_TRUE(ventana.isMinimized());
  primera.Establecerventana(&ventana);

  Instanciaunica segunda;
  EXPECT_FALSE(segunda.Tomar("Tarvelo 1.0"));
  QElapsedTimer t;
  t.start();
  while (ventana.isMinimized() && t.elapsed() < 3000) QApplication::processEvents();
  EXPECT_FALSE(ventana.isMinimized());
}

TEST_F(Instancia, OtroTituloNoLevantaNada) {
  Instanciaunica primera;
  ASSERT_TRUE(primera.Tomar("Tarvelo 1.0"));
  QWidget ventana;
  ventana.setWindowTitle("Tarvelo 1.0 - Escuela");  // a set is open
  ventana.showMinimized();
  primera.Establecerventana(&ventana);
  Instanciaunica segunda;
  EXPECT_FALSE(segunda.Tomar("Tarvelo 1.0"));
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
  EXPECT_TRUE(ventana.isMinimized());
}

TEST_F(Instancia, AlTerminarLaPrimeraOtraPuedeEmpezar) {
  {
    Instanciaunica primera;
    ASSERT_TRUE(primera.Tomar("t"));
  }
  Instanciaunica nueva;
  EXPECT_TRUE(nueva.Tomar("t"));
}

}  // namespace
}  // namespace plataforma
