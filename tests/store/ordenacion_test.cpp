/*
 * Checks which subject records count as live and the groups they give, then the timetable file of
 * each shift: one row of 54 four-byte cells per group. Guardarordenacion replaces the file whole,
 * and Leerordenacion gives cells back only when the size matches the number of groups. Failures
 * are brought about with a umask, a file-size limit, a watcher that fails one named call, or a
 * file access that fails on one path. After each, the tests look at the result or message and, for
 * saves, at the bytes left in the folder. Saves that name no folder go to the one SetUp obtains.
 */
#include "durable/es.h"
#include "store/ordenacion.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/texto.h"
#include "tests/support/accesofallido.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"
#include "tests/support/vigilancia.h"

#include <boost/filesystem.hpp>

namespace tarvelo {
namespace {

// The defaults for year and number make a live record of any group from 0 up; a test passes a bad
// value to make a dead one. A plain Asignatura() is a free record.
Asignatura Viva(int32_t grupo, int32_t anio = 1, int32_t numero = 1) {
  Asignatura a;
  a.grupo = grupo;
  a.anio = anio;
  a.numero = numero;
  return a;
}

TEST(Grupos, ListaEnOrdenDeCodigoSinRepetidosNiRegistrosLibres) {
  // Of these eight only 27, 0, 53 and the second 27 are live. The others fall out for being free,
  // for group -1, for year 0 and for number 0, so 12 and 99 are not listed.
  std::vector<Asignatura> v = {Viva(27), Viva(0),  Asignatura(), Viva(53),
                               Viva(27), Viva(-1), Viva(12, 0),  Viva(99, 1, 0)};
  auto grupos = Listadegrupos(v);
  EXPECT_EQ(grupos, (std::vector<int32_t>{0, 27, 53}));
  EXPECT_EQ(Indicedegrupo(grupos, 27), 1);
  EXPECT_EQ(Indicedegrupo(grupos, 0), 0);
  EXPECT_EQ(Indicedegrupo(grupos, 53), 2);
  // A group that is not in the list gives -1, which must not be used as a position.
  EXPECT_EQ(Indicedegrupo(grupos, 28), -1);
  EXPECT_EQ(Indicedegrupo({}, 0), -1);
}

TEST(Grupos, ViveSoloConNumeroGrupoYAnio) {
  EXPECT_TRUE(Asignaturaviva(Viva(0)));
  // The number only has to differ from zero, so -3 is live; the group must be 0 or more and the
  // year above 0.
  EXPECT_TRUE(Asignaturaviva(Viva(2147483647, 82595525, -3)));
  const Asignatura muertas[] = {Asignatura(), Viva(5, 1, 0), Viva(5, 0), Viva(5, -2), Viva(-1),
                                Viva(-5)};
  for (const Asignatura& a : muertas)
    EXPECT_FALSE(Asignaturaviva(a)) << a.numero << " " << a.grupo << " " << a.anio;
}

TEST(Archivosdeturno, NombresPorTurno) {
  EXPECT_STREQ(Archivosdelturno(1).profesores, "acma\xC3\xB1" "ana.dat");
  EXPECT_STREQ(Archivosdelturno(1).asignaturas, "mat1.dat");
  EXPECT_STREQ(Archivosdelturno(1).ordenacion, "tarvelo1.dat");
  EXPECT_STREQ(Archivosdelturno(2).profesores, "actarde.dat");
  EXPECT_STREQ(Archivosdelturno(2).ordenacion, "tarvelo2.dat");
  // Any number but 1 and 2 is given the third shift's files, with no error, so a wrong shift
  // number ends up on those.
  for (int t : {3, 0, -1, 7}) {
    EXPECT_STREQ(Archivosdelturno(t).profesores, "acnoche.dat");
    EXPECT_STREQ(Archivosdelturno(t).asignaturas, "mat3.dat");
    EXPECT_STREQ(Archivosdelturno(t).ordenacion, "tarvelo3.dat");
  }
}

class Ordenacion : public prueba::ConEntorno {
 protected:
  // The folder comes with its final slash: file names are joined to it as they are.
  void SetUp() override { datos = prueba::Carpetadedatos(); }
  std::string datos;
};

TEST_F(Ordenacion, UnGrupoSon216BytesYLasCeldasLibresFF) {
  // One group is 54 cells of 4 bytes, 216 in all. Cell 10 starts at byte 40, lowest byte first,
  // and a free cell is four FF bytes.
  std::vector<int32_t> grilla(54, kCeldalibre);
  grilla[10] = 3;
  ASSERT_EQ(Guardarordenacion(1, grilla), 0);
  auto b = prueba::Leerbytes(datos + "tarvelo1.dat");
  ASSERT_EQ(b.size(), 216u);
  EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 4), prueba::Hex("FF FF FF FF"));
  EXPECT_EQ(std::vector<unsigned char>(b.begin() + 40, b.begin() + 44), prueba::Hex("03 00 00 00"));
  EXPECT_EQ(prueba::Permisos(datos + "tarvelo1.dat"), 0600u);
}

