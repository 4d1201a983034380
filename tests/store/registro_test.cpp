/*
 * Checks the timestamp text and the log file's exact bytes under a fixed clock and time zone, so
 * the expected dates are constants. The fixture sets both before each test and clears the clock
 * afterwards; the log tests then look at what reached the data folder.
 */
#include "store/registro.h"

#include <gtest/gtest.h>

#include "store/directorios.h"
#include "store/fechahora.h"
#include "tests/support/carpetas.h"

#include <boost/filesystem.hpp>

namespace tarvelo {
namespace {

class Registro : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    Establecerreloj([] { return std::time_t(1797429909); });  // 16/12/2026 14:05:09 UTC
  }
  void TearDown() override { Establecerreloj({}); }
};

TEST_F(Registro, FechahoraDiaMesAnioY24Horas) {
  EXPECT_EQ(Fechahora(), u"16/12/2026 14:05:09");
  EXPECT_EQ(Fechahora(std::time_t(0)), u"01/01/1970 00:00:00");
}

TEST_F(Registro, CadaLlamadaAnadeUnaLineaCp1252ConCrLf) {
  // The folder has to be there before the first write, since logging does not create it.
  std::string datos = Verificardirectoriodedatos(Directoriodelfabricante());
  Escribirlog(u"Excepción. Sale.");
  // The inner \n comes out as CR LF without a second date, and the euro sign as the single byte
  // 0x80.
  Escribirlog(u"línea uno\nlínea dos €");
  std::string esperado =
      "16/12/2026 14:05:09 - Excepci\xF3n. Sale.\r\n"
      "16/12/2026 14:05:09 - l\xEDnea uno\r\nl\xEDnea dos \x80\r\n";
  auto b = prueba::Leerbytes(datos + "Tarvelo_Log.log");
  EXPECT_EQ(std::string(b.begin(), b.end()), esperado);
  EXPECT_EQ(prueba::Permisos(datos + "Tarvelo_Log.log"), 0600u);
}

TEST_F(Registro, SinCarpetaDeDatosNoPasaNada) {
  Escribirlog(u"nada");  // the folder does not exist yet
  EXPECT_FALSE(boost::filesystem::exists(entorno.Datos()));
}

}  // namespace
}  // namespace tarvelo
