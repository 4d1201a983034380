// Writing set files: the header and images byte for byte, what is packed and
// what is not, and every failure leaving the target file as it was.
#include "sets/archivodeconjunto.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <boost/filesystem.hpp>

#include "sets/guardar.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/sets/ayuda.h"
#include "tests/support/carpetas.h"
#include "tests/support/procesos.h"

namespace tarvelo {
namespace {

using prueba::Existe;

using prueba::Bytes;
using prueba::Hex;
using prueba::Leerbytes;
using prueba::Patron;
using prueba::Texto;
using prueba::Unir;

const std::string kAcmanana =
    "acma\xC3\xB1"
    "ana.dat";  // on disk, UTF-8

class Empaquetado : public prueba::Conconjuntos {
 public:  // the failure table prepares through these
  using Conconjuntos::datos;
  void Poner(const std::string& nombre, const Bytes& bytes) {
    prueba::Escribirbytes(datos + nombre, bytes);
  }

 protected:
  Resultadodeguardado Guardar(const std::string& nombre) {
    return Guardarconjuntocomo(datos, Ruta(nombre));
  }
  // The same while no file may grow past `tope` bytes: a write beyond fails
  // as on a full disk.
  Resultadodeguardado Guardarcontope(const std::string& nombre, rlim_t tope) {
    rlimit antes{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = tope;
    const auto xfsz = signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    Resultadodeguardado r = Guardar(nombre);
    setrlimit(RLIMIT_FSIZE, &antes);
    signal(SIGXFSZ, xfsz);
    return r;
  }
  std::string Conjunto(const std::string& nombre) const { return conjuntos + nombre; }
  bool Haytemporal() const { return Existe(datos + kArchivotemporal); }
  // How the notice of a save into a set file of that folder that failed begins.
  std::u16string Nosalvo(const std::string& nombre) const {
    return u"No se pudo guardar el conjunto\n" + Utf8aUtf16(Conjunto(nombre)) + u"\n";
  }
  // The text a packing of this list fails with.
  std::u16string Fallo(const Listademiembros& lista) {
    try {
      Generararchivodedatos(datos, lista);
    } catch (const Error& f) {
      return f.Texto();
    }
    return u"(sin fallo)";
  }
};

TEST_F(Empaquetado, SinArchivosDeDatosSonDosBytes) {
  Poner("resumen.txt", Texto("no es un miembro"));
  prueba::Conmascara con(027);
  Resultadodeguardado r = Guardar("vacio.tvl");
  EXPECT_TRUE(r.guardado);
  EXPECT_FALSE(r.aviso);
  EXPECT_EQ(Leerbytes(Conjunto("vacio.tvl")), Hex("30 20"));
  EXPECT_EQ(prueba::Permisos(Conjunto("vacio.tvl")), 0640u);  // the user's, as his umask says
  EXPECT_FALSE(Haytemporal());
}

TEST_F(Empaquetado, ElEjemploDeTresMiembrosOcupa1255Bytes) {
  Poner(kAcmanana, Patron(248, 1));
  Poner("indice.dat", Patron(112, 2));
  Poner("mat1.dat", Patron(848, 3));
  ASSERT_TRUE(Guardar("tres.tvl").guardado);
  Bytes cabecera = Hex(
      "33 20 61 63 6D 61 F1 61 6E 61 2E 64 61 74 20 32 34 38 20 69 6E 64 69 63 65 2E 64 61 74 20"
      "31 31 32 20 6D 61 74 31 2E 64 61 74 20 38 34 38 20");
  ASSERT_EQ(cabecera.size(), 47u);
  Bytes esperado = Unir({cabecera, Patron(248, 1), Patron(112, 2), Patron(848, 3)});
  EXPECT_EQ(esperado.size(), 1255u);
  EXPECT_EQ(Leerbytes(Conjunto("tres.tvl")), esperado);
}

TEST_F(Empaquetado, OrdenAscendenteDeBytesMayusculasPrimero) {
  Poner("actarde.dat", Texto("T"));
  Poner("acnoche.dat", Texto("N"));
  Poner(kAcmanana, Texto("M"));
  Poner("Zeta.dat", Texto("Z"));
  Poner("a.dat", Texto("A"));
  ASSERT_TRUE(Guardar("orden.tvl").guardado);
  EXPECT_EQ(Leerbytes(Conjunto("orden.tvl")),
            Unir({Texto("5 Zeta.dat 1 a.dat 1 acma"), Hex("F1"),
                  Texto("ana.dat 1 acnoche.dat 1 actarde.dat 1 ZAMNT")}));
}

TEST_F(Empaquetado, SoloSeEmpaquetanLosArchivosPuntoDat) {
  Poner("resumen.txt", Texto("resumen"));
  Poner("Tarvelo_Log.log", Texto("log"));
  Poner("temp.tvl", Texto("un conjunto viejo"));
  Poner("mayusculas.DAT", Texto("no"));
  Poner("con blanco.dat", Texto("no"));      // the format cannot carry it
  Poner("barra\\inversa.dat", Texto("no"));  // nor could ours be read back
  Poner(".dat", Texto("si"));
  Poner("mat1.dat", Texto("materias"));
  ASSERT_EQ(mkdir((datos + "carpeta").c_str(), 0700), 0);
  // Not data files by their names, whatever they are: not even opened.
  ASSERT_EQ(mkdir((datos + "carpeta.DAT").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((datos + "tubo con blanco.dat").c_str(), 0600), 0);
  ASSERT_EQ(symlink("no-esta", (datos + "enlace\\roto.dat").c_str()), 0);
  ASSERT_TRUE(Guardar("solo.tvl").guardado);
  EXPECT_EQ(Leerbytes(Conjunto("solo.tvl")), Texto("2 .dat 2 mat1.dat 8 simaterias"));
  EXPECT_FALSE(Haytemporal());  // the left-over work copy went, the new one was moved
}

// The data files are what the store reads by name: through a link it reads
// the file the link leads to, so the set carries that file's bytes under the
// link's name, with that file's size (not the link's own). (Teacher files:
// a timetable of bytes like these would not fit its records and would go.)
TEST_F(Empaquetado, UnEnlaceAUnArchivoSeEmpaquetaConLosBytesDelArchivo) {
  const std::string fuera = entorno.Raiz() + "/fuera/";
  ASSERT_EQ(mkdir(fuera.c_str(), 0700), 0);
  prueba::Escribirbytes(fuera + "materias.bin", Patron(1000, 5));
  prueba::Escribirbytes(fuera + "profesores.bin", Patron(3, 6));
  Poner("mat1.dat", Texto("materias"));
  ASSERT_EQ(symlink((fuera + "materias.bin").c_str(), (datos + "mat2.dat").c_str()), 0);
  // Relative to the data folder, and a link to that link.
  ASSERT_EQ(symlink("../../../fuera/profesores.bin", (datos + "actarde.dat").c_str()), 0);
  ASSERT_EQ(symlink("actarde.dat", (datos + "acnoche.dat").c_str()), 0);
  const auto carpeta = prueba::Instantaneasinseguir(datos);
  const auto otros = prueba::Instantaneasinseguir(fuera);

  EXPECT_EQ(Listarmiembros(datos), (Listademiembros{{"acnoche.dat", 3},
                                                     {"actarde.dat", 3},
                                                     {"mat1.dat", 8},
                                                     {"mat2.dat", 1000}}));
  Resultadodeguardado r = Guardar("enlaces.tvl");
  EXPECT_TRUE(r.guardado);
  EXPECT_FALSE(r.aviso);
  EXPECT_EQ(Leerbytes(Conjunto("enlaces.tvl")),
            Unir({Texto("4 acnoche.dat 3 actarde.dat 3 mat1.dat 8 mat2.dat 1000 "), Patron(3, 6), Patron(3, 6),
                  Texto("materias"), Patron(1000, 5)}));
  // The links and the files they lead to are only read; beside them, the
  // note now names the set file.
  auto ahora = prueba::Instantaneasinseguir(datos);
  EXPECT_EQ(ahora.erase(kNotadeconjunto), 1u);
  EXPECT_EQ(ahora, carpeta);
  EXPECT_EQ(prueba::Instantaneasinseguir(fuera), otros);
}

// The ten files of a complete data set, as they are named on disk.
const char* const kArchivosdedatos[] = {kAcmanana.c_str(), "acnoche.dat",  "actarde.dat",
                                        "indice.dat",      "mat1.dat",     "mat2.dat",
                                        "mat3.dat",        "tarvelo1.dat", "tarvelo2.dat",
                                        "tarvelo3.dat"};

// A data file that the store could not read either is never left out of the
// set unseen: the save is refused, naming the file with its whole path and
// what is wrong with it, before anything is written. The old set file and
// the data folder stay exactly as they were; opening none of these waits.
TEST_F(Empaquetado, UnArchivoDeDatosQueNoSePuedeLeerRechazaElGuardado) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string fuera = entorno.Raiz() + "/fuera/";
  ASSERT_EQ(mkdir(fuera.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((fuera + "tuberia").c_str(), 0600), 0);
  struct Caso {
    const char* que;
    const char* nombre;
    std::function<void(const std::string& ruta)> preparar;
    std::u16string motivo;
  };
  const Caso casos[] = {
      {"una carpeta", "indice.dat",
       [](const std::string& ruta) { ASSERT_EQ(mkdir(ruta.c_str(), 0700), 0); },
       u"Es una carpeta, no un archivo de datos."},
      {"una tubería con nombre", "mat2.dat",
       [](const std::string& ruta) { ASSERT_EQ(mkfifo(ruta.c_str(), 0600), 0); },
       u"Es una tubería con nombre, no un archivo de datos."},
      {"un socket", "tarvelo1.dat", [](const std::string& ruta) { prueba::Crearsocket(ruta); },
       u"Es un socket, no un archivo de datos."},
      {"un enlace a /dev/null", kArchivosdedatos[0],
       [](const std::string& ruta) { ASSERT_EQ(symlink("/dev/null", ruta.c_str()), 0); },
       u"Es un dispositivo, no un archivo de datos."},
      {"un ciclo de enlaces", "actarde.dat",
       [](const std::string& ruta) { ASSERT_EQ(symlink("actarde.dat", ruta.c_str()), 0); },
       u"Es un vínculo simbólico que no lleva a ningún archivo: sus vínculos forman un ciclo."},
      {"un enlace roto", "tarvelo3.dat",
       [&](const std::string& ruta) { ASSERT_EQ(symlink((fuera + "no-esta").c_str(), ruta.c_str()), 0); },
       u"Es un vínculo simbólico a un archivo que no existe."},
      {"un enlace a una carpeta", "acnoche.dat",
       [&](const std::string& ruta) { ASSERT_EQ(symlink(fuera.c_str(), ruta.c_str()), 0); },
       u"Es una carpeta, no un archivo de datos."},
      {"un enlace a una tubería", "mat3.dat",
       [&](const std::string& ruta) { ASSERT_EQ(symlink((fuera + "tuberia").c_str(), ruta.c_str()), 0); },
       u"Es una tubería con nombre, no un archivo de datos."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    boost::filesystem::remove_all(datos);
    datos = prueba::Carpetadedatos();
    int semilla = 0;
    for (const char* nombre : kArchivosdedatos)
      if (std::string_view(nombre) != c.nombre) Poner(nombre, Patron(50, ++semilla));
    ASSERT_NO_FATAL_FAILURE(c.preparar(datos + c.nombre));
    prueba::Escribirbytes(Conjunto("destino.tvl"), Texto("anterior"));
    const auto antes = prueba::Instantaneasinseguir(datos);
    ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] { Guardar("destino.tvl"); }));

    Resultadodeguardado r = Guardar("destino.tvl");
    EXPECT_FALSE(r.guardado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(*r.aviso,
              Avisosimple(Nosalvo("destino.tvl") + u"No se puede leer el archivo de datos\n" +
                          Utf8aUtf16(datos + c.nombre) + u"\n" + c.motivo));
    EXPECT_EQ(Leerbytes(Conjunto("destino.tvl")), Texto("anterior"));
    EXPECT_EQ(prueba::Instantaneasinseguir(datos), antes);
  }
}

// A data file larger than any file of its name can be (sparse: it takes no
// room on the disk) is one the store refuses to read and an open refuses as
// a member: the save names it with its size and its bound instead of packing
// it, and writes nothing. One byte less is packed.
TEST_F(Empaquetado, UnArchivoMayorQueSuTopeRechazaElGuardado) {
  const struct {
    const char* nombre;
    std::uint64_t tamano;
    bool guardado;
  } casos[] = {
      {"mat1.dat", Tamanomaximo("mat1.dat") + 1, false},
      {"acnoche.dat", Tamanomaximo("acnoche.dat") + 1, false},
      {"tarvelo2.dat", Tamanomaximo("tarvelo2.dat") + 1, false},
      {"mat1.dat", std::uint64_t(1) << 40, false},
      {"acnoche.dat", Tamanomaximo("acnoche.dat"), true},
  };
  for (const auto& c : casos) {
    Poner(kAcmanana, Patron(50, 1));
    const std::string ruta = datos + c.nombre;
    prueba::Escribirbytes(ruta, {});
    ASSERT_EQ(truncate(ruta.c_str(), off_t(c.tamano)), 0);
    prueba::Escribirbytes(Conjunto("destino.tvl"), Texto("anterior"));
    // A save that packed a file refused would write it into the work copy:
    // no file may grow past 64 MiB meanwhile, so such a fault fails the test
    // at once instead of filling the disk.
    Resultadodeguardado r = Guardarcontope("destino.tvl", 64 << 20);
    EXPECT_EQ(r.guardado, c.guardado) << c.nombre << " " << c.tamano;
    if (c.guardado) {
      EXPECT_FALSE(r.aviso) << c.nombre;
      int error = 0;
      EXPECT_GT(Tamanodearchivo(Conjunto("destino.tvl"), error), std::int64_t(c.tamano)) << c.nombre;
    } else {
      ASSERT_TRUE(r.aviso) << c.nombre;
      EXPECT_EQ(r.aviso->texto, Nosalvo("destino.tvl") + u"No se puede leer el archivo de datos\n" +
                                    Utf8aUtf16(ruta) + u"\nOcupa " + Textodebytes(c.tamano) + u" bytes, más de los " +
                                    Textodebytes(Tamanomaximo(c.nombre)) +
                                    u" que puede ocupar: ningún turno tiene tantos datos.")
          << c.nombre;
      EXPECT_EQ(Leerbytes(Conjunto("destino.tvl")), Texto("anterior")) << c.nombre;
    }
    EXPECT_FALSE(Existe(datos + kArchivotemporal)) << c.nombre;
    int error = 0;
    EXPECT_EQ(Tamanodearchivo(ruta, error), std::int64_t(c.tamano)) << c.nombre;
    ASSERT_EQ(unlink(ruta.c_str()), 0);
  }
}

// Whichever of the files it is: every shift's teachers and subjects, the
// tree's index and every timetable.
TEST_F(Empaquetado, NingunArchivoDeDatosFaltaSinAviso) {
  for (const char* roto : kArchivosdedatos) {
    SCOPED_TRACE(roto);
    boost::filesystem::remove_all(datos);
    datos = prueba::Carpetadedatos();
    for (const char* nombre : kArchivosdedatos)
      if (std::string_view(nombre) != roto) Poner(nombre, Texto("datos"));
    ASSERT_EQ(symlink("no-esta", (datos + roto).c_str()), 0);
    Resultadodeguardado r = Guardar("destino.tvl");
    EXPECT_FALSE(r.guardado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->texto,
              Nosalvo("destino.tvl") + u"No se puede leer el archivo de datos\n" +
                  Utf8aUtf16(datos + roto) + u"\nEs un vínculo simbólico a un archivo que no existe.");
    EXPECT_FALSE(Existe(Conjunto("destino.tvl")));
  }
}

// Of several, the first in the set's order is named, whatever order the
// folder lists them in: the same message every time.
TEST_F(Empaquetado, DeVariosIlegiblesSeNombraElPrimeroPorNombre) {
  for (const char* nombre : kArchivosdedatos)
    ASSERT_EQ(symlink("no-esta", (datos + nombre).c_str()), 0);
  Resultadodeguardado r = Guardar("destino.tvl");
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto,
            Nosalvo("destino.tvl") + u"No se puede leer el archivo de datos\n" +
                Utf8aUtf16(datos + kAcmanana) +
                u"\nEs un vínculo simbólico a un archivo que no existe.");
}

// A file the user may not read. Root reads every file, so as root (in CI)
// the save runs in a child that has become "nobody", over a data folder of
// that user; as a user, in a child of the same user.
TEST_F(Empaquetado, UnArchivoSinPermisoDeLecturaRechazaElGuardado) {
  std::string carpeta = datos;
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chmod(entorno.Raiz().c_str(), 0711), 0);
    carpeta = entorno.Raiz() + "/ajena/";
    ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
  }
  prueba::Escribirtexto(carpeta + "mat1.dat", "materias");
  prueba::Escribirtexto(carpeta + "mat2.dat", "privadas");
  prueba::Escribirtexto(carpeta + "destino.tvl", "anterior");
  ASSERT_EQ(chmod((carpeta + "mat2.dat").c_str(), 0200), 0);
  if (root) {
    for (const char* n : {"", "mat1.dat", "mat2.dat", "destino.tvl"}) {
      ASSERT_EQ(chown((carpeta + n).c_str(), prueba::kUsuariosinprivilegios,
                      prueba::kUsuariosinprivilegios),
                0);
    }
  }
  const auto antes = prueba::Instantaneasinseguir(carpeta);