// Replacing a file keeps it owner-only and writable by its owner even under a
// umask that would take the owner's write bit (the next save replaces it again).
TEST_F(Ordenacion, ElArchivoReemplazadoEs0600ConCualquierUmask) {
  std::vector<int32_t> grilla(54, kCeldalibre);
  // This mask would turn 0600 into 0400, so the mode cannot be left to the creation of the file
  // alone. The second save then replaces the file that the first one made.
  const mode_t anterior = umask(0277);
  ASSERT_EQ(Guardarordenacion(1, grilla), 0);
  ASSERT_EQ(Guardarordenacion(1, grilla), 0);
  // The mask belongs to the whole process; later tests would inherit it.
  umask(anterior);
  EXPECT_EQ(prueba::Permisos(datos + "tarvelo1.dat"), 0600u);
}

TEST_F(Ordenacion, GrupoUnoMiercolesCuartaEsLaCelda75) {
  std::vector<int32_t> grilla(3 * 54, kCeldalibre);
  // A cell is group * 54 + day * 9 + hour, all from 0: 54 + 18 + 3 = 75, which starts at byte 300.
  // Each day has 9 cells, so a row holds 6 days.
  grilla[1 * 54 + 2 * 9 + 3] = 5;
  ASSERT_EQ(Guardarordenacion(2, grilla), 0);
  auto b = prueba::Leerbytes(datos + "tarvelo2.dat");
  ASSERT_EQ(b.size(), 648u);
  EXPECT_EQ(std::vector<unsigned char>(b.begin() + 300, b.begin() + 304), prueba::Hex("05 00 00 00"));
  for (int t : {3, 0, 9}) ASSERT_EQ(Guardarordenacion(t, grilla), 0);
  EXPECT_EQ(prueba::Leerbytes(datos + "tarvelo3.dat").size(), 648u);
}

TEST_F(Ordenacion, UnArchivoAnteriorMasLargoSeReemplazaEntero) {
  prueba::Escribirbytes(datos + "tarvelo1.dat", std::vector<unsigned char>(5 * 216, 0x77));
  ASSERT_EQ(Guardarordenacion(1, std::vector<int32_t>(54, 9)), 0);
  auto b = prueba::Leerbytes(datos + "tarvelo1.dat");
  ASSERT_EQ(b.size(), 216u);
  // The last cell is 9, stored as 09 00 00 00, so the last byte is 0; a 0x77 here would be left
  // over from the old file.
  EXPECT_EQ(b[215], 0);
}

TEST_F(Ordenacion, SinCarpetaDeDatosNoSeEscribeNada) {
  try {
    static_cast<void>(Guardarordenacion(datos + "falta/", 1, std::vector<int32_t>(54, 0)));
    FAIL();
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(e.Texto(), u"Fallo al abrir el archivo de Tarvelos\n" + Utf8aUtf16(datos) +
                             u"falta/tarvelo1.dat\nNo existe el archivo o el directorio.");
  }
  // An empty folder is refused as well, instead of being taken for the working folder.
  EXPECT_THROW(static_cast<void>(Guardarordenacion("", 1, std::vector<int32_t>(54, 0))), tarvelo::Error);
}

