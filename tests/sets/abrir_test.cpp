// Opening set files built by hand, byte for byte: what they open to, and the
// damaged and hostile ones refused with the working set left byte-identical.
#include "sets/abrir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "durable/intercambio.h"
#include "sets/archivodeconjunto.h"
#include "sets/guardar.h"
#include "sets/mensajes.h"
#include "sets/nota.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/sets/ayuda.h"
#include "tests/support/carpetas.h"
#include "tests/support/conjuntos.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Existe;

using prueba::Bytes;
using prueba::Hex;
using prueba::Instantanea;
using prueba::Leerbytes;
using prueba::Patron;
using prueba::Texto;
using prueba::Unir;

const std::string kAcmanana =
    "acma\xC3\xB1"
    "ana.dat";

const Bytes kIndicenuevo = prueba::Indicenuevo();
const Bytes kConjuntonuevo = prueba::Conjuntonuevo();

// A whole set of ten members: its 150-byte header, and each member's bytes.
const Bytes kCabeceradediez =
    Hex("31 30 20"
        "61 63 6D 61 F1 61 6E 61 2E 64 61 74 20 32 34 38 20"  // acmañana.dat 248
        "61 63 6E 6F 63 68 65 2E 64 61 74 20 31 32 34 20"     // acnoche.dat 124
        "61 63 74 61 72 64 65 2E 64 61 74 20 30 20"           // actarde.dat 0
        "69 6E 64 69 63 65 2E 64 61 74 20 31 30 33 34 20"     // indice.dat 1034
        "6D 61 74 31 2E 64 61 74 20 38 34 38 20"              // mat1.dat 848
        "6D 61 74 32 2E 64 61 74 20 30 20"                    // mat2.dat 0
        "6D 61 74 33 2E 64 61 74 20 34 32 34 20"              // mat3.dat 424
        "74 61 72 76 65 6C 6F 31 2E 64 61 74 20 32 31 36 20"  // tarvelo1.dat 216
        "74 61 72 76 65 6C 6F 32 2E 64 61 74 20 30 20"        // tarvelo2.dat 0
        "74 61 72 76 65 6C 6F 33 2E 64 61 74 20 30 20");      // tarvelo3.dat 0

// Shift 1's timetable is true of its subjects: a save keeps no other.
std::map<std::string, Bytes> Diezmiembros() {
  const prueba::Turnoconordenacion manana = prueba::Turnoverdadero(2, 5);
  return {{kAcmanana, Patron(248, 1)},        {"acnoche.dat", Patron(124, 2)},
          {"actarde.dat", {}},                {"indice.dat", Patron(1034, 4)},
          {"mat1.dat", manana.asignaturas},   {"mat2.dat", {}},
          {"mat3.dat", Patron(424, 7)},       {"tarvelo1.dat", manana.ordenacion},
          {"tarvelo2.dat", {}},               {"tarvelo3.dat", {}}};
}

Bytes Conjuntodediez() {
  auto m = Diezmiembros();
  return Unir({kCabeceradediez, m[kAcmanana], m["acnoche.dat"], m["indice.dat"], m["mat1.dat"],
               m["mat3.dat"], m["tarvelo1.dat"]});
}

// A set of n empty members with distinct names "m0000.dat", "m0001.dat", ...
Bytes Conjuntodemiembrosvacios(int n) {
  std::string texto = std::to_string(n) + " ";
  char nombre[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(nombre, sizeof nombre, "m%04d.dat 0 ", i);
    texto += nombre;
  }
  return Texto(texto);
}

// While it lives, no file this process writes may grow past `bytes`.
class Limitedearchivo {
 public:
  explicit Limitedearchivo(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &antes);
    rlimit limite = antes;
    limite.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  }
  ~Limitedearchivo() {
    setrlimit(RLIMIT_FSIZE, &antes);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit antes;
};

class Apertura : public prueba::Conconjuntos {
 protected:
  void SetUp() override {
    Conconjuntos::SetUp();
    // The working set the user has now.
    prueba::Escribirbytes(datos + kAcmanana, Patron(372, 11));
    prueba::Escribirbytes(datos + "mat1.dat", Patron(1272, 12));
    prueba::Escribirbytes(datos + "indice.dat", Texto("1 - Turno ma\xC3\xB1"
                                                      "ana\r\n\tP\xC3\xA9rez, Ana\r\n"));
    prueba::Escribirbytes(datos + "tarvelo1.dat", Patron(432, 13));
    prueba::Escribirbytes(datos + "Tarvelo_Log.log", Texto("registro"));
  }
};