  const prueba::Salidasinprivilegios s = prueba::Sinprivilegios([&] {
    Resultadodeguardado r = Guardarconjuntocomo(carpeta, Utf8aUtf16(carpeta + "destino.tvl"));
    return std::string(r.guardado ? "guardado" : "no guardado") + "|" +
           (r.aviso ? Utf16aUtf8(r.aviso->texto) : "sin aviso");
  });
  ASSERT_TRUE(s.soltado) << "the child could not stop being root";
  ASSERT_TRUE(s.texto) << "the child did not end by itself";
  EXPECT_EQ(*s.texto, "no guardado|No se pudo guardar el conjunto\n" + carpeta + "destino.tvl\nNo se puede leer el archivo "
                      "de datos\n" +
                          carpeta + "mat2.dat\nAcceso denegado.");
  EXPECT_EQ(prueba::Instantaneasinseguir(carpeta), antes);
}

// An entry that changed between the listing and the packing is opened as the
// listing opens it: a link to a file is followed, and what no longer opens
// as a regular file (a pipe, now) is named as a member that cannot be opened,
// without waiting on it.
TEST_F(Empaquetado, UnMiembroQueCambioTrasListarseSeAbreComoAlListarlo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string otro = entorno.Raiz() + "/otro.txt";
  prueba::Escribirtexto(otro, "materias");
  ASSERT_EQ(symlink(otro.c_str(), (datos + "mat1.dat").c_str()), 0);
  Generararchivodedatos(datos, {{"mat1.dat", 8}});
  EXPECT_EQ(Leerbytes(datos + kArchivotemporal), Texto("1 mat1.dat 8 materias"));

  ASSERT_EQ(mkfifo((datos + "mat2.dat").c_str(), 0600), 0);
  ASSERT_NO_FATAL_FAILURE(prueba::Terminasinesperar([&] { Fallo({{"mat2.dat", 8}}); }));
  EXPECT_EQ(Fallo({{"mat2.dat", 8}}),
            u"mat2.dat - Se ha producido un error al generar el archivo de datos.\n"
            u"Es una tubería con nombre, no un archivo de datos.");
  EXPECT_FALSE(Haytemporal());
}

