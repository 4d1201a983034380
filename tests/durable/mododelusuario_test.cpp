// The mode of a replaced file: the data folder's files are owner-only
// whatever the umask; a file of the user's gets the mode of the file it
// replaces, else the one his umask gives.
#include "durable/reemplazo.h"
#include "durable/mododelusuario.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "store/protegidos.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {


class Modos : public prueba::ConEntorno {
 protected:
  void SetUp() override { ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0); }
  std::string carpeta = entorno.Raiz() + "/elegida/";
};

TEST_F(Modos, LaMascaraSeLeeSinCambiarla) {
  for (unsigned mascara : {022u, 077u, 0u, 0277u}) {
    prueba::Conmascara con(mascara);
    EXPECT_EQ(Mascaradelusuario(), std::optional<mode_t>(mascara)) << std::oct << mascara;
    const mode_t ahora = umask(0);
    umask(ahora);
    EXPECT_EQ(ahora, mascara);
  }
}

// A new file and one replaced (that had 0640), under two umasks, whoever's
// the file is.
TEST_F(Modos, NuevoOReemplazadoBajoDosMascaras) {
  struct Caso {
    unsigned mascara;
    Permisos permisos;
    std::optional<unsigned> anterior;  // the mode of the file replaced
    unsigned esperado;
  };
  const Caso casos[] = {
      {022, Permisos::Delusuario, std::nullopt, 0644}, {077, Permisos::Delusuario, std::nullopt, 0600},
      {022, Permisos::Delusuario, 0640, 0640},         {077, Permisos::Delusuario, 0640, 0640},
      {022, Permisos::Delusuario, 0604, 0604},         {027, Permisos::Delusuario, 0600, 0600},
      {022, Permisos::Privados, std::nullopt, 0600},   {077, Permisos::Privados, std::nullopt, 0600},
      {022, Permisos::Privados, 0640, 0600},           {0277, Permisos::Privados, 0644, 0600},
  };
  int n = 0;
  for (const Caso& c : casos) {
    const std::string ruta = carpeta + "archivo" + std::to_string(n++) + ".html";
    if (c.anterior) {
      prueba::Escribirtexto(ruta, "viejo");
      ASSERT_EQ(chmod(ruta.c_str(), *c.anterior), 0);
    }
    prueba::Conmascara con(c.mascara);
    EXPECT_EQ(Reemplazararchivo(ruta, "nuevo", 5, nullptr, c.permisos), 0);
    EXPECT_EQ(prueba::Permisos(ruta), c.esperado)
        << std::oct << "umask " << c.mascara << ", antes " << c.anterior.value_or(0)
        << (c.permisos == Permisos::Privados ? ", privado" : ", del usuario");
    EXPECT_EQ(prueba::Leerbytes(ruta), (std::vector<unsigned char>{'n', 'u', 'e', 'v', 'o'}));
  }
  // No new file is left behind.
  EXPECT_EQ(prueba::Archivosde(carpeta).size(), std::size(casos));
}

// A path whose mode cannot be known is not written over.
TEST_F(Modos, UnaRutaQueNoSePuedeMirarSeDice) {
  const std::string archivo = carpeta + "archivo";
  prueba::Escribirtexto(archivo, "x");
  mode_t modo = 0;
  EXPECT_EQ(Mododelusuario(archivo + "/dentro.html", modo), ENOTDIR);
  EXPECT_EQ(Mododelusuario(carpeta + "no-hay/dentro.html", modo), 0);  // missing: a new file
}

}  // namespace
}  // namespace tarvelo