TEST_F(Apertura, CeroYUnBlancoEsUnConjuntoVacio) {
  Resultadodeapertura r = Ponerconjunto(datos, Archivo("vacio.tvl", Hex("30 20")));
  EXPECT_TRUE(r.cambiado);
  EXPECT_FALSE(r.aviso);
  EXPECT_TRUE(Datos().empty());
  // Only the log stays, and the set's note: no work copy, no private folder.
  EXPECT_EQ(Instantanea(datos),
            (std::map<std::string, Bytes>{{"Tarvelo_Log.log", Texto("registro")},
                                          {kNotadeconjunto, Texto(Textodenota(Ruta("vacio.tvl")))}}));
}

TEST_F(Apertura, ElConjuntoNuevoDe94Bytes) {
  ASSERT_EQ(kConjuntonuevo.size(), 94u);
  Resultadodeapertura r = Ponerconjunto(datos, Archivo("nuevo.tvl", kConjuntonuevo));
  EXPECT_TRUE(r.cambiado);
  EXPECT_EQ(Datos(), (std::map<std::string, Bytes>{
                         {kAcmanana, {}}, {"indice.dat", kIndicenuevo}, {"mat1.dat", {}}}));
  for (const auto& [nombre, bytes] : Datos()) EXPECT_EQ(prueba::Permisos(datos + nombre), 0600u);
}

TEST_F(Apertura, DiezMiembrosAbrenALosMismosArchivosYVuelvenAGuardarseIgual) {
  ASSERT_EQ(kCabeceradediez.size(), 150u);
  Bytes conjunto = Conjuntodediez();
  ASSERT_EQ(conjunto.size(), 150u + 248 + 124 + 1034 + 848 + 424 + 216);
  std::u16string archivo = Archivo("diez.tvl", conjunto);
  Resultadodeapertura r = Ponerconjunto(datos, archivo);
  ASSERT_TRUE(r.cambiado);
  EXPECT_EQ(Datos(), Diezmiembros());

  Resultadodeguardado g = Guardarconjuntocomo(datos, archivo);
  EXPECT_TRUE(g.guardado);
  EXPECT_EQ(Leerbytes(conjuntos + "diez.tvl"), conjunto);
}

TEST_F(Apertura, LasImagenesVanEnOrdenDeNombresYLoQueSigueSeIgnora) {
  // A header listing "mat1.dat" first still has "acmañana.dat"'s image first.
  Bytes conjunto = Unir({Texto("2 mat1.dat 3 acma"), Hex("F1"), Texto("ana.dat 2 AAmmm sobra")});
  ASSERT_TRUE(Ponerconjunto(datos, Archivo("orden.tvl", conjunto)).cambiado);
  EXPECT_EQ(Datos(),
            (std::map<std::string, Bytes>{{kAcmanana, Texto("AA")}, {"mat1.dat", Texto("mmm")}}));
}

