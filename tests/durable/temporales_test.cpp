// What a replace killed half-way leaves in the data folder: its new file,
// named "." + the file's name + "." + six letters or digits. Only those,
// only regular files of this user, go; nothing is followed through a link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "durable/reemplazo.h"
#include "store/protegidos.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

TEST(Temporales, ElNombreQueDaElReemplazo) {
  struct Caso {
    const char* nombre;
    bool temporal;
  };
  const Caso casos[] = {
      {".indice.dat.aB3xY9", true},  {".tarvelo1.dat.000000", true}, {".temp.tvl.ZZZZZZ", true},
      {".resumen.txt.q1w2e3", true}, {".x.abcdef", true},            {"indice.dat", false},
      {"indice.dat.aB3xY9", false},  {".indice.dat.aB3xY", false},   {".indice.dat.aB3xY9z", false},
      {".indice.dat-aB3xY9", false}, {".indice.dat.aB3x-9", false},  {"..abcdef", false},
      {".tarvelo-aB3xY9", false},    {".indice.dat.aB3xñ", false},   {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(Esnombretemporal(c.nombre), c.temporal) << c.nombre;
}

// The new file's name fits the folder's longest name: the file's name is cut
// short, never in the middle of a UTF-8 character, and the name stays one
// the cleaning takes.
TEST(Temporales, ElNombreSeAcortaSinPartirUnCaracter) {
  const std::string s = "aB3xY9";
  const std::string enie = "\xC3\xB1", euro = "\xE2\x82\xAC", cara = "\xF0\x9F\x98\x80";
  struct Caso {
    const char* que;
    std::string nombre;
    std::size_t maximo;
    std::string esperado;
  };
  const Caso casos[] = {
      {"cabe", "a.tvl", 255, ".a.tvl." + s},
      {"cabe justo", std::string(247, 'x'), 255, "." + std::string(247, 'x') + "." + s},
      {"un byte de más", std::string(248, 'x'), 255, "." + std::string(247, 'x') + "." + s},
      {"255 bytes", std::string(251, 'x') + ".tvl", 255, "." + std::string(247, 'x') + "." + s},
      {"una ñ partida", std::string(246, 'x') + enie + "y", 255, "." + std::string(246, 'x') + "." + s},
      {"una ñ entera", std::string(245, 'x') + enie + "y", 255, "." + std::string(245, 'x') + enie + "." + s},
      {"un euro partido", std::string(245, 'x') + euro + "y", 255, "." + std::string(245, 'x') + "." + s},
      {"un euro partido al final", std::string(246, 'x') + euro, 255, "." + std::string(246, 'x') + "." + s},
      {"una cara partida", std::string(244, 'x') + cara + "y", 255, "." + std::string(244, 'x') + "." + s},
      {"una cara entera", std::string(243, 'x') + cara + "y", 255, "." + std::string(243, 'x') + cara + "." + s},
      {"todo caras", [&] { std::string c; for (int i = 0; i < 63; ++i) c += cara; return c; }(), 255,
       [&] { std::string c = "."; for (int i = 0; i < 61; ++i) c += cara; return c + "." + s; }()},
      // ISO-8859-1, as a set's name is kept: "º" is 0xBA, cut where it falls.
      {"bytes que no son UTF-8", std::string(240, 'x') + std::string(10, '\xBA'), 255,
       "." + std::string(240, 'x') + std::string(7, '\xBA') + "." + s},
      {"una carpeta de nombres cortos", "horario de la tarde.html", 20, ".horario de l." + s},
      {"ni un carácter cabe", enie + "abc", 8, "." + enie + "." + s},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::string n = Nombretemporal(c.nombre, s, c.maximo);
    EXPECT_EQ(n, c.esperado);
    if (c.maximo > 9) {
      EXPECT_LE(n.size(), c.maximo);
    }
    EXPECT_TRUE(Esnombretemporal(n));
  }
}

// The name the replace really uses is one the cleaning takes.
TEST(Temporales, ElReemplazoUsaEseNombre) {
  prueba::Entornotemporal entorno;
  const std::string carpeta = entorno.Raiz() + "/";
  Reemplazoatomico r(carpeta + "indice.dat");
  ASSERT_TRUE(r.Abierto());
  ASSERT_TRUE(r.Escribir("x", 1));
  int temporales = 0;
  for (const std::string& n : prueba::Archivosde(carpeta))
    temporales += n.starts_with(".indice.dat.") && Esnombretemporal(n);
  EXPECT_EQ(temporales, 1);
}

TEST(Temporales, SoloSeBorranLosDelReemplazoPropiosYRegulares) {
  prueba::Entornotemporal entorno;
  const std::string datos = prueba::Carpetadedatos();
  const std::string fuera = entorno.Raiz() + "/fuera.dat";
  prueba::Escribirtexto(fuera, "del usuario");
  prueba::Escribirtexto(datos + ".indice.dat.aB3xY9", "a medias");
  prueba::Escribirtexto(datos + ".tarvelo2.dat.Qw3rTy", "a medias");
  prueba::Escribirtexto(datos + "indice.dat", "el índice");
  prueba::Escribirtexto(datos + ".indice.dat.corto", "otro nombre");
  ASSERT_EQ(symlink(fuera.c_str(), (datos + ".mat1.dat.enlace").c_str()), 0);
  ASSERT_EQ(mkdir((datos + ".mat2.dat.carpet").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((datos + ".mat3.dat.tuberi").c_str(), 0600), 0);
  const bool root = geteuid() == 0;
  if (root) {
    // A file of another user is not this program's.
    prueba::Escribirtexto(datos + ".acnoche.dat.ajeno0", "de otro");
    ASSERT_EQ(chown((datos + ".acnoche.dat.ajeno0").c_str(), 4321, 4321), 0);
  }

  // A new file of a file whose name takes 255 bytes, its name cut short.
  const std::string largo = std::string(251, 'x') + ".dat";
  prueba::Escribirtexto(datos + Nombretemporal(largo, "Zx81Qw", 255), "a medias");

  EXPECT_EQ(Borrartemporales(datos), 3);

  std::vector<std::string> quedan = {".indice.dat.corto", ".mat1.dat.enlace", ".mat2.dat.carpet",
                                     ".mat3.dat.tuberi", "indice.dat"};
  if (root) quedan.insert(quedan.begin(), ".acnoche.dat.ajeno0");
  EXPECT_EQ(prueba::Archivosde(datos), quedan);
  const auto b = prueba::Leerbytes(fuera);
  EXPECT_EQ(std::string(b.begin(), b.end()), "del usuario");
  // Nothing more the second time, and a folder that is not there is no error.
  EXPECT_EQ(Borrartemporales(datos), 0);
  EXPECT_EQ(Borrartemporales(datos + "no/"), 0);
  EXPECT_EQ(Borrartemporales("relativa/"), 0);
}

}  // namespace
}  // namespace tarvelo