// A read that fails (here the start of the process's own memory, which is
// never mapped) is told with the file it failed on, not as a set of the
// wrong length.
TEST_F(Empaquetado, UnaLecturaFallidaNombraElArchivo) {
  ASSERT_EQ(symlink("/proc/self/mem", (datos + "mat1.dat").c_str()), 0);
  EXPECT_EQ(Fallo({{"mat1.dat", 10}}),
            u"No se puede leer el archivo de datos\n" +
                Utf8aUtf16(datos) + u"mat1.dat\nError de entrada/salida.");
  EXPECT_FALSE(Haytemporal());
}

TEST_F(Empaquetado, UnMiembroGrandeSeCopiaEnTrozos) {
  Bytes grande = Patron(300000, 9);
  Poner("mat1.dat", grande);
  ASSERT_TRUE(Guardar("grande.tvl").guardado);
  EXPECT_EQ(Leerbytes(Conjunto("grande.tvl")), Unir({Texto("1 mat1.dat 300000 "), grande}));
}

TEST_F(Empaquetado, GuardarEncimaReemplazaElArchivoEntero) {
  prueba::Escribirbytes(Conjunto("viejo.tvl"), Patron(5000, 4));
  chmod(Conjunto("viejo.tvl").c_str(), 0644);
  Poner("mat2.dat", Texto("xyz"));
  ASSERT_TRUE(Guardar("viejo.tvl").guardado);
  Bytes primero = Leerbytes(Conjunto("viejo.tvl"));
  EXPECT_EQ(primero, Texto("1 mat2.dat 3 xyz"));
  EXPECT_EQ(prueba::Permisos(Conjunto("viejo.tvl")), 0644u);  // the mode it had
  ASSERT_TRUE(Guardar("viejo.tvl").guardado);
  EXPECT_EQ(Leerbytes(Conjunto("viejo.tvl")), primero);
}