// A disk that fails while the set is unpacked (a full one above all): the
// message names the file it failed on and the system's cause, the kind of
// failure in the program's own words; nothing of the working set changes.
TEST_F(Apertura, UnFalloAlDesempaquetarNombraElArchivoYLaCausa) {
  const std::u16string archivo = Archivo("diez.tvl", Conjuntodediez());
  const std::size_t largo = Conjuntodediez().size();
  const std::string trabajo = datos + kArchivotemporal;
  // Whether a call is the one to fail: its name, on a file of the unpacking
  // folder (a member, the set's note) or on the work copy.
  const auto desempaquetado = [&](const prueba::Llamada& l) {
    const std::string ruta = l.ruta ? l.ruta : prueba::Rutadedescriptor(l.fd);
    const std::string carpeta = ruta.substr(0, ruta.rfind('/'));
    return carpeta.size() > datos.size() && Escarpetadedesempaquetado(carpeta.substr(datos.size()));
  };
  enum Donde { desempaquetado_, copia, elegido };
  const struct Caso {
    const char* que;
    const char* llamada;
    Donde donde;      // the file of the call: in the unpacking folder, the work copy, the set file
    bool cabecera;    // a read of the header (from its start); else of a member's bytes
    int codigo;       // 0: the read ends early
    const char* miembro;  // the file named, in the unpacking folder
    std::u16string (*texto)(const std::string&, int);
  } casos[] = {
      {"un miembro que no se crea", "open", desempaquetado_, false, ENOSPC, "acma\xC3\xB1" "ana.dat",
       Textodemiembrosincrear},
      {"un miembro que no se escribe", "write", desempaquetado_, false, ENOSPC, "acma\xC3\xB1" "ana.dat",
       Textodemiembrosinescribir},
      {"un miembro que no llega al disco", "fsync", desempaquetado_, false, EIO, "acma\xC3\xB1" "ana.dat",
       Textodemiembrosinescribir},
      {"la nota que no se crea", "open", desempaquetado_, false, ENOSPC, nullptr, Textodemiembrosincrear},
      {"la nota que no se escribe", "write", desempaquetado_, false, ENOSPC, nullptr, Textodemiembrosinescribir},
      {"la copia que no se lee", "pread", copia, false, EIO, nullptr, Textodeconjuntosinleer},
      {"la copia que se acaba", "pread", copia, false, 0, nullptr, Textodeconjuntosinleer},
      // A header the disk does not let be read is no damaged set: its read
      // failed, and that is told.
      {"la cabecera de la copia que no se lee", "pread", copia, true, EIO, nullptr, Textodeaperturafallida},
      {"la cabecera del archivo elegido que no se lee", "pread", elegido, true, EIO, nullptr,
       Textodeaperturafallida},
  };
  const auto antes = Instantanea(datos);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::string fallida;  // the file of the call that failed
    const bool nota = std::string_view(c.que).find("nota") != std::string_view::npos;
    Resultadodeapertura r;
    {
      prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
        if (!fallida.empty() || std::string_view(l.nombre) != c.llamada) return 0;
        const std::string ruta = l.ruta ? l.ruta : prueba::Rutadedescriptor(l.fd);
        if (c.donde == copia && ruta != trabajo) return 0;
        if (c.donde == elegido && ruta != Utf16aUtf8(archivo)) return 0;
        if (c.donde == desempaquetado_ && !desempaquetado(l)) return 0;
        // The header is read from the start (and on to the end of the
        // file); a member's bytes, from where they lie inside it.
        if (std::string_view(l.nombre) == "pread" &&
            c.cabecera != (l.posicion == 0 || l.posicion >= off_t(largo)))
          return 0;
        if (nota != (prueba::Nombredearchivo(ruta) == kNotadeconjunto)) return 0;
        fallida = ruta;
        if (c.codigo) return c.codigo;
        l.cantidad = 0;  // a read that finds the end of the file
        return 0;
      });
      r = Ponerconjunto(datos, archivo);
    }
    ASSERT_FALSE(fallida.empty());
    EXPECT_FALSE(r.cambiado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->texto, c.texto(fallida, c.codigo));
    EXPECT_TRUE(r.aviso->simple);
    if (c.miembro) {
      EXPECT_EQ(prueba::Nombredearchivo(fallida), c.miembro);
    }
    EXPECT_EQ(Instantanea(datos), antes);
  }
  // The texts, whole.
  EXPECT_EQ(Textodemiembrosincrear(datos + ".tarvelo-abc123/mat1.dat", ENOSPC),
            u"Error en generación de archivos auxiliares: no se pudo crear el archivo\n" + Utf8aUtf16(datos) +
                u".tarvelo-abc123/mat1.dat\nNo hay espacio suficiente en el disco.");
  EXPECT_EQ(Textodemiembrosinescribir(datos + ".tarvelo-abc123/mat1.dat", ENOSPC),
            u"Error en la generación de archivos auxiliares: no se pudo escribir el archivo\n" + Utf8aUtf16(datos) +
                u".tarvelo-abc123/mat1.dat\nNo hay espacio suficiente en el disco.");
  EXPECT_EQ(Textodeconjuntosinleer(trabajo, 0), u"Error en generación de archivos auxiliares: no se pudo leer el "
                                                u"archivo\n" + Utf8aUtf16(trabajo) +
                                                    u"\nEl archivo es más corto de lo que indica su encabezado.");
}

TEST_F(Apertura, UnMiembroGrandeLlegaEntero) {
  Bytes grande = Patron(300000, 3);
  ASSERT_TRUE(
      Ponerconjunto(datos, Archivo("g.tvl", Unir({Texto("1 tarvelo2.dat 300000 "), grande})))
          .cambiado);
  EXPECT_EQ(Leerbytes(datos + "tarvelo2.dat"), grande);
}