// A disk that fills up half-way: the file-size limit makes the write fail as
// it would on a full disk, even for root.
TEST_F(Ordenacion, UnaEscrituraFallidaDejaElArchivoAnteriorEntero) {
  std::vector<unsigned char> anterior(216, 0x42);
  prueba::Escribirbytes(datos + "tarvelo1.dat", anterior);
  // 40 groups are 8640 bytes, well past the limit of 1000 set below, so the write cannot be
  // completed.
  std::vector<int32_t> grilla(40 * 54, 1);

  rlimit previo;
  getrlimit(RLIMIT_FSIZE, &previo);
  // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, the write
  // fails with EFBIG instead.
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = previo;
  // Only the soft limit goes down; the hard one stays, so the old value can be set again without
  // privileges.
  limite.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  std::string mensaje;
  try {
    static_cast<void>(Guardarordenacion(1, grilla));
  } catch (const tarvelo::Error& e) {
    mensaje = e.what();
  }
  // Lifted before the checks, since the limit holds for every file the process writes, not only
  // for the timetable.
  setrlimit(RLIMIT_FSIZE, &previo);
  std::signal(SIGXFSZ, senal);

  EXPECT_EQ(mensaje, "Error al escribir el archivo de tarvelos\n" + datos +
                         "tarvelo1.dat\nEl archivo es demasiado grande.");
  EXPECT_EQ(prueba::Leerbytes(datos + "tarvelo1.dat"), anterior);
  // No temporary file is left behind.
  int entradas = 0;
  for (auto& e : boost::filesystem::directory_iterator(datos)) (void)e, ++entradas;
  EXPECT_EQ(entradas, 1);
}

// Each call of the replace that fails is told with the file and the
// system's text, and leaves the old file whole; only a folder's sync that
// fails after the rename leaves the new file in place, written: its code is
// given, for the window to say the timetable may not last.
TEST_F(Ordenacion, CadaFalloNombraElArchivoYSuCausa) {
  const std::u16string ruta = Utf8aUtf16(datos) + u"tarvelo1.dat";
  const std::vector<unsigned char> anterior(216, 0x42);
  const std::vector<int32_t> nueva(54, 7);
  // The cases follow the order of the calls in a replace. A failure to create the temporary file
  // is told as one of opening; those after it, up to the rename, as ones of writing.
  const struct {
    const char* llamada;
    int codigo;
    std::u16string texto;  // empty: written, the code given back
  } casos[] = {
      {"mkostemp", ENOSPC, u"Fallo al abrir el archivo de Tarvelos\n" + ruta + u"\nNo hay espacio suficiente en el disco."},
      {"write", ENOSPC, u"Error al escribir el archivo de tarvelos\n" + ruta + u"\nNo hay espacio suficiente en el disco."},
      {"fdatasync", EIO, u"Error al escribir el archivo de tarvelos\n" + ruta + u"\nError de entrada/salida."},
      {"rename", EACCES, u"Error al escribir el archivo de tarvelos\n" + ruta + u"\nAcceso denegado."},
      {"fsync-carpeta", EIO, u""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.llamada);
    prueba::Escribirbytes(datos + "tarvelo1.dat", anterior);
    bool fallada = false;
    prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
      // Returning 0 lets the call go on; only the first call of the wanted name fails, with the
      // case's code.
      if (fallada || std::string(l.nombre) != c.llamada) return 0;
      fallada = true;
      return c.codigo;
    });
    // Neither 0 nor an error code, so it stays -1 only if the save threw.
    int devuelto = -1;
    std::u16string texto;
    try {
      devuelto = Guardarordenacion(1, nueva);
    } catch (const Error& e) {
      texto = e.Texto();
    }
    // Removed before the checks, so that their own file calls are not watched.
    disco.Quitar();
    // Without this, a case whose call is never made would not be told apart from one handled well.
    EXPECT_TRUE(fallada);
    EXPECT_EQ(texto, c.texto);
    if (c.texto.empty()) {
      EXPECT_EQ(devuelto, c.codigo);
      EXPECT_EQ(prueba::Leerbytes(datos + "tarvelo1.dat").size(), 216u);
      EXPECT_NE(prueba::Leerbytes(datos + "tarvelo1.dat"), anterior);
    } else {
      EXPECT_EQ(prueba::Leerbytes(datos + "tarvelo1.dat"), anterior);
    }
    // No temporary file may remain, whichever call failed.
    EXPECT_EQ(prueba::Archivosde(datos), std::vector<std::string>{"tarvelo1.dat"});
  }
  EXPECT_EQ(Textodeordenacionsinasegurar(datos + "tarvelo1.dat", EIO),
            u"El tarvelo se guardó, pero el sistema no pudo confirmar que quedara grabado en el disco; si el "
            u"equipo se apagara ahora, podría perderse:\n" + ruta + u"\nError de entrada/salida.");
}