TEST_F(Empaquetado, SinNombreNoSeGuardaNiSeAvisa) {
  Poner("mat1.dat", Texto("m"));
  Resultadodeguardado r = Guardarconjuntocomo(datos, u"");
  EXPECT_FALSE(r.guardado);
  EXPECT_FALSE(r.aviso);
  EXPECT_FALSE(Haytemporal());
}

TEST_F(Empaquetado, SinCarpetaDeDatosNoEsUnGuardadoLogrado) {
  Resultadodeguardado r =
      Guardarconjuntocomo(entorno.Raiz() + "/no/existe/", Utf8aUtf16(Conjunto("nada.tvl")));
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(*r.aviso, Avisosimple(u"No hay datos generados por la aplicación."));
  EXPECT_FALSE(Existe(Conjunto("nada.tvl")));
}

// Failures while packing: the message, the target untouched, no work copy left.
TEST_F(Empaquetado, FallosAlEmpaquetar) {
  struct Caso {
    const char* que;
    std::function<void(Empaquetado&)> preparar;
    std::u16string texto;
  };
  const Caso casos[] = {
      {"un nombre sin byte de Windows-1252",
       [](Empaquetado& t) {
         t.Poner(
             "\xC5\x91"
             "dulo.dat",
             Texto("x"));
       },
       u"?dulo.dat - Se ha producido un error al generar el archivo de datos.\n"
       u"Su nombre tiene caracteres que un conjunto no puede guardar."},
      // Its "?" form names another file: that one must not be packed in its
      // place with the first one's size.
      {"un nombre sin byte de Windows-1252 junto al de su forma con ?",
       [](Empaquetado& t) {
         t.Poner("?dulo.dat", Patron(40, 3));
         t.Poner(
             "\xC5\x91"
             "dulo.dat",
             Texto("x"));
       },
       u"?dulo.dat - Se ha producido un error al generar el archivo de datos.\n"
       u"Su nombre tiene caracteres que un conjunto no puede guardar."},
      {"un nombre que no es UTF-8 junto al de su forma con ?",
       [](Empaquetado& t) {
         t.Poner("a?.dat", Patron(40, 3));
         t.Poner("a\xFF.dat", Texto("x"));
       },
       u"a?.dat - Se ha producido un error al generar el archivo de datos.\n"
       u"Su nombre tiene caracteres que un conjunto no puede guardar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    boost::filesystem::remove_all(datos);
    datos = prueba::Carpetadedatos();
    Poner("mat1.dat", Texto("materias"));
    prueba::Escribirbytes(Conjunto("destino.tvl"), Texto("anterior"));
    c.preparar(*this);
    Resultadodeguardado r = Guardar("destino.tvl");
    EXPECT_FALSE(r.guardado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->texto, Nosalvo("destino.tvl") + c.texto);
    EXPECT_TRUE(r.aviso->simple);
    EXPECT_EQ(Leerbytes(Conjunto("destino.tvl")), Texto("anterior"));
    EXPECT_FALSE(Haytemporal());
  }
}

TEST_F(Empaquetado, UnMiembroQueYaNoEstaSeNombraEnElMensaje) {
  Poner("mat1.dat", Texto("m"));
  EXPECT_EQ(Fallo({{"acma\xF1"
                    "ana.dat",
                    0},
                   {"mat1.dat", 1}}),
            u"acmañana.dat - Se ha producido un error al generar el archivo de datos.\n"
            u"No existe el archivo o el directorio.");
  EXPECT_FALSE(Haytemporal());
}

TEST_F(Empaquetado, UnMiembroQueEncogioNoEscribeBytesSinLeer) {
  Poner("mat1.dat", Patron(50, 1));
  EXPECT_EQ(Fallo({{"mat1.dat", 100}}),
            u"Error al guardar el archivo de datos.\nVerifique que tiene los permisos necesarios.");
  EXPECT_FALSE(Haytemporal());
}

TEST_F(Empaquetado, UnMiembroQueCrecioDaSoloLosBytesListados) {
  Poner("mat1.dat", Patron(20, 1));
  Generararchivodedatos(datos, {{"mat1.dat", 10}});
  Bytes primeros = Patron(20, 1);
  primeros.resize(10);
  EXPECT_EQ(Leerbytes(datos + kArchivotemporal), Unir({Texto("1 mat1.dat 10 "), primeros}));
  EXPECT_EQ(prueba::Permisos(datos + kArchivotemporal), 0600u);
}

TEST_F(Empaquetado, UnaEscrituraFallidaDejaElDestinoIntacto) {
  Poner("mat1.dat", Patron(4000, 1));
  prueba::Escribirbytes(Conjunto("destino.tvl"), Texto("anterior"));
  Resultadodeguardado r = Guardarcontope("destino.tvl", 1000);
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, Nosalvo("destino.tvl") + u"Se ha producido un error al generar el archivo de datos.\n" +
                                Utf8aUtf16(datos) + u"temp.tvl\nEl archivo es demasiado grande.");
  EXPECT_EQ(Leerbytes(Conjunto("destino.tvl")), Texto("anterior"));
  EXPECT_FALSE(Haytemporal());
}

