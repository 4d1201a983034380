// The reason a data file could not be used names what the path really is.
#include "store/motivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/errores.h"
#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

TEST(Textodebytes, MarcaLosMillaresConPuntos) {
  EXPECT_EQ(Textodebytes(0), u"0");
  EXPECT_EQ(Textodebytes(999), u"999");
  EXPECT_EQ(Textodebytes(1000), u"1.000");
  EXPECT_EQ(Textodebytes(124000), u"124.000");
  EXPECT_EQ(Textodebytes(107374182400ULL), u"107.374.182.400");
}

// Why a file of the user's was not replaced, each refusal in its own words,
// the folder that refused or the file's owner named as the caller shows it.
TEST(Motivodereemplazo, CadaRechazoConSusPalabras) {
  const std::u16string tras =
      u"\nAunque usted pueda modificar el archivo, Tarvelo no escribe sobre él: escribe uno nuevo a su lado y sólo "
      u"lo pone en su lugar cuando está completo, para que el anterior no se pierda si algo falla. El archivo quedó "
      u"como estaba; elija otra carpeta.";
  struct Caso {
    int codigo;
    Rechazo rechazo;
    std::u16string texto;
  };
  const Caso casos[] = {
      {EACCES, Rechazo::sololectura, u"El archivo es de sólo lectura para usted: no se reemplazó y quedó como estaba."},
      {EISDIR, Rechazo::noesarchivo, u"Es una carpeta, no un archivo."},
      {EACCES, Rechazo::carpetasinnuevos, u"La carpeta no le permite crear archivos:\n/srv/año\nElija otra carpeta."},
      {EACCES, Rechazo::carpetasinreemplazo, u"La carpeta no le permite crear archivos:\n/srv/año" + tras},
      {EPERM, Rechazo::carpetaprotegida,
       u"El archivo es de otro usuario, y la carpeta sólo permite reemplazarlo a su propietario o al de la "
       u"carpeta:\n/srv/año" + tras},
      {EPERM, Rechazo::deotrousuario,
       u"El archivo es del usuario gdbeto, no de usted. Tarvelo no escribe sobre un archivo: escribe uno nuevo a "
       u"su lado y sólo lo pone en su lugar cuando está completo, para que el anterior no se pierda si algo falla; "
       u"pero ese archivo nuevo sería de usted, y gdbeto dejaría de ser su propietario. El archivo quedó como "
       u"estaba; guárdelo con otro nombre o en otra carpeta."},
      {EPERM, Rechazo::ninguno, Textodeultimoerror(EPERM)},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Motivodereemplazo(c.codigo, c.rechazo, u"/srv/año", u"gdbeto"), c.texto) << int(c.rechazo);
}

TEST(Cabeenmemoria, UnArchivoMayorQueLaMemoriaDelEquipoNoCabe) {
  const std::uint64_t memoria = prueba::Memoriafisica();
  EXPECT_TRUE(Cabeenmemoria(0));
  EXPECT_TRUE(Cabeenmemoria(424 * 1000));
  EXPECT_TRUE(Cabeenmemoria(memoria));
  EXPECT_FALSE(Cabeenmemoria(memoria + std::uint64_t(sysconf(_SC_PAGE_SIZE))));
  EXPECT_FALSE(Cabeenmemoria(std::uint64_t(100) << 40));
}

class Motivos : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    carpeta = entorno.Raiz() + "/motivos/";
    ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
  }
  std::string carpeta;
};

TEST_F(Motivos, NombraLoQueEsLaRutaCuandoNoEsUnArchivoComun) {
  const std::string fifo = carpeta + "fifo.dat", dir = carpeta + "dir.dat", sock = carpeta + "sock.dat";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  ASSERT_NO_FATAL_FAILURE(prueba::Crearsocket(sock));
  ASSERT_EQ(symlink("/dev/null", (carpeta + "nulo.dat").c_str()), 0);
  ASSERT_EQ(symlink(fifo.c_str(), (carpeta + "afifo.dat").c_str()), 0);
  ASSERT_EQ(symlink("ciclo2.dat", (carpeta + "ciclo1.dat").c_str()), 0);
  ASSERT_EQ(symlink("ciclo1.dat", (carpeta + "ciclo2.dat").c_str()), 0);
  ASSERT_EQ(symlink("no-esta.dat", (carpeta + "roto.dat").c_str()), 0);
  prueba::Escribirtexto(carpeta + "grande.dat", std::string(1000, 'x'));

  struct Caso {
    const char* nombre;
    int codigo;
    std::u16string motivo;
  };
  const Caso casos[] = {
      {"fifo.dat", EINVAL, u"Es una tubería con nombre, no un archivo de datos."},
      {"afifo.dat", EINVAL, u"Es una tubería con nombre, no un archivo de datos."},
      {"dir.dat", EISDIR, u"Es una carpeta, no un archivo de datos."},
      {"sock.dat", ENXIO, u"Es un socket, no un archivo de datos."},
      {"nulo.dat", EINVAL, u"Es un dispositivo, no un archivo de datos."},
      {"ciclo1.dat", ELOOP, u"Es un vínculo simbólico que no lleva a ningún archivo: sus vínculos forman un ciclo."},
      {"roto.dat", ENOENT, u"Es un vínculo simbólico a un archivo que no existe."},
      // A regular file, and a path that is not there: the system's text.
      {"grande.dat", EACCES, Textodeultimoerror(EACCES)},
      {"falta.dat", ENOENT, Textodeultimoerror(ENOENT)},
      // Out of memory, of a file whose size is not known.
      {"grande.dat", ENOMEM, Textodeultimoerror(ENOMEM)},
      {"falta.dat", ENOMEM, Textodeultimoerror(ENOMEM)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Motivodearchivo(carpeta + c.nombre, c.codigo), c.motivo);
  }
}

