// A look at a name has three answers, and only ENOENT says "absent": a look
// that fails for any other reason (no search permission on a folder on the
// way, a file where a folder should be, a loop of links, a name too long,
// the disk) is a failed look, with its code, whether it lstat's the entry or
// follows its links.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "durable/mirada.h"
#include "tests/support/carpetas.h"
#include "tests/support/procesos.h"
#include "tests/support/vigilancia.h"

namespace {

using tarvelo::Mirada;

class Mirarnombre : public prueba::ConEntorno {};

// Each code a look may fail with, given by the seam to the one look made:
// a failed look with that code, never absence nor presence, for an entry
// that is there and for one that is not.
TEST_F(Mirarnombre, SoloEnoentEsFalta) {
  const std::string hay = entorno.Raiz() + "/hay", falta = entorno.Raiz() + "/falta";
  prueba::Escribirtexto(hay, "x");
  for (const bool siguiendo : {false, true})
    for (const std::string& ruta : {hay, falta})
      for (const int codigo : prueba::kMiradasfallidas) {
        const std::string caso = ruta + (siguiendo ? " (siguiendo) " : " ") + strerror(codigo);
        int vistas = 0;
        Mirada m;
        {
          prueba::Vigilanciacon fallar([&](prueba::Llamada& l) {
            const std::string_view n = l.nombre;
            if (n != "lstat" && n != "stat") return 0;
            ++vistas;
            return codigo;
          });
          m = siguiendo ? tarvelo::Mirarsiguiendo(ruta) : tarvelo::Mirar(ruta);
        }
        EXPECT_EQ(vistas, 1) << caso;
        EXPECT_TRUE(m.Fallida()) << caso;
        EXPECT_FALSE(m.Falta()) << caso;
        EXPECT_FALSE(m.Hay()) << caso;
        EXPECT_EQ(m.error, codigo) << caso;
      }
  // ENOENT, and only it, is absence.
  prueba::Vigilanciacon enoent([](prueba::Llamada&) { return ENOENT; });
  const Mirada m = tarvelo::Mirar(hay);
  EXPECT_TRUE(m.Falta());
  EXPECT_EQ(m.error, 0);
}

// The same codes as the system gives them: a file where a folder should be,
// a loop of links followed, a name longer than the file system allows; and
// a folder without search permission where the user's permissions count.
TEST_F(Mirarnombre, LosFallosRealesNoSonFalta) {
  const std::string raiz = entorno.Raiz();
  prueba::Escribirtexto(raiz + "/archivo", "x");
  ASSERT_EQ(symlink("bucle2", (raiz + "/bucle1").c_str()), 0);
  ASSERT_EQ(symlink("bucle1", (raiz + "/bucle2").c_str()), 0);
  struct Caso {
    std::string ruta;
    bool siguiendo;
    int codigo;
  };
  const Caso casos[] = {
      {raiz + "/archivo/dentro", false, ENOTDIR},
      {raiz + "/bucle1", true, ELOOP},
      {raiz + "/bucle1/dentro", false, ELOOP},
      {raiz + "/" + std::string(300, 'n'), false, ENAMETOOLONG},
  };
  for (const Caso& c : casos) {
    const Mirada m = c.siguiendo ? tarvelo::Mirarsiguiendo(c.ruta) : tarvelo::Mirar(c.ruta);
    EXPECT_TRUE(m.Fallida()) << c.ruta;
    EXPECT_EQ(m.error, c.codigo) << c.ruta;
  }
  // The loop itself, not followed, is there: a link.
  EXPECT_TRUE(tarvelo::Mirar(raiz + "/bucle1").Hay());
  // Without search permission on a folder on the way: EACCES, for a user
  // whom permissions bind (root is made one).
  ASSERT_EQ(mkdir((raiz + "/cerrada").c_str(), 0711), 0);
  prueba::Escribirtexto(raiz + "/cerrada/dentro", "x");
  ASSERT_EQ(chmod((raiz + "/cerrada").c_str(), 0700), 0);
  const prueba::Salidasinprivilegios s = prueba::Sinprivilegios([&] {
    const Mirada m = tarvelo::Mirar(raiz + "/cerrada/dentro");
    return std::to_string(int(m.estado)) + " " + std::to_string(m.error);
  });
  ASSERT_TRUE(s.soltado);
  ASSERT_TRUE(s.texto);
  EXPECT_EQ(*s.texto, std::to_string(int(Mirada::Estado::fallida)) + " " + std::to_string(EACCES));
}

}  // namespace
