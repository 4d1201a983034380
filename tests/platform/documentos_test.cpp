#include "platform/documentos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <boost/filesystem.hpp>

#include "tests/support/carpetas.h"
#include "tests/support/escritorio.h"

namespace plataforma {
namespace {

using Carpetadelprograma = prueba::ConEntorno;

TEST(Documentos, UnArchivoJuntoAlPrograma) {
  EXPECT_EQ(Archivodelprograma("Ayuda de Tarvelo.pdf"),
            QCoreApplication::applicationDirPath().toStdString() + "/Ayuda de Tarvelo.pdf");
}

// An installed program (<prefix>/bin/tarvelo) finds its files in
// <prefix>/share/tarvelo; the build folder keeps them next to the executable,
// which wins when both have one.
TEST_F(Carpetadelprograma, UnArchivoJuntoAlProgramaOEnSuCarpetaInstalada) {
  const std::string prefijo = entorno.Raiz() + "/con blancos";
  const std::string bin = prefijo + "/bin";
  const std::string junto = bin + "/Ayuda de Tarvelo.pdf";
  const std::string instalado = prefijo + "/share/tarvelo/Ayuda de Tarvelo.pdf";
  struct {
    const char* caso;
    bool enbin;         // a file next to the executable
    bool carpetaenbin;  // a folder of that name next to it
    bool enshare;       // a file in share/tarvelo
    std::string esperado;
  } casos[] = {
      {"solo junto al programa", true, false, false, junto},
      {"solo instalado", false, false, true, instalado},
      {"en los dos", true, false, true, junto},
      {"en ninguno", false, false, false, junto},
      {"una carpeta no es el archivo", false, true, true, instalado},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    boost::filesystem::remove_all(prefijo);
    boost::filesystem::create_directories(bin);
    boost::filesystem::create_directories(prefijo + "/share/tarvelo");
    if (c.enbin) prueba::Escribirtexto(junto, "%PDF");
    if (c.carpetaenbin) boost::filesystem::create_directories(junto);
    if (c.enshare) prueba::Escribirtexto(instalado, "%PDF");
    EXPECT_EQ(Archivodelprogramaen(bin, "Ayuda de Tarvelo.pdf"), c.esperado);
  }
}

TEST(Documentos, LosAnotadosOcupanElLugarDelEscritorioMientrasViven) {
  Documentos* escritorio = &Documentosactuales();
  {
    Documentosanotados anotados;
    EXPECT_EQ(&Documentosactuales(), &anotados);
    EXPECT_TRUE(Abrirdocumento("/tmp/con blancos/a b.pdf"));
    anotados.resultado = false;
    EXPECT_FALSE(Abrirdireccion("https://example.org/"));
    anotados.programa = "okular.desktop";
    EXPECT_EQ(Programapredeterminado("application/pdf"), "okular.desktop");
    EXPECT_EQ(anotados.documentos, std::vector<std::string>{"/tmp/con blancos/a b.pdf"});
    EXPECT_EQ(anotados.direcciones, std::vector<std::string>{"https://example.org/"});
    EXPECT_EQ(anotados.tipos, std::vector<std::string>{"application/pdf"});
  }
  EXPECT_EQ(&Documentosactuales(), escritorio);
}

// What the desktop's own refuses before it asks anyone.
TEST(Documentos, ElEscritorioNoRecibeNadaVacioNiRelativo) {
  EXPECT_FALSE(Documentosactuales().Abrirdocumento(""));
  EXPECT_FALSE(Documentosactuales().Abrirdireccion(""));
  EXPECT_FALSE(Documentosactuales().Abrirdireccion("sin/esquema"));
  EXPECT_EQ(Documentosactuales().Programapredeterminado(""), "");
}

// The desktop is asked with "xdg-mime query default <type>"; a stand-in on
// PATH answers as the desktop would.
class Xdgmime : public prueba::ConEntorno {
 protected:
  Xdgmime() : path(qgetenv("PATH")) {
    qputenv("PATH", QByteArray::fromStdString(entorno.Raiz()) + ":" + path);
  }
  ~Xdgmime() override { qputenv("PATH", path); }
  void Respuesta(const std::string& guion) {
    std::string ruta = entorno.Raiz() + "/xdg-mime";
    prueba::Escribirtexto(ruta, "#!/bin/sh\n" + guion + "\n");
    chmod(ruta.c_str(), 0700);
  }
  QByteArray path;
};

TEST_F(Xdgmime, ElProgramaQueAbreUnTipo) {
  struct {
    const char* tipo;
    const char* guion;
    const char* programa;
  } casos[] = {
      {"application/pdf",
       "[ \"$#:$1:$2:$3\" = \"3:query:default:application/pdf\" ] && echo okular.desktop",
       "okular.desktop"},
      // The type is one argument, never read by a shell.
      {"application/pdf; touch hecho", "[ \"$#\" = 3 ] && echo \"$3\"", "application/pdf; touch hecho"},
      {"application/pdf", "echo", ""},
      {"application/pdf", "echo okular.desktop; exit 3", ""},
      {"application/pdf", "kill -9 $$", ""},
      {"application/pdf", "exit 0", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.guion);
    Respuesta(c.guion);
    EXPECT_EQ(Documentosactuales().Programapredeterminado(c.tipo), c.programa);
  }
  EXPECT_FALSE(boost::filesystem::exists("hecho"));
}

TEST_F(Xdgmime, SinXdgMimeNoHayPrograma) {
  qputenv("PATH", QByteArray::fromStdString(entorno.Raiz()));
  EXPECT_EQ(Documentosactuales().Programapredeterminado("application/pdf"), "");
}

// The one rule of the commands that show a document: with no program named
// the notice comes before the document is handed over all the same; with one
// named, only an opener that fails brings it, after.
TEST(Documentos, LaReglaAvisaAntesSinProgramaYDespuesSiFalla) {
  struct {
    bool hayprograma;
    bool seabre;
    std::vector<std::size_t> avisos;  // for each notice, the documents handed over by then
    bool mostrado;
  } casos[] = {
      {true, true, {}, true},
      {true, false, {1}, false},
      {false, true, {0}, false},
      {false, false, {0}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.hayprograma << c.seabre);
    Documentosanotados anotados;
    anotados.resultado = c.seabre;
    std::vector<std::size_t> avisos;
    const auto avisar = [&] { avisos.push_back(anotados.documentos.size()); };
    EXPECT_EQ(Mostrardocumento("/tmp/r.txt", c.hayprograma, avisar), c.mostrado);
    EXPECT_EQ(anotados.documentos, std::vector<std::string>{"/tmp/r.txt"});
    EXPECT_EQ(avisos, c.avisos);
  }
}

TEST(Documentos, HayProgramaCuandoElEscritorioNombraUno) {
  Documentosanotados anotados;
  EXPECT_TRUE(Hayprogramapara("text/plain"));
  anotados.programa.clear();
  EXPECT_FALSE(Hayprogramapara("text/html"));
  EXPECT_EQ(anotados.tipos, (std::vector<std::string>{"text/plain", "text/html"}));
}

// The desktop's opener, xdg-open, is a stand-in on PATH. It fails when it
// ends other than with 0 within the moment it is watched; one that stays
// open has opened the file, and is left running as nobody's child of ours.
class Abridor : public prueba::ConEntorno {
 protected:
  prueba::Escritoriosimulado escritorio{entorno.Raiz() + "/escritorio"};
};

TEST_F(Abridor, FallaSiTerminaMalEnElMomentoYNoEsperaAlQueSeQueda) {
  const std::string archivo = entorno.Raiz() + "/con blancos; y 'comillas'.txt";
  prueba::Escribirtexto(archivo, "hola");
  struct {
    const char* guion;  // nullptr: stays open
    bool abierto;
  } casos[] = {
      {"exit 0", true},
      {"exit 3", false},  // no method available
      {"exit 4", false},  // the program failed
      {"exit 1", false},
      {"kill -9 $$", false},
      {nullptr, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.guion ? c.guion : "se queda");
    if (c.guion) escritorio.Abridor(c.guion);
    else escritorio.Abridorquesequeda();
    EXPECT_EQ(Documentosactuales().Abrirdocumento(archivo), c.abierto);
    // The path whole, one argument, never read by a shell.
    EXPECT_EQ(escritorio.Argumentos(), "1\n" + archivo + "\n");
    EXPECT_EQ(prueba::Hijoszombis(), 0);
    const pid_t abridor = escritorio.Procesodelabridor();
    ASSERT_GT(abridor, 0);
    if (!c.guion) {
      EXPECT_NE(prueba::Padrede(abridor), 0) << "still running";
      EXPECT_NE(prueba::Padrede(abridor), getpid());
    }
  }
}

TEST_F(Abridor, UnaRutaRelativaLlegaAbsoluta) {
  const std::string carpeta = boost::filesystem::current_path().string();
  EXPECT_TRUE(Documentosactuales().Abrirdocumento("resumen.txt"));
  EXPECT_EQ(escritorio.Argumentos(), "1\n" + carpeta + "/resumen.txt\n");
}

}  // namespace
}  // namespace plataforma