TEST_F(Empaquetado, UnTrasladoFallidoDejaLaCopiaDeTrabajoYElSiguienteGuardadoFunciona) {
  Poner("mat1.dat", Texto("m"));
  Resultadodeguardado r = Guardar("falta/destino.tvl");
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(*r.aviso, Avisosimple(Nosalvo("falta/destino.tvl") + u"No existe el archivo o el directorio."));
  EXPECT_EQ(Leerbytes(datos + kArchivotemporal), Texto("1 mat1.dat 1 m"));
  ASSERT_TRUE(Guardar("destino.tvl").guardado);
  EXPECT_EQ(Leerbytes(Conjunto("destino.tvl")), Texto("1 mat1.dat 1 m"));
  EXPECT_FALSE(Haytemporal());
}

TEST_F(Empaquetado, AOtroSistemaDeArchivosSeCopiaEntero) {
  // Debian's /dev/shm is a file system of its own, never the temporary
  // folder's (unless TMPDIR is put there).
  struct stat a, b;
  ASSERT_EQ(stat("/dev/shm", &b), 0) << "no /dev/shm";
  ASSERT_EQ(stat(datos.c_str(), &a), 0);
  ASSERT_NE(a.st_dev, b.st_dev) << "the data folder is on /dev/shm's file system: TMPDIR must lie elsewhere";
  const std::string destino = "/dev/shm/tarvelo-prueba-" + std::to_string(getpid()) + ".tvl";
  // Removed whatever the outcome: it lies outside the test's folders.
  struct Quitar {
    const std::string& ruta;
    ~Quitar() { unlink(ruta.c_str()); }
  } quitar{destino};
  Poner("mat1.dat", Patron(100000, 2));
  prueba::Conmascara con(022);
  Resultadodeguardado r = Guardarconjuntocomo(datos, Utf8aUtf16(destino));
  EXPECT_TRUE(r.guardado);
  EXPECT_EQ(Leerbytes(destino), Unir({Texto("1 mat1.dat 100000 "), Patron(100000, 2)}));
  EXPECT_EQ(prueba::Permisos(destino), 0644u);
  EXPECT_FALSE(Haytemporal());
}

