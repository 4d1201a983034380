/*
 * Exercises, against real folders and files under a temporary root, the code that locates and
 * creates a per-user data directory and its owner-only files. Path functions turn the environment
 * into a base, a maker folder and a data folder; the verification call creates what is missing and
 * returns the data folder, or throws an error carrying the user's text. The tests plant an
 * obstacle first, then compare that text, the permission bits, the sizes or errno. They change
 * process-wide state, the environment and the umask, so the order of steps inside a test matters.
 */
#include "store/directorios.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "store/errores.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/support/carpetas.h"
#include "tests/support/soloroot.h"

namespace tarvelo {
namespace {

using prueba::Existe;

using prueba::Permisos;

class Directorios : public prueba::ConEntorno {
 protected:
  // The folder does not exist when a test begins: tests that plant something inside must mkdir it
  // first, and they assert that this returns 0.
  std::string Base() const { return entorno.Raiz() + "/datos"; }

  // The text stops at the maker folder even when the data folder below it is the one refused.
  std::u16string Textodefallo() const {
    return u"No es posible crear el directorio de datos\n" + Utf8aUtf16(Base()) +
           u"/Quindeval/\nVerifique que tiene los permisos necesarios.";
  }
  // The refusal; carpeta names the folder whose creation failed (its own
  // message is then shown first), empty when there is nothing to create.
  void Esperarfallo(const std::string& carpeta = {}) {
    try {
      // FAIL returns from this helper only, not from the calling test. An exception of another
      // type is not caught here and fails the test when it escapes.
      Verificardirectoriodedatos(Directoriodelfabricante());
      FAIL() << "no se rechazó";
    } catch (const Carpetanocreada& e) {
      EXPECT_EQ(e.Texto(), Textodefallo());
      EXPECT_EQ(e.Comosemuestra(), Error::Forma::cadena);
      EXPECT_EQ(e.carpeta, carpeta);
    }
  }
};

TEST_F(Directorios, RutasDesdeLaCarpetaDeDatosDelUsuario) {
  EXPECT_EQ(Pathdatosdeprograma(), Base());
  EXPECT_EQ(Directoriodelfabricante(), Base() + "/Quindeval/");
  EXPECT_EQ(Directoriodedatos(), Base() + "/Quindeval/Tarvelo/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Directoriodedatos(), entorno.Raiz() + "/home/.local/share/Quindeval/Tarvelo/");
  setenv("XDG_DATA_HOME", "relativa/datos", 1);  // not absolute: ignored, as XDG says
  EXPECT_EQ(Pathdatosdeprograma(), entorno.Raiz() + "/home/.local/share");
}

TEST_F(Directorios, UnFabricanteVacioORelativoEsUnErrorDeArranque) {
  // Both values must fail: one is empty, the other lacks the leading slash.
  for (const char* f : {"", "Quindeval/"}) {
    try {
      Verificardirectoriodedatos(f);
      FAIL();
    } catch (const Error& e) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the text begins with this line; otherwise it is npos.
      EXPECT_EQ(e.Texto().rfind(u"No es posible crear el directorio de datos\n", 0), 0u);
    }
  }
}

TEST_F(Directorios, CreaAmbasCarpetasSoloParaElUsuario) {
  // Nothing is prepared here, so this one call must also produce the missing base above the two
  // folders.
  std::string datos = Verificardirectoriodedatos(Directoriodelfabricante());
  EXPECT_EQ(datos, Directoriodedatos());
  EXPECT_EQ(Permisos(Base() + "/Quindeval"), 0700u);
  EXPECT_EQ(Permisos(Base() + "/Quindeval/Tarvelo"), 0700u);
  // Again: both exist, same answer.
  EXPECT_EQ(Verificardirectoriodedatos(Directoriodelfabricante()), datos);
}

TEST_F(Directorios, SoloFaltaLaCarpetaDeDatos) {
  ASSERT_EQ(mkdir(Base().c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Base() + "/Quindeval").c_str(), 0700), 0);
  Verificardirectoriodedatos(Directoriodelfabricante());
  EXPECT_EQ(Permisos(Base() + "/Quindeval/Tarvelo"), 0700u);
}

TEST_F(Directorios, UnaCarpetaEnlazadaSeRechaza) {
  ASSERT_EQ(mkdir(Base().c_str(), 0700), 0);
  std::string otra = entorno.Raiz() + "/otra";
  ASSERT_EQ(mkdir(otra.c_str(), 0700), 0);
  // The target is a 0700 folder just made by the same user, so the link itself is the only reason
  // to refuse.
  ASSERT_EQ(symlink(otra.c_str(), (Base() + "/Quindeval").c_str()), 0);
  Esperarfallo();
}

TEST_F(Directorios, UnaCarpetaDeDatosEnlazadaSeRechaza) {
  ASSERT_EQ(mkdir(Base().c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Base() + "/Quindeval").c_str(), 0700), 0);
  std::string otra = entorno.Raiz() + "/otra";
  ASSERT_EQ(mkdir(otra.c_str(), 0700), 0);
  ASSERT_EQ(symlink(otra.c_str(), (Base() + "/Quindeval/Tarvelo").c_str()), 0);
  Esperarfallo();  // a folder is there: nothing to create
}

TEST_F(Directorios, UnaCarpetaQueOtrosPuedenEscribirSeRechaza) {
  ASSERT_EQ(mkdir(Base().c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Base() + "/Quindeval").c_str(), 0700), 0);
  // A separate chmod is needed because mkdir filters its mode through the umask: with 022, 0777
  // would become 0755 and others could not write.
  ASSERT_EQ(chmod((Base() + "/Quindeval").c_str(), 0777), 0);
  Esperarfallo();
}