// Read back: the cells only when the file has exactly the shift's groups'
// rows; a file that is not there is no timetable, one that is there but of
// another size, or that does not open or read whole, is one nobody can check.
TEST_F(Ordenacion, SeLeeSoloEnteraYDelTamanoDeLosGrupos) {
  std::vector<int32_t> grilla(2 * 54, kCeldalibre);
  // Cell 7 of the second group, so that the two rows differ and a reader that mixed them up would
  // be caught.
  grilla[54 + 7] = 4;
  const struct {
    const char* nombre;
    const char* archivo;      // written before the read ("" none)
    // The file holds 2 groups, 432 bytes; a read that expects 1, 3 or 0 wants 216, 648 or 0 bytes
    // and is refused.
    std::size_t grupos;       // what the read expects
    prueba::Accesofallido::Fallo fallo;
    int codigo;
    Ordenacionleida::Estado estado;
    // Stays 0 when the file is refused for its size or for ending early, since no call failed;
    // otherwise it is the code of the call that did.
    int error;
  } casos[] = {
      {"entera", "tarvelo2.dat", 2, prueba::Accesofallido::ninguno, 0, Ordenacionleida::leida, 0},
      {"no esta", "", 2, prueba::Accesofallido::ninguno, 0, Ordenacionleida::falta, 0},
      {"la de otro turno", "tarvelo1.dat", 2, prueba::Accesofallido::ninguno, 0, Ordenacionleida::falta, 0},
      {"un grupo de mas", "tarvelo2.dat", 1, prueba::Accesofallido::ninguno, 0, Ordenacionleida::ilegible, 0},
      {"un grupo de menos", "tarvelo2.dat", 3, prueba::Accesofallido::ninguno, 0, Ordenacionleida::ilegible, 0},
      {"sin grupos", "tarvelo2.dat", 0, prueba::Accesofallido::ninguno, 0, Ordenacionleida::ilegible, 0},
      {"no abre", "tarvelo2.dat", 2, prueba::Accesofallido::abrir, EACCES, Ordenacionleida::ilegible, EACCES},
      {"falla al leer", "tarvelo2.dat", 2, prueba::Accesofallido::leer, EIO, Ordenacionleida::ilegible, EIO},
      {"se acorta al leer", "tarvelo2.dat", 2, prueba::Accesofallido::corta, 0, Ordenacionleida::ilegible, 0},
  };
  for (const auto& c : casos) {
    // Both names are cleared, or a file from the case before would be found by one that expects
    // none.
    boost::filesystem::remove(datos + "tarvelo1.dat");
    boost::filesystem::remove(datos + "tarvelo2.dat");
    if (*c.archivo) prueba::Escribirbytes(datos + c.archivo, prueba::Bytesde(grilla));
    prueba::Accesofallido acceso("tarvelo2.dat", c.fallo, c.codigo, 100);
    acceso.Instalar();
    const Ordenacionleida leida = Leerordenacion(datos, 2, c.grupos);
    EXPECT_EQ(leida.estado, c.estado) << c.nombre;
    EXPECT_EQ(leida.error, c.error) << c.nombre;
    // Cells come back only with the state leida; a file that fails half-way gives none of those
    // already read.
    EXPECT_EQ(leida.celdas, c.estado == Ordenacionleida::leida ? grilla : std::vector<int32_t>{}) << c.nombre;
    EXPECT_EQ(acceso.abiertos, 0) << c.nombre;  // closed again
  }
  // A folder in its place is there, and is no timetable.
  boost::filesystem::remove(datos + "tarvelo2.dat");
  boost::filesystem::create_directory(datos + "tarvelo2.dat");
  const Ordenacionleida carpeta = Leerordenacion(datos, 2, 2);
  EXPECT_EQ(carpeta.estado, Ordenacionleida::ilegible);
  // Told by a code of its own and not by 0, which would look like a file of the wrong size.
  EXPECT_EQ(carpeta.error, tarvelo::es::kNoregular);
  // Nothing is read from a relative path.
  EXPECT_EQ(Leerordenacion("", 2, 2).estado, Ordenacionleida::falta);
}

}  // namespace
}  // namespace tarvelo
