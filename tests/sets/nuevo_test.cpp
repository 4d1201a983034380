// Clearing the working set and the files of a new set.
#include "sets/nuevo.h"

#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

#include "durable/intercambio.h"
#include "sets/archivodeconjunto.h"
#include "sets/guardar.h"
#include "sets/mensajes.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/sets/ayuda.h"
#include "tests/support/carpetas.h"
#include "tests/support/conjuntos.h"

namespace tarvelo {
namespace {

using prueba::Existe;

using prueba::Bytes;
using prueba::Instantanea;
using prueba::Texto;

const std::string kAcmanana =
    "acma\xC3\xB1"
    "ana.dat";

using Limpieza = prueba::Conconjuntos;

TEST_F(Limpieza, BorraSoloLosArchivosPuntoDat) {
  for (const char* n :
       {"mat1.dat", "indice.dat", "temp.tvl", "Tarvelo_Log.log", "resumen.txt", "mat2.DAT", ".dat",
        "acma\xC3\xB1"
        "ana.dat"})
    prueba::Escribirtexto(datos + n, n);
  ASSERT_EQ(mkdir((datos + "carpeta.dat").c_str(), 0700), 0);
  EXPECT_FALSE(Eliminararchivosdedatos(datos).aviso);
  EXPECT_EQ(Instantanea(datos),
            (std::map<std::string, Bytes>{{"temp.tvl", Texto("temp.tvl")},
                                          {"Tarvelo_Log.log", Texto("Tarvelo_Log.log")},
                                          {"resumen.txt", Texto("resumen.txt")},
                                          {"mat2.DAT", Texto("mat2.DAT")},
                                          {"carpeta.dat/", {}}}));
}

TEST_F(Limpieza, SinCarpetaDeDatosLoDice) {
  auto aviso = Eliminararchivosdedatos(entorno.Raiz() + "/no/existe/").aviso;
  ASSERT_TRUE(aviso);
  EXPECT_EQ(*aviso, Avisosimple(u"No se encontró el directorio de trabajo.\nAsegúrese de tener los "
                                u"permisos necesarios para operar el programa."));
  prueba::Escribirtexto(entorno.Raiz() + "/archivo", "no es una carpeta");
  EXPECT_EQ(Eliminararchivosdedatos(entorno.Raiz() + "/archivo/").aviso, aviso);
}

TEST_F(Limpieza, UnaLimpiezaQueFallaNoDejaMedioConjunto) {
  for (const char* n : {"mat1.dat", "mat2.dat", "indice.dat", "tarvelo1.dat"})
    prueba::Escribirtexto(datos + n, n);
  const auto antes = Instantanea(datos);
  // Each says that the data were not cleared at closing, names the file
  // whose move failed and why (each file once), and that the data stay.
  const std::u16string prefijo = u"No se pudieron borrar los datos de trabajo al cerrar Tarvelo.\n" +
                                 Utf8aUtf16(datos),
                       causa = u"\nAcceso denegado.\nLos datos siguen en la carpeta de datos y se mostrarán la "
                               u"próxima vez que Tarvelo se inicie.";
  std::set<std::string> nombrados;
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    std::optional<Aviso> aviso;
    {
      prueba::Movimientofallido fallo(n, EACCES);
      aviso = Eliminararchivosdedatos(datos).aviso;
    }
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->simple);
    const std::u16string& t = aviso->texto;
    ASSERT_TRUE(t.starts_with(prefijo) && t.ends_with(causa)) << Utf16aUtf8(t);
    nombrados.insert(Utf16aUtf8(t.substr(prefijo.size(), t.size() - prefijo.size() - causa.size())));
    EXPECT_EQ(Instantanea(datos), antes);
  }
  EXPECT_EQ(nombrados, (std::set<std::string>{"mat1.dat", "mat2.dat", "indice.dat", "tarvelo1.dat"}));
}