TEST_F(Directorios, UnaCarpetaDeOtroUsuarioSeRechaza) {
  PRUEBA_SOLO_ROOT("it gives a folder to another user");
  ASSERT_EQ(mkdir(Base().c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Base() + "/Quindeval").c_str(), 0700), 0);
  // The mode stays 0700, so only the owner differs from an acceptable folder.
  ASSERT_EQ(chown((Base() + "/Quindeval").c_str(), 12345, 12345), 0);
  Esperarfallo();
}

TEST_F(Directorios, UnArchivoDondeDebeIrLaCarpeta) {
  ASSERT_EQ(mkdir(Base().c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Base() + "/Quindeval").c_str(), 0700), 0);
  prueba::Escribirtexto(Base() + "/Quindeval/Tarvelo", "no soy una carpeta");
  // The text names the maker folder; the folder whose creation was attempted
  // (and failed) is the data folder.
  Esperarfallo(Base() + "/Quindeval/Tarvelo/");
}

TEST_F(Directorios, CreardirectorioprotegidoRechazadoYSuMensaje) {
  std::string existente = entorno.Raiz() + "/home/";
  // False also covers a folder that already exists, so it does not mean the folder is absent.
  EXPECT_FALSE(Creardirectorioprotegido(existente));
  // Only the last level is created; missing parents make it fail.
  EXPECT_FALSE(Creardirectorioprotegido(entorno.Raiz() + "/no/hay/padre/"));
  EXPECT_EQ(Textodecarpetanocreada(existente), u"Error al intentar crear el directorio\n" +
                                                   Utf8aUtf16(existente) +
                                                   u"\nVerifique si tiene los permisos necesarios.");
}

TEST_F(Directorios, Creararchivoprotegido) {
  std::string carpeta = entorno.Raiz() + "/home/";
  // The literal is split because a hex escape takes every hex digit that follows, and the next
  // letter, a, is one.
  std::string nuevo = carpeta + "acma\xC3\xB1" "ana.dat";
  umask(0);  // the file must be 0600 whatever the umask
  Creararchivoprotegido(nuevo);
  // The umask belongs to the whole process, so it is put back before anything else creates files.
  umask(022);
  EXPECT_EQ(Permisos(nuevo), 0600u);
  EXPECT_EQ(prueba::Leerbytes(nuevo).size(), 0u);

  std::string existente = carpeta + "mat1.dat";
  prueba::Escribirtexto(existente, "datos");
  chmod(existente.c_str(), 0640);
  // An existing file is accepted as it stands: its five bytes and its 0640 mode both survive.
  Creararchivoprotegido(existente);
  EXPECT_EQ(prueba::Leerbytes(existente).size(), 5u);
  EXPECT_EQ(Permisos(existente), 0640u);

  try {
    Creararchivoprotegido(carpeta + "no-existe/x.dat");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Texto(), u"Se produjo un error al intentar abrir el archivo:\n" + Utf8aUtf16(carpeta) +
                             u"no-existe/x.dat\nNo existe el archivo o el directorio.");
  }
  EXPECT_THROW(Creararchivoprotegido("relativo.dat"), Error);
}

// The one way new owner-only files are made, for the set code too: never over
// an entry already there, never through a link, 0600 even under a umask that
// would take the owner's write bit.
TEST_F(Directorios, Abrirarchivoprotegido) {
  std::string carpeta = entorno.Raiz() + "/home/";
  std::string nuevo = carpeta + "temp.tvl";
  // With this mask a plain creation with 0600 would give 0400 (0600 without the bits of 0277), so
  // the mode must be settled after the file is created.
  umask(0277);
  int fd = Abrirarchivoprotegido(nuevo);
  umask(022);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "abc", 3), 3);
  close(fd);
  EXPECT_EQ(Permisos(nuevo), 0600u);
  EXPECT_EQ(prueba::Leerbytes(nuevo).size(), 3u);

  // Cleared first so that a value left by an earlier call cannot satisfy the check.
  errno = 0;
  EXPECT_EQ(Abrirarchivoprotegido(nuevo), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(prueba::Leerbytes(nuevo).size(), 3u);

  std::string enlace = carpeta + "enlace.dat";
  ASSERT_EQ(symlink(nuevo.c_str(), enlace.c_str()), 0);
  errno = 0;
  EXPECT_EQ(Abrirarchivoprotegido(enlace), -1);
  EXPECT_EQ(errno, EEXIST);

  errno = 0;
  // A relative path is refused with ENOENT, and nothing may appear in the current directory.
  EXPECT_EQ(Abrirarchivoprotegido("relativo.dat"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(Existe("relativo.dat"));
}

TEST_F(Directorios, VerificararchivodeturnoEligePorTurno) {
  std::string datos = Verificardirectoriodedatos(Directoriodelfabricante());
  // Turns 0 and 7 must return without throwing, and none of the three may create the file of turn
  // 1.
  for (int turno : {0, 3, 7}) Verificararchivodeturno(turno);
  EXPECT_EQ(Permisos(datos + "tarvelo3.dat"), 0600u);
  EXPECT_FALSE(Existe(datos + "tarvelo1.dat"));
  prueba::Escribirtexto(datos + "tarvelo2.dat", "previo");
  // The six bytes written beforehand must remain: an existing turn file is not emptied.
  Verificararchivodeturno(2);
  EXPECT_EQ(prueba::Leerbytes(datos + "tarvelo2.dat").size(), 6u);
  Verificararchivodeturno(1);
  EXPECT_TRUE(Existe(datos + "tarvelo1.dat"));
}

}  // namespace
}  // namespace tarvelo
