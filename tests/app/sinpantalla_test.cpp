// A start without a graphical display (over ssh, from a console): the real
// program says so in Spanish on its standard error, writes it to the log in
// the data folder and ends with exit code 1, instead of Qt's abort. Both ways
// a display is missing: none named, and one named that cannot be opened
// (found only when Qt's plugin tries it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/principal.h"
#include "platform/pantalla.h"
#include "store/texto.h"
#include "tests/support/carpetas.h"
#include "tests/support/procesos.h"

namespace {

using plataforma::Entornodepantalla;

TEST(Pantalla, SoloSinNadaQueNombreUnaPantallaNoLaHay) {
  const struct {
    Entornodepantalla entorno;
    bool hay;
  } casos[] = {
      {{}, false},
      {{"", "", "", "tty"}, false},
      {{"", "", "", "x11"}, false},
      {{"offscreen", "", "", ""}, true},
      {{"", ":0", "", ""}, true},
      {{"", "", "wayland-0", ""}, true},
      // A Wayland session opens its default socket without the variable.
      {{"", "", "", "wayland"}, true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(plataforma::Haypantalla(c.entorno), c.hay) << &c - casos;
}

class Sinpantalla : public prueba::ConEntorno {};

TEST_F(Sinpantalla, ElProgramaLoDiceLoRegistraYTerminaConUno) {
  ASSERT_TRUE(prueba::Hayprograma(TARVELO_EJECUTABLE));
  const std::string linea = tarvelo::Utf16aUtf8(kSinpantalla);
  const struct {
    const char* display;
    const char* como;
  } casos[] = {
      {"", "no display named"},
      // No server listens on a display this high: Qt's plugin fails.
      {":64999", "a display that cannot be opened"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.como);
    const std::string log = entorno.Datos() + "Tarvelo_Log.log";
    std::remove(log.c_str());
    const prueba::Salidadeprograma r = prueba::Ejecutarprograma(
        {TARVELO_EJECUTABLE}, 60,
        {std::string("DISPLAY=") + c.display, "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_SESSION_TYPE="});
    ASSERT_TRUE(r.arrancado);
    EXPECT_FALSE(r.agotado);
    EXPECT_EQ(r.codigo, 1);
    // The line, whole, on a line of its own; Qt's advice to reinstall is not.
    EXPECT_NE(("\n" + r.errores).find("\n" + linea + "\n"), std::string::npos) << r.errores;
    EXPECT_EQ(r.errores.find("Reinstalling"), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida, "");
    // One entry: date and time, " - ", the line in the log's code page, CR LF.
    const std::vector<unsigned char> bytes = prueba::Leerbytes(log);
    const std::string escrito(bytes.begin(), bytes.end());
    const std::string entrada = " - " + tarvelo::Utf16aCp1252(kSinpantalla) + "\r\n";
    ASSERT_GT(escrito.size(), entrada.size());
    EXPECT_EQ(escrito.substr(escrito.size() - entrada.size()), entrada);
    EXPECT_EQ(escrito.find('\n'), escrito.size() - 1);
  }
}

}  // namespace