// A clear that fails and cannot be undone either keeps every file where it
// is, names the folder that holds the old ones and stops; the next tidy ends
// the clear as the mark says: never committed, undone.
TEST_F(Limpieza, UnaDevolucionFallidaNombraLaCarpetaYSeTerminaDespues) {
  for (const char* n : {"mat1.dat", "mat2.dat", "indice.dat"}) prueba::Escribirtexto(datos + n, n);
  const auto antes = Instantanea(datos);
  Resultadodenuevo r;
  {
    // The third file cannot be moved aside, and the first cannot come back.
    prueba::Movimientofallido fallo({2, 3}, EACCES);
    r = Eliminararchivosdedatos(datos);
  }
  EXPECT_FALSE(r.hecho);
  EXPECT_TRUE(r.detener);
  ASSERT_TRUE(r.aviso);
  std::string carpeta;
  for (const auto& [nombre, bytes] : Instantanea(datos))
    if (nombre.starts_with(".tarvelo-apartado-")) carpeta = datos + nombre;
  ASSERT_FALSE(carpeta.empty());
  carpeta.pop_back();
  // The file whose move failed first is named with the cause.
  const std::u16string prefijo = u"No se pudieron borrar los datos de trabajo al cerrar Tarvelo.\n" + Utf8aUtf16(datos);
  ASSERT_TRUE(r.aviso->texto.starts_with(prefijo));
  const std::size_t salto = r.aviso->texto.find(u'\n', prefijo.size());
  const std::string nombre = Utf16aUtf8(r.aviso->texto.substr(prefijo.size(), salto - prefijo.size()));
  EXPECT_TRUE(nombre == "mat1.dat" || nombre == "mat2.dat" || nombre == "indice.dat") << nombre;
  EXPECT_EQ(r.aviso->texto, prefijo + Utf8aUtf16(nombre) +
                            u"\nAcceso "
                            u"denegado.\nEl reemplazo del conjunto de datos no se pudo terminar ni deshacer.\nLos "
                            u"archivos del conjunto anterior que aún no volvieron a la carpeta de datos están en:\n" +
                                Utf8aUtf16(carpeta) +
                                u"\nPara no seguir trabajando sobre un conjunto a medias, Tarvelo se cerrará ahora "
                                u"sin borrar nada. Al iniciarse de nuevo terminará o deshará el reemplazo.");
  EXPECT_TRUE(Existe(datos + kMarcadeintercambio));
  // The tidy ends the clear: every file of the old set, wherever it was,
  // comes back.
  const Restos restos = Limpiarrestos(datos);
  EXPECT_EQ(restos.error, 0);
  EXPECT_EQ(Instantanea(datos), antes);
}

TEST_F(Limpieza, UnArchivoQueYaNoEstaNoEsUnFallo) {
  for (const char* n : {"mat1.dat", "mat2.dat", "indice.dat"}) prueba::Escribirtexto(datos + n, n);
  std::optional<Aviso> aviso;
  {
    // Another program removed a file between the listing and its move.
    prueba::Movimientofallido fallo(1, ENOENT, true);
    aviso = Eliminararchivosdedatos(datos).aviso;
  }
  EXPECT_FALSE(aviso);
  EXPECT_TRUE(Instantanea(datos).empty());
}

TEST(Dialogos, DondeEmpiezanYQueNombreProponen) {
  struct Caso {
    std::string ultima, conjunto, carpeta;
    std::u16string nombre;
  } casos[] = {
      {"", "", "/home/ana/Documentos/", u""},
      {"", "/srv/Año 2026.tvl", "/srv/", u"Año 2026.tvl"},
      {"/tmp/otros/", "/srv/Año 2026.tvl", "/tmp/otros/", u"Año 2026.tvl"},
      {"/tmp/otros/", "", "/tmp/otros/", u""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Carpetainicial(c.ultima, c.conjunto, "/home/ana/Documentos/"), c.carpeta) << c.conjunto;
    EXPECT_EQ(Nombrepropuesto(c.conjunto), c.nombre) << c.conjunto;
  }
}

TEST(Indicenuevo, CincuentaYDosBytesDeOchoBits) {
  EXPECT_EQ(Texto(Indicenuevo()), prueba::Indicenuevo());
}

TEST_F(Limpieza, UnConjuntoNuevoYGuardarComoDan94Bytes) {
  prueba::Escribirtexto(datos + "mat3.dat", "viejo");
  ASSERT_FALSE(Ponerconjuntonuevo(datos).aviso);
  // The old set's files are gone, and so is every hidden folder the swap made.
  EXPECT_EQ(prueba::Archivosde(datos),
            (std::vector<std::string>{kAcmanana, "indice.dat", "mat1.dat"}));
  for (const std::string& n : {kAcmanana, std::string("mat1.dat"), std::string("indice.dat")})
    EXPECT_EQ(prueba::Permisos(datos + n), 0600u) << n;
  std::string destino = conjuntos + "nuevo.tvl";
  ASSERT_TRUE(Guardarconjuntocomo(datos, Ruta("nuevo.tvl")).guardado);
  Bytes esperado = prueba::Conjuntonuevo();
  ASSERT_EQ(esperado.size(), 94u);
  EXPECT_EQ(prueba::Leerbytes(destino), esperado);
}

}  // namespace
}  // namespace tarvelo
