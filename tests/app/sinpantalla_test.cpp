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

// What named the display that could not be opened, as the start tells it.
TEST(Pantalla, LaPantallaQueNoSeAbreSeNombraComoLaNombraElEntorno) {
  const struct {
    Entornodepantalla entorno;
    std::string nombrada;
  } casos[] = {
      {{}, ""},
      {{"", ":64999", "", ""}, "DISPLAY=:64999"},
      {{"", "", "wayland-9", "x11"}, "WAYLAND_DISPLAY=wayland-9"},
      {{"xcb", "remoto:10.0", "", "tty"}, "QT_QPA_PLATFORM=xcb, DISPLAY=remoto:10.0"},
      {{"", ":1", "", "wayland"}, "DISPLAY=:1, XDG_SESSION_TYPE=wayland"},
  };
  for (const auto& c : casos) EXPECT_EQ(plataforma::Pantallanombrada(c.entorno), c.nombrada) << &c - casos;
  EXPECT_EQ(Textodepantallasinabrir("DISPLAY=:64999"),
            u"No se pudo abrir la pantalla gráfica que indica el entorno (DISPLAY=:64999): Tarvelo necesita una para "
            u"mostrar sus ventanas. Compruebe que esa pantalla está en marcha y que usted puede usarla, o inicie "
            u"Tarvelo desde una sesión de escritorio.");
}

class Sinpantalla : public prueba::ConEntorno {};

TEST_F(Sinpantalla, ElProgramaLoDiceLoRegistraYTerminaConUno) {
  ASSERT_TRUE(prueba::Hayprograma(TARVELO_EJECUTABLE));
  const struct {
    const char* display;
    const char* como;
    std::u16string texto;
  } casos[] = {
      {"", "no display named", kSinpantalla},
      // No server listens on a display this high: Qt's plugin fails. The
      // display is named, never said to be missing.
      {":64999", "a display that cannot be opened", Textodepantallasinabrir("DISPLAY=:64999")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.como);
    const std::string linea = tarvelo::Utf16aUtf8(c.texto);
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
    const std::string entrada = " - " + tarvelo::Utf16aCp1252(c.texto) + "\r\n";
    ASSERT_GT(escrito.size(), entrada.size());
    EXPECT_EQ(escrito.substr(escrito.size() - entrada.size()), entrada);
    EXPECT_EQ(escrito.find('\n'), escrito.size() - 1);
  }
}

}  // namespace
