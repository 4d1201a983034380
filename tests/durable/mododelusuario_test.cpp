// The mode of a replaced file: the data folder's files are owner-only
// whatever the umask; a file of the user's gets the mode of the file it
// replaces, else the one his umask gives.
#include "durable/reemplazo.h"
#include "durable/mododelusuario.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "durable/sistema.h"
#include "store/protegidos.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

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

// A file system that keeps no mode or group for the user (a FAT stick
// mounted with umask=000 and no uid=: no one owns its files, and a change of
// mode or group is refused with EPERM) still takes his file, as cp writes it
// there: the file keeps what the file system gives it. The data folder's
// files keep their rule: owner-only, or not written.
TEST_F(Modos, UnModoOUnGrupoQueElSistemaNoGuardaNoImpideGuardar) {
  struct Caso {
    const char* que;
    Permisos permisos;
    bool existia;
    bool connombre;  // the file system makes no file without a name
    int error;       // the answer to every change of mode and group
    int esperado;
  };
  const Caso casos[] = {
      {"sobre uno", Permisos::Delusuario, true, false, EPERM, 0},
      {"sobre uno, con nombre", Permisos::Delusuario, true, true, EPERM, 0},
      {"nuevo, con nombre", Permisos::Delusuario, false, true, EPERM, 0},
      {"sobre uno, sin modos", Permisos::Delusuario, true, true, EOPNOTSUPP, 0},
      {"nuevo, con nombre, sin modos", Permisos::Delusuario, false, true, EOPNOTSUPP, 0},
      // A file system in user space with no call to change a mode.
      {"sobre uno, con nombre, sin la llamada", Permisos::Delusuario, true, true, ENOSYS, 0},
      {"nuevo, con nombre, sin la llamada", Permisos::Delusuario, false, true, ENOSYS, 0},
      {"otro fallo", Permisos::Delusuario, true, false, EIO, EIO},
      {"privado", Permisos::Privados, true, false, EPERM, EPERM},
      {"privado nuevo", Permisos::Privados, false, false, EPERM, EPERM},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::string ruta = carpeta + "archivo" + std::to_string(n++) + ".tvl";
    if (c.existia) {
      prueba::Escribirtexto(ruta, "viejo");
      ASSERT_EQ(chmod(ruta.c_str(), 0640), 0);
      // Its group another than the new file's, so that the group is given.
      if (geteuid() == 0) {
        ASSERT_EQ(chown(ruta.c_str(), uid_t(-1), 100), 0);
      }
    }
    std::vector<std::string> refusadas;
    int hecho = 0;
    {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) {
        const std::string_view nombre(l.nombre);
        if (c.connombre && nombre == "open" && (l.banderas & O_TMPFILE) == O_TMPFILE) return EOPNOTSUPP;
        if (nombre != "fchmod" && nombre != "fchown") return 0;
        refusadas.push_back(l.nombre);
        return c.error;
      });
      hecho = Reemplazararchivo(ruta, "nuevo", 5, nullptr, c.permisos);
    }
    EXPECT_EQ(hecho, c.esperado);
    EXPECT_FALSE(refusadas.empty());
    if (geteuid() == 0 && c.existia && c.esperado == 0) {
      EXPECT_NE(std::find(refusadas.begin(), refusadas.end(), "fchown"), refusadas.end());
    }
    const std::vector<unsigned char> b = prueba::Leerbytes(ruta);
    EXPECT_EQ(std::string(b.begin(), b.end()), c.esperado ? (c.existia ? "viejo" : "") : "nuevo");
    EXPECT_EQ(access(ruta.c_str(), F_OK) == 0, c.existia || !c.esperado);
    // Nothing left beside it.
    for (const std::string& a : prueba::Archivosde(carpeta)) EXPECT_FALSE(a.starts_with(".")) << a;
  }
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