TEST_F(Apertura, UnaCopiaDeTrabajoQueQuedoNoImpide) {
  prueba::Escribirbytes(datos + kArchivotemporal, Texto("restos"));
  ASSERT_TRUE(Ponerconjunto(datos, Archivo("a.tvl", Texto("1 mat3.dat 1 x"))).cambiado);
  EXPECT_EQ(Datos(), (std::map<std::string, Bytes>{{"mat3.dat", Texto("x")}}));
  EXPECT_FALSE(Existe(datos + kArchivotemporal));
}

// Every one refused with its message, which names the file and what is
// wrong with it, and the working set untouched.
TEST_F(Apertura, ConjuntosDanadosUHostilesSeRechazanSinTocarNada) {
  const std::u16string ruta = Ruta("hostil.tvl") + u"\n";
  const std::u16string kLectura = u"Error en la lectura de datos.\n" + ruta + kNoesconjunto;
  const std::u16string kDanado = u"Error en generación de archivos auxiliares:\n" + ruta + kConjuntoincompleto;
  const std::u16string kNombre = u"Error en generación de archivos auxiliares:\n" + ruta + kNombreajeno;
  struct Caso {
    const char* que;
    Bytes bytes;
    std::u16string texto;
  };
  const Caso casos[] = {
      {"tamaño enorme", Texto("1 mat1.dat 18446744073709551615 abc"), kDanado},
      {"tamaño de más de 64 bits", Texto("1 mat1.dat 99999999999999999999 abc"), kDanado},
      {"tamaño pasado el final", Unir({Texto("1 mat1.dat 10 "), Patron(9, 1)}), kDanado},
      {"el segundo miembro pasa el final", Texto("2 mat1.dat 2 mat2.dat 2 aab"), kDanado},
      {"cortado en la cabecera", Unir({Texto("3 acma"), Hex("F1"), Texto("ana.dat 0 mat1.dat 0 ")}),
       kDanado},
      {"cortado en un nombre", Texto("1 mat1.d"), kDanado},
      {"cuenta 2000000000", Texto("2000000000 mat1.dat 0 "), kDanado},
      {"cuenta mayor que 32 bits", Texto("99999999999 mat1.dat 0 "), kDanado},
      {"cero sin blanco", Texto("0"), kDanado},
      {"tamaño con signo", Texto("1 mat1.dat +3 abc"), kDanado},
      {"tamaño que no es número", Texto("1 mat1.dat tres abc"), kDanado},
      {"dos blancos", Texto("1  mat1.dat 3 abc"), kDanado},
      {"nombre repetido", Texto("2 mat1.dat 1 mat1.dat 1 ab"), kDanado},
      {"más miembros de los que un conjunto lleva", Conjuntodemiembrosvacios(1025), kDanado},
      {"../x.dat", Texto("1 ../x.dat 3 abc"), kNombre},
      {"/etc/x.dat", Texto("1 /etc/x.dat 3 abc"), kNombre},
      {"..\\x.dat", Texto("1 ..\\x.dat 3 abc"), kNombre},
      {"c:x.dat", Texto("1 c:x.dat 3 abc"), kNombre},
      {"temp.tvl", Texto("1 temp.tvl 3 abc"), kNombre},
      {"..", Texto("1 .. 3 abc"), kNombre},
      {"sin .dat", Texto("1 informe.txt 3 abc"), kNombre},
      {"NUL en un nombre", Unir({Texto("1 ma"), Hex("00"), Texto("t1.dat 3 abc")}), kNombre},
      {"control en un nombre", Unir({Texto("1 ma"), Hex("81"), Texto("t1.dat 3 abc")}), kNombre},
      {"un buen miembro y uno hostil", Texto("2 mat1.dat 1 ../../x.dat 1 ab"), kNombre},
      {"archivo vacío", {}, kLectura},
      {"archivo de texto", Texto("Hola: esto no es un conjunto.\r\n"), kLectura},
      {"cuenta negativa", Texto("-2 "), kLectura},
      {"blanco al empezar", Texto(" 0 "), kLectura},
  };
  const auto antes = Instantanea(datos);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Resultadodeapertura r = Ponerconjunto(datos, Archivo("hostil.tvl", c.bytes));
    EXPECT_FALSE(r.cambiado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(*r.aviso, Avisosimple(c.texto));
    EXPECT_EQ(Instantanea(datos), antes);
    EXPECT_FALSE(Existe(entorno.Raiz() + "/x.dat"));
  }
}