TEST(Nombresdemiembro, LoQueUnConjuntoPuedeLlevar) {
  for (const char* bueno : {"mat1.dat",
                            "acma\xF1"
                            "ana.dat",
                            ".dat", "a.b.dat", "\x80uro.dat"})
    EXPECT_TRUE(Nombredemiembrovalido(bueno)) << bueno;
  for (const std::string& malo : std::vector<std::string>{
           "", ".", "..", "temp.tvl", "mat1.DAT", "mat1.dat.bak", "../x.dat", "/etc/x.dat",
           "..\\x.dat", "c:x.dat", "con blanco.dat", "tab\t.dat", std::string("nu\0l.dat", 8),
           "\x81.dat", "\x7F.dat", std::string(252, 'a') + ".dat"})
    EXPECT_FALSE(Nombredemiembrovalido(malo)) << malo;
  // 251 letters + ".dat" fits; "ñ" twice as long on disk does not.
  EXPECT_TRUE(Nombredemiembrovalido(std::string(251, 'a') + ".dat"));
  EXPECT_FALSE(Nombredemiembrovalido(std::string(200, '\xF1') + ".dat"));
  EXPECT_EQ(Nombreendisco("acma\xF1"
                          "ana.dat"),
            kAcmanana);
}

// A member is refused when it is larger than a data file of its name can be
// (store/limites.h): the name on disk chooses the bound; at the bound it
// passes. Unpacking refuses it, named, before it reads or writes a byte: a
// header that claims the size is enough, no file behind it.
TEST(Miembrosdemasiado, CadaNombreConSuTope) {
  struct Caso {
    const char* nombre;  // Windows-1252, as in the header
    std::uint64_t tope;
  };
  const Caso casos[] = {{"acma\xF1" "ana.dat", 17242323}, {"mat3.dat", 58957623},
                        {"tarvelo1.dat", 30034800},       {"indice.dat", 4194304},
                        {"otro.dat", 58957623}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Contenidodeconjunto contenido;
    contenido.miembros = {{"actarde.dat", 124, 10}, {c.nombre, c.tope, 134}};
    EXPECT_EQ(Miembrodemasiado(contenido), nullptr);
    contenido.miembros[1].tamano = c.tope + 1;
    EXPECT_EQ(Miembrodemasiado(contenido), &contenido.miembros[1]);
  }
}