// ENOMEM with the size of the file that failed, from its descriptor: more
// than memory is told with that size, whatever the path holds now (a small
// file, nothing, a folder); a file that fits ran out of memory for another
// reason, and that is the system's text, never its size.
TEST_F(Motivos, SinMemoriaSeDiceConElTamanoDelArchivoQueFallo) {
  prueba::Escribirtexto(carpeta + "comun.dat", std::string(1000, 'x'));
  ASSERT_EQ(mkdir((carpeta + "dir.dat").c_str(), 0700), 0);
  const std::uint64_t grande = prueba::Memoriafisica() + (std::uint64_t(1) << 20);
  const std::u16string masquelamemoria =
      u"Ocupa " + Textodebytes(grande) + u" bytes, más de lo que cabe en la memoria del equipo.";
  struct Caso {
    const char* nombre;
    std::uint64_t tamano;
    std::u16string motivo;
  };
  const Caso casos[] = {
      {"comun.dat", grande, masquelamemoria},
      {"falta.dat", grande, masquelamemoria},
      {"dir.dat", grande, masquelamemoria},
      {"comun.dat", 1000, Textodeultimoerror(ENOMEM)},
      {"comun.dat", prueba::Memoriafisica(), Textodeultimoerror(ENOMEM)},
      {"falta.dat", 424, Textodeultimoerror(ENOMEM)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.tamano));
    EXPECT_EQ(Motivodearchivo(carpeta + c.nombre, ENOMEM, c.tamano), c.motivo);
  }
  // Other codes are not about the size.
  EXPECT_EQ(Motivodearchivo(carpeta + "comun.dat", EIO, grande), Textodeultimoerror(EIO));
}

// EFBIG with the size of a file larger than a data file of its name can be
// (store/limites.h): told with the size and the bound, whatever the path
// holds now. At the bound, or for another code, it is not about the size.
TEST_F(Motivos, MayorQueUnArchivoDeSuNombreSeDiceConAmbosTamanos) {
  prueba::Escribirtexto(carpeta + "mat1.dat", std::string(1000, 'x'));
  struct Caso {
    const char* nombre;
    std::uint64_t tamano;
    std::u16string motivo;
  };
  const auto mas = [](std::uint64_t tamano, std::u16string_view maximo) {
    return u"Ocupa " + Textodebytes(tamano) + u" bytes, más de los " + std::u16string(maximo) +
           u" que puede ocupar: ningún turno tiene tantos datos.";
  };
  const Caso casos[] = {
      {"acma\xC3\xB1" "ana.dat", 17242324, mas(17242324, u"17.242.323")},
      {"acma\xC3\xB1" "ana.dat", 17242323, Textodeultimoerror(EFBIG)},
      {"mat1.dat", 58957624, mas(58957624, u"58.957.623")},
      {"mat1.dat", 58957623, Textodeultimoerror(EFBIG)},
      {"tarvelo2.dat", 30034801, mas(30034801, u"30.034.800")},
      {"indice.dat", 4194305, mas(4194305, u"4.194.304")},
      {"otro.dat", std::uint64_t(1) << 40, mas(std::uint64_t(1) << 40, u"58.957.623")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.tamano));
    EXPECT_EQ(Motivodearchivo(carpeta + c.nombre, EFBIG, c.tamano), c.motivo);
  }
  EXPECT_EQ(Motivodearchivo(carpeta + "mat1.dat", EIO, 58957624), Textodeultimoerror(EIO));
}

}  // namespace
}  // namespace tarvelo