// A set whose member is larger than a data file of its name can be (a
// teacher file of more records than a shift has: store/limites.h) is
// refused, the member named with its size and the bound, before a byte of it
// is copied: files may not grow past 64 KiB here. The set file is sparse.
TEST_F(Apertura, UnMiembroMayorQueLoQueSuNombrePermiteSeRechazaSinCopiarNada) {
  const Bytes cabecera = Unir({Texto("2 acma"), Hex("F1"), Texto("ana.dat 17242324 mat1.dat 3 ")});
  const std::u16string archivo = Archivo("grande.tvl", cabecera);
  const std::string ruta = Utf16aUtf8(archivo);
  ASSERT_EQ(truncate(ruta.c_str(), off_t(cabecera.size() + 17242324)), 0);
  {
    FILE* f = std::fopen(ruta.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fputs("abc", f);
    std::fclose(f);
  }
  const auto antes = Instantanea(datos);
  Limitedearchivo limite(64 * 1024);
  Resultadodeapertura r = Ponerconjunto(datos, archivo);
  EXPECT_FALSE(r.cambiado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(*r.aviso, Avisosimple(u"Error en generación de archivos auxiliares:\n" + archivo +
                                  u"\nEl archivo de Tarvelo guarda un archivo más grande de lo que puede ser uno de "
                                  u"sus datos:\nacma\u00F1ana.dat\nOcupa 17.242.324 bytes, más de los 17.242.323 que "
                                  u"puede ocupar: ningún turno tiene tantos datos."));
  EXPECT_EQ(Instantanea(datos), antes);
  EXPECT_FALSE(Existe(datos + kArchivotemporal));
}

// Members of names the program does not use, each within what a data file
// may be, that together come to more than a set's data can (20 of 59 MB:
// 1.2 GB, written twice over, in the work copy and the data folder): the set
// is refused, naming it and what its files come to, before a byte is
// copied. The set file is sparse; files may not grow past 64 KiB here.
TEST_F(Apertura, MiembrosQueSumanMasQueLosDatosDeUnConjuntoSeRechazanSinCopiarNada) {
  const std::uint64_t tamano = Tamanomaximo("x.dat");
  std::string texto = "20 ";
  for (int i = 0; i < 20; ++i) texto += "x" + std::to_string(10 + i) + ".dat " + std::to_string(tamano) + " ";
  const Bytes cabecera = Texto(texto);
  const std::u16string archivo = Archivo("hostil.tvl", cabecera);
  const std::string ruta = Utf16aUtf8(archivo);
  ASSERT_EQ(truncate(ruta.c_str(), off_t(cabecera.size() + 20 * tamano)), 0);
  const auto antes = Instantanea(datos);
  const auto actual = Datos();
  // Nothing opened for writing in the data folder, not even the work copy.
  int escrituras = 0;
  prueba::Vigilanciacon vigilancia([&](prueba::Llamada& l) {
    if (l.cambia && l.ruta && std::string(l.ruta).starts_with(datos)) ++escrituras;
    return 0;
  });
  Limitedearchivo limite(64 * 1024);
  Resultadodeapertura r = Ponerconjunto(datos, archivo);
  vigilancia.Quitar();
  EXPECT_EQ(escrituras, 0);
  EXPECT_FALSE(r.cambiado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(*r.aviso, Avisosimple(u"Error en generación de archivos auxiliares:\n" + archivo +
                                  u"\nLos archivos que guarda el archivo de Tarvelo suman " +
                                  Textodebytes(20 * tamano) +
                                  u" bytes, más de lo que pueden ocupar todos los datos de un conjunto (" +
                                  Textodebytes(Tamanomaximodedatos()) + u" bytes). No se copió nada."));
  EXPECT_EQ(Instantanea(datos), antes);
  EXPECT_EQ(Datos(), actual);
  EXPECT_FALSE(Existe(datos + kArchivotemporal));
}

TEST_F(Apertura, HastaElTopeDeMiembrosSeAbre) {
  Resultadodeapertura r = Ponerconjunto(datos, Archivo("tope.tvl", Conjuntodemiembrosvacios(1024)));
  EXPECT_TRUE(r.cambiado);
  EXPECT_EQ(Datos().size(), 1024u);
}

// The header is checked where the file lies: a foreign file is refused
// before any of it is copied, and of a sound one only the set's own bytes
// are copied. Files may not grow past 64 KiB here, so a copy of the whole
// 256 KiB file would fail.
TEST_F(Apertura, SoloSeCopiaLoQueElConjuntoOcupa) {
  Bytes relleno = Patron(256 * 1024, 5);
  std::u16string ajeno = Archivo("ajeno.tvl", Unir({Texto("Hola, esto no es un conjunto "), relleno}));
  std::u16string largo = Archivo("largo.tvl", Unir({Texto("1 mat1.dat 3 abc"), relleno}));
  const auto antes = Instantanea(datos);
  Limitedearchivo limite(64 * 1024);
  Resultadodeapertura r = Ponerconjunto(datos, ajeno);
  EXPECT_FALSE(r.cambiado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(*r.aviso, Avisosimple(u"Error en la lectura de datos.\n" + ajeno + u"\n" + kNoesconjunto));
  EXPECT_EQ(Instantanea(datos), antes);

  r = Ponerconjunto(datos, largo);
  EXPECT_TRUE(r.cambiado);
  EXPECT_FALSE(r.aviso);
  EXPECT_EQ(Datos(), (std::map<std::string, Bytes>{{"mat1.dat", Texto("abc")}}));
  EXPECT_FALSE(Existe(datos + kArchivotemporal));
}

TEST_F(Apertura, UnArchivoQueNoSePuedeLeerNoTocaNada) {
  const auto antes = Instantanea(datos);
  struct Caso {
    const char* que;
    std::u16string ruta;
    std::u16string texto;
  };
  const std::u16string kPrefijo = u"Ha ocurrido un error al intentar abrir el archivo de datos.\n";
  const Caso casos[] = {
      {"no existe", Utf8aUtf16(conjuntos + "falta.tvl"),
       kPrefijo + Utf8aUtf16(conjuntos) + u"falta.tvl\nNo existe el archivo o el directorio."},
      {"es una carpeta", Utf8aUtf16(conjuntos),
       kPrefijo + Utf8aUtf16(conjuntos) + u"\nEs una carpeta, no un archivo de datos."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Resultadodeapertura r = Ponerconjunto(datos, c.ruta);
    EXPECT_FALSE(r.cambiado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(*r.aviso, Avisosimple(c.texto));
    EXPECT_EQ(Instantanea(datos), antes);
  }
}

TEST_F(Apertura, SinCarpetaDeDatosNoSeAbre) {
  Resultadodeapertura r =
      Ponerconjunto(entorno.Raiz() + "/no/existe/", Archivo("a.tvl", Texto("1 mat1.dat 1 x")));
  EXPECT_FALSE(r.cambiado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, u"Ha ocurrido un error al intentar abrir el archivo de datos.\n" +
                                Utf8aUtf16(entorno.Raiz()) + u"/no/existe\nNo existe el archivo o el directorio.");
}

// The swap fails part-way: the old files come back, the new ones go. The
// message names the file whose move failed, and why.
TEST_F(Apertura, UnIntercambioFallidoDevuelveElConjuntoAnterior) {
  const auto antes = Instantanea(datos);
  std::u16string archivo = Archivo("diez.tvl", Conjuntodediez());
  // 4 old files are moved aside, then 10 new ones and the set's note in:
  // fail at each move in turn.
  const std::u16string prefijo = kErroralabrir + Utf8aUtf16(datos), causa = u"\nEl recurso está ocupado.";
  std::set<std::string> nombrados;
  for (int n = 0; n < 15; ++n) {
    SCOPED_TRACE(n);
    Resultadodeapertura r;
    {
      prueba::Movimientofallido fallo(n, EBUSY);
      r = Ponerconjunto(datos, archivo);
    }
    EXPECT_FALSE(r.cambiado);
    ASSERT_TRUE(r.aviso);
    const std::u16string& t = r.aviso->texto;
    ASSERT_TRUE(t.starts_with(prefijo) && t.ends_with(causa)) << Utf16aUtf8(t);
    nombrados.insert(Utf16aUtf8(t.substr(prefijo.size(), t.size() - prefijo.size() - causa.size())));
    EXPECT_EQ(Instantanea(datos), antes);
  }
  // Each move named the file it moved: every file of either set once.
  std::set<std::string> todos = {kNotadeconjunto};
  for (const auto& [nombre, bytes] : Diezmiembros()) todos.insert(nombre);
  for (const char* nombre : {"mat1.dat", "indice.dat", "tarvelo1.dat"}) todos.insert(nombre);
  EXPECT_EQ(nombrados, todos);
}

// The files a move put aside could not come back either: the open can be
// neither done nor undone. Every file stays where it is, the message names
// the folder that keeps the old ones and says the window stops, and the next
// tidy ends the swap as its mark says: never committed, undone.
TEST_F(Apertura, UnaDevolucionFallidaNombraLaCarpetaYElIntercambioSeTerminaDespues) {
  const auto antes = Instantanea(datos);
  std::u16string archivo = Archivo("diez.tvl", Conjuntodediez());
  Resultadodeapertura r;
  {
    // 4 old files aside (moves 0 to 3), the first new one in fails (4), and
    // so does the first old one going back (5).
    prueba::Movimientofallido fallo({4, 5}, EBUSY);
    r = Ponerconjunto(datos, archivo);
  }
  EXPECT_FALSE(r.cambiado);
  EXPECT_TRUE(r.detener);
  ASSERT_TRUE(r.aviso);
  std::vector<std::string> apartados;
  for (const auto& [nombre, bytes] : Instantanea(datos))
    if (nombre.starts_with(".tarvelo-apartado-")) apartados.push_back(nombre);
  ASSERT_EQ(apartados.size(), 1u);
  const std::string carpeta = datos + apartados[0];  // ends in "/"
  for (const auto& [nombre, bytes] : Instantanea(carpeta)) EXPECT_EQ(bytes, antes.at(nombre)) << nombre;
  EXPECT_EQ(*r.aviso,
            Avisosimple(u"Ha ocurrido un error al intentar abrir el archivo de datos.\n" + Utf8aUtf16(datos + kAcmanana) +
                        u"\nEl recurso está ocupado.\nEl "
                        u"reemplazo del conjunto de datos no se pudo terminar ni deshacer.\nLos archivos del "
                        u"conjunto anterior que aún no volvieron a la carpeta de datos están en:\n" +
                        Utf8aUtf16(carpeta.substr(0, carpeta.size() - 1)) +
                        u"\nPara no seguir trabajando sobre un conjunto a medias, Tarvelo se cerrará ahora sin "
                        u"borrar nada. Al iniciarse de nuevo terminará o deshará el reemplazo."));
  // Never committed: the next tidy undoes it, the old set back whole.
  const Restos restos = Limpiarrestos(datos);
  EXPECT_EQ(restos.error, 0);
  EXPECT_EQ(Instantanea(datos), antes);
}

// What a run that ended half-way or a failed restore left: unpacked copies
// of a set file go; files moved aside come back where their name is free,
// go where the same bytes are already there, and otherwise stay.
TEST_F(Apertura, RestosDeUnaAperturaCortadaSeRecogen) {
  const std::string desempaquetado = datos + ".tarvelo-abc123/";
  const std::string apartado = datos + ".tarvelo-apartado-def456/";
  const std::string otro = datos + ".tarvelo-apartado-ghi789/";
  for (const std::string& c : {desempaquetado, apartado, otro})
    ASSERT_EQ(mkdir(c.c_str(), 0700), 0);
  prueba::Escribirbytes(desempaquetado + "mat2.dat", Texto("copia de un conjunto"));
  prueba::Escribirbytes(apartado + "mat3.dat", Texto("sin guardar"));
  prueba::Escribirbytes(apartado + "mat1.dat", Leerbytes(datos + "mat1.dat"));
  prueba::Escribirbytes(otro + "tarvelo1.dat", Texto("distinto"));
  auto esperado = Instantanea(datos);
  esperado.erase(".tarvelo-abc123/");
  esperado.erase(".tarvelo-apartado-def456/");
  esperado["mat3.dat"] = Texto("sin guardar");

  EXPECT_TRUE(Limpiarrestos(datos).cambiado);
  EXPECT_EQ(Instantanea(datos), esperado);
  EXPECT_EQ(Instantanea(otro),
            (std::map<std::string, Bytes>{{"tarvelo1.dat", Texto("distinto")}}));
  EXPECT_FALSE(Limpiarrestos(datos).cambiado);  // nothing more comes back
  EXPECT_EQ(Instantanea(datos), esperado);
}

}  // namespace
}  // namespace tarvelo