TEST_F(Empaquetado, UnMiembroMayorQueSuNombrePermiteNoSeDesempaqueta) {
  const std::string carpeta = datos + "nuevos/";
  ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
  Contenidodeconjunto contenido;
  contenido.miembros = {{"acma\xF1" "ana.dat", 17242324, 10}, {"mat1.dat", 0, 17242334}};
  try {
    Generararchivosauxiliares(-1, contenido, carpeta, "/c/grande.tvl");
    ADD_FAILURE() << "unpacked";
  } catch (const Error& e) {
    EXPECT_EQ(e.Texto(), u"Error en generación de archivos auxiliares:\n/c/grande.tvl\nEl archivo de Tarvelo guarda "
                         u"un archivo más grande de lo que puede ser uno de sus datos:\nacma\u00F1ana.dat\nOcupa "
                         u"17.242.324 bytes, más de los 17.242.323 que puede ocupar: ningún turno tiene tantos datos.");
  }
  EXPECT_TRUE(prueba::Instantanea(carpeta).empty());
}

// The data of a set at its largest (the program's ten files, each at the
// most its name allows) is a set; a byte more, however the members are
// named and however many, is not, and nothing of it is unpacked.
TEST_F(Empaquetado, LosMiembrosNoSumanMasQueLosDatosDeUnConjunto) {
  Contenidodeconjunto contenido;
  std::uint64_t total = 0;
  for (const char* n : {"acma\xF1" "ana.dat", "acnoche.dat", "actarde.dat", "indice.dat", "mat1.dat", "mat2.dat",
                        "mat3.dat", "tarvelo1.dat", "tarvelo2.dat", "tarvelo3.dat"}) {
    const std::uint64_t tamano = Tamanomaximo(Nombreendisco(n));
    contenido.miembros.push_back({n, tamano, total});
    total += tamano;
  }
  EXPECT_EQ(total, Tamanomaximodedatos());
  EXPECT_EQ(Conjuntodemasiado(contenido), 0u);
  contenido.miembros.push_back({"zz.dat", 1, total});
  EXPECT_EQ(Conjuntodemasiado(contenido), total + 1);
  // Names the program does not use count the same.
  Contenidodeconjunto ajenos;
  for (int i = 0; i < 6; ++i) ajenos.miembros.push_back({"x" + std::to_string(i) + ".dat", Tamanomaximo("x.dat"), 0});
  EXPECT_EQ(Conjuntodemasiado(ajenos), 6 * Tamanomaximo("x.dat"));
  const std::string carpeta = datos + "nuevos/";
  ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
  try {
    Generararchivosauxiliares(-1, ajenos, carpeta, "/c/ajenos.tvl");
    ADD_FAILURE() << "unpacked";
  } catch (const Error& e) {
    EXPECT_EQ(e.Texto(), Textodeconjuntodemasiado("/c/ajenos.tvl", 6 * Tamanomaximo("x.dat"), Tamanomaximodedatos()));
  }
  EXPECT_TRUE(prueba::Instantanea(carpeta).empty());
}

}  // namespace
}  // namespace tarvelo
