// Writing a page to its file, and the names the save dialog proposes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <string_view>

#include "export/escritura.h"

#include "durable/reemplazo.h"
#include "export/html.h"
#include "export/plantilla.h"
#include "tests/export/esperadas.h"
#include "durable/sistema.h"
#include "tests/support/carpetas.h"
#include "tests/support/soloroot.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Leerbytes;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Nombrepropuesto, BarrasYPuntosSeResuelvenAntesDelDialogo) {
  const std::pair<std::u16string, std::u16string> casos[] = {
      {u"3 A", u"3 A"},
      {u"", u""},
      {u"Ana Gil", u"Ana Gil"},
      // A dot would be taken for the start of an extension, and none added.
      {u"Ana M. Gil", u"Ana M. Gil.html"},
      {u"Tarvelo de los Grupos.html", u"Tarvelo de los Grupos.html"},
      {u"Copia.HTML", u"Copia.HTML"},
      // The extension alone ends so already; one letter short of it does not.
      {u".html", u".html"},
      {u"html", u"html"},
      {u".htm", u".htm.html"},
      {u"a.htmll", u"a.htmll.html"},
      // A slash would name a folder.
      {u"Ana/Gil", u"Ana-Gil"},
      {u"../../etc/x", u"..-..-etc-x.html"},
  };
  for (const auto& [nombre, propuesto] : casos) EXPECT_EQ(Nombrepropuesto(nombre), propuesto);
}

class Escritura : public prueba::ConEntorno {
 protected:
  std::string carpeta = entorno.Raiz() + "/paginas/";
  void SetUp() override { std::filesystem::create_directories(carpeta); }
};

TEST_F(Escritura, LaPaginaEsCabeceraCuerpoYPieEnLatin1) {
  const std::string ruta = carpeta + "3 A \xC3\xB1.html";  // a name outside ASCII, as chosen
  prueba::Escribirbytes(ruta, std::vector<unsigned char>(100000, 'x'));
  ASSERT_EQ(Escribirpagina(ruta, u"Grupos - Turno Ma\u00F1ana", u"<p>\u0141</p>").error, 0);
  EXPECT_EQ(Leerbytes(ruta), Bytes(prueba::Cabeceraesperada("Grupos - Turno Ma\xF1" "ana") + "<p>&#321;</p>" +
                                   prueba::Pieesperado()));
  EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"3 A \xC3\xB1.html"});
}

// A write that fails, as a full disk would: the old page stays whole and no
// temporary file is left behind.
TEST_F(Escritura, UnFalloDejaLaPaginaAnteriorEntera) {
  const std::string ruta = carpeta + "Tarvelo de los Grupos.html";
  prueba::Escribirbytes(ruta, Bytes("vieja"));
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  rlimit tope = antes;
  tope.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tope), 0);
  const Resultadodereemplazo r = Escribirpagina(ruta, u"Grupos", u"");
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(r, (Resultadodereemplazo{EFBIG, false, Rechazo::ninguno, "", ""}));
  EXPECT_EQ(Leerbytes(ruta), Bytes("vieja"));
  EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"Tarvelo de los Grupos.html"});
  EXPECT_EQ(Textodepaginanoguardada(ruta, r),
            u"No se pudo guardar la p\u00E1gina\n" + std::u16string(ruta.begin(), ruta.end()) +
                u"\nEl archivo es demasiado grande.");
}

// A page of another user's in a shared folder: as root, saved and still
// his, with its ACL and where the browser noted it came from; as anyone who
// may not give a file away (EPERM), refused naming him, the old page whole
// and nothing left beside it.
TEST_F(Escritura, UnaPaginaDeOtroUsuarioSigueSiendoSuyaOSeRechaza) {
  PRUEBA_SOLO_ROOT("it makes files of other owners");
  const std::string ruta = carpeta + "Tarvelo de los Grupos.html";
  for (const bool puede : {true, false}) {
    SCOPED_TRACE(puede ? "como root" : "sin poder darlo");
    prueba::Escribirbytes(ruta, Bytes("vieja"));
    ASSERT_EQ(chown(ruta.c_str(), 4321, 100), 0);
    ASSERT_EQ(chmod(ruta.c_str(), 0606), 0);
    ASSERT_NO_FATAL_FAILURE(prueba::Poneratributo(ruta, "user.xdg.origin.url", "https://colegio.example/g.html"));
    const std::map<std::string, std::string> atributos = prueba::Atributosdeusuario(ruta);
    Paginaescrita p;
    {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) {
        return !puede && std::string_view(l.nombre) == "fchown" && l.propietario != uid_t(-1) ? EPERM : 0;
      });
      p = Guardarpagina(ruta, u"Grupos", u"");
    }
    EXPECT_EQ(p.enlugar, puede);
    EXPECT_EQ(prueba::Dueno(ruta), "4321:100");
    EXPECT_EQ(prueba::Permisos(ruta), 0606u);
    EXPECT_EQ(prueba::Atributosdeusuario(ruta), atributos);
    EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"Tarvelo de los Grupos.html"});
    if (puede) {
      EXPECT_EQ(p.aviso, u"");
      EXPECT_EQ(Leerbytes(ruta), Bytes(prueba::Cabeceraesperada("Grupos") + prueba::Pieesperado()));
    } else {
      EXPECT_EQ(Leerbytes(ruta), Bytes("vieja"));
      EXPECT_EQ(p.aviso, u"No se pudo guardar la p\u00E1gina\n" + std::u16string(ruta.begin(), ruta.end()) +
                             u"\nEl archivo es del usuario 4321, no de usted. Tarvelo no escribe sobre un archivo: "
                             u"escribe uno nuevo a su lado y s\u00F3lo lo pone en su lugar cuando est\u00E1 completo, "
                             u"para que el anterior no se pierda si algo falla; pero ese archivo nuevo ser\u00EDa de "
                             u"usted, y 4321 dejar\u00EDa de ser su propietario. El archivo qued\u00F3 como estaba; "
                             u"gu\u00E1rdelo con otro nombre o en otra carpeta.");
    }
  }
}

TEST_F(Escritura, SinCarpetaNiRutaAbsolutaNoSeEscribeNada) {
  EXPECT_EQ(Escribirpagina(carpeta + "no/existe.html", u"t", u"").error, ENOENT);
  EXPECT_EQ(Escribirpagina("relativa.html", u"t", u"").error, ENOENT);
  EXPECT_EQ(Escribirpagina("", u"t", u"").error, ENOENT);
  EXPECT_TRUE(prueba::Archivosde(carpeta).empty());
}

}  // namespace
}  // namespace tarvelo
