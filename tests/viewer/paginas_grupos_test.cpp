// The viewer's group pages: "Este grupo" and "Todos los grupos", from the
// menu to the opened page, and the page in a real browser.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QAction>
#include <QString>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <filesystem>

#include "tests/export/esperadas.h"
#include "tests/support/escritorio.h"
#include "tests/support/navegador.h"
#include "tests/support/procesos.h"
#include "tests/viewer/paginas.h"

namespace tarvelo {
namespace {

using prueba::Bloqueesperado;
using prueba::Cabeceraesperada;
using prueba::Pieesperado;

using prueba::Avisos;
using prueba::Bytes;

class Paginasdegrupos : public prueba::Pruebadepaginas {
 protected:
  static void Elegirgrupo(TFConsulta& v, const std::u16string& etiqueta) {
    v.ComboBox2->setCurrentIndex(v.ComboBox2->findText(QString::fromStdU16String(etiqueta)));
  }
};

const std::string kManana = "Turno Ma\xF1" "ana";

prueba::Semanaesperada Primeroa() {
  prueba::Semanaesperada s = prueba::Semanalibre();
  s[0][0] = s[0][3] = "Matem\xE1tica";
  s[1][0] = "Historia";
  return s;
}

TEST_F(Paginasdegrupos, SinGruposSoloElAviso) {
  struct Caso {
    QAction* TFConsulta::*item;
    std::u16string titulo, texto;
  };
  const Caso casos[] = {
      {&TFConsulta::Estegrupo1, u"Tarvelo del grupo",
       u"No hay un grupo seleccionado del que se pueda guardar su tarvelo."},
      {&TFConsulta::Cursos2, u"Tarvelo de los grupos",
       u"No hay grupos en este turno de los que se pueda guardar los tarvelos de clase."}};
  for (const Caso& c : casos) Soloelaviso(c.item, c.titulo, c.texto);
}

TEST_F(Paginasdegrupos, EsteGrupoEscribeLaPaginaYLaAbre) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  Elegirgrupo(v, u"1\u00BA \"A\"");
  const std::string ruta = carpeta + "1 A.html";
  dialogos.Elegirarchivo(ruta);
  v.Estegrupo1->trigger();

  ASSERT_EQ(Dialogosdeguardar().size(), 1u);
  const plataforma::Dialogodearchivo d = Dialogosdeguardar()[0];
  EXPECT_EQ(d.nombre, u"1 A");
  EXPECT_EQ(d.propietario, &v);
  EXPECT_EQ(d.filtro, u"P\u00E1gina Web|*.html");
  EXPECT_EQ(d.extension, u"html");
  EXPECT_TRUE(d.confirmarsobrescribir);
  EXPECT_EQ(prueba::Leerbytes(ruta),
            Bytes(Cabeceraesperada("1&ordm; \"A\" - " + kManana) +
                  Bloqueesperado(prueba::kFechafija, "1&ordm; \"A\"", kManana, Primeroa()) + Pieesperado()));
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
  EXPECT_TRUE(Avisosmostrados().empty());
}

TEST_F(Paginasdegrupos, CadaEtiquetaDaSuPropioGrupo) {
  prueba::Escribirescuela(datos, 3, prueba::Escueladeprueba());
  TFConsulta v(&dueno);
  v.Marcarturno(3);  // the night's shift, with the same school
  // Labels sort otherwise than codes (10º among the 1's); each finds its own group.
  const std::pair<std::u16string, std::string> casos[] = {
      {u"10\u00BA \"1\"", "10&ordm; \"1\""}, {u"1\u00BA \"A\"", "1&ordm; \"A\""}, {u"2\u00BA \"B\"", "2&ordm; \"B\""}};
  for (const auto& [etiqueta, linea] : casos) {
    Elegirgrupo(v, etiqueta);
    dialogos.Elegirarchivo(std::nullopt);
    v.WebPageGrupo(nullptr);
    const std::string cuerpo(v.cuerpohtml.begin(), v.cuerpohtml.end());
    EXPECT_NE(cuerpo.find("<b> " + linea + "</b>"), std::string::npos) << linea;
    EXPECT_NE(cuerpo.find("Turno Noche"), std::string::npos);
  }
  EXPECT_EQ(Dialogosdeguardar()[0].nombre, u"10 1");
  EXPECT_EQ(Dialogosdeguardar()[2].nombre, u"2 B");
  // A cancelled dialog writes and opens nothing, yet the body was built.
  EXPECT_TRUE(prueba::Archivosde(carpeta).empty());
  EXPECT_TRUE(documentos.documentos.empty());
}

TEST_F(Paginasdegrupos, TodosLosGruposEnOrdenDeCodigo) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  Elegirgrupo(v, u"2\u00BA \"B\"");  // the choice plays no part
  const std::string ruta = carpeta + "Tarvelo de los Grupos.html";
  dialogos.Elegirarchivo(ruta);
  v.Cursos2->trigger();

  ASSERT_EQ(Dialogosdeguardar().size(), 1u);
  EXPECT_EQ(Dialogosdeguardar()[0].nombre, u"Tarvelo de los Grupos.html");
  prueba::Semanaesperada segundo = prueba::Semanalibre(), decimo = segundo;
  segundo[0][2] = segundo[2][4] = "Lengua";
  decimo[0][0] = "F\xEDsica";
  decimo[0][1] = decimo[3][3] = "Qu\xEDmica";
  EXPECT_EQ(prueba::Leerbytes(ruta),
            Bytes(Cabeceraesperada("Grupos - " + kManana) +
                  Bloqueesperado(prueba::kFechafija, "1&ordm; \"A\"", kManana, Primeroa()) +
                  Bloqueesperado(prueba::kFechafija, "2&ordm; \"B\"", kManana, segundo) +
                  Bloqueesperado(prueba::kFechafija, "10&ordm; \"1\"", kManana, decimo) + Pieesperado()));
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
  EXPECT_EQ(v.ComboBox2->currentText(), QString::fromStdU16String(u"2\u00BA \"B\""));
}

TEST_F(Paginasdegrupos, CanceladoNoConstruyeNadaNiEscribe) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  v.cuerpohtml = u"previo";
  dialogos.Elegirarchivo(std::nullopt);
  v.WebPageGrupos(nullptr);
  EXPECT_EQ(v.cuerpohtml, u"previo");
  EXPECT_TRUE(prueba::Archivosde(carpeta).empty());
  EXPECT_TRUE(documentos.documentos.empty());
  EXPECT_TRUE(Avisosmostrados().empty());
}

// A page that cannot be written, as on a full disk: the notice with the path
// and the reason, the old page whole, nothing opened.
TEST_F(Paginasdegrupos, UnFalloSeAvisaYNoAbreLaPaginaVieja) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  const std::string ruta = carpeta + "Tarvelo de los Grupos.html";
  prueba::Escribirbytes(ruta, Bytes("vieja"));
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  rlimit tope = antes;
  tope.rlim_cur = 2000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tope), 0);
  dialogos.Elegirarchivo(ruta);
  v.Cursos2->trigger();
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(Avisosmostrados(), (Avisos{
                          {u"Guardar tarvelo", u"No se pudo guardar la p\u00E1gina\n" +
                                                   std::u16string(ruta.begin(), ruta.end()) +
                                                   u"\nEl archivo es demasiado grande."}}));
  EXPECT_EQ(dialogos.llamadas.back().cuadro.propietario, &v);
  EXPECT_EQ(prueba::Leerbytes(ruta), Bytes("vieja"));
  EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"Tarvelo de los Grupos.html"});
  EXPECT_TRUE(documentos.documentos.empty());
}

// An opener that fails: the page is written all the same, and the user is
// told where it is. The desktop is not asked first which program it names
// (it may still find a way): no program named says nothing by itself.
TEST_F(Paginasdegrupos, SiNoSePuedeAbrirSeDiceDondeEsta) {
  struct {
    const char* programa;
    bool seabre;
  } casos[] = {{"", false}, {"chromium.desktop", false}, {"", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.programa << c.seabre);
    dialogos.llamadas.clear();
    documentos.Reiniciar(c.programa, c.seabre);
    TFConsulta v(&dueno);
    v.Marcarturno(1);
    const std::string ruta = carpeta + "Tarvelo de los Grupos.html";
    dialogos.Elegirarchivo(ruta);
    v.Cursos2->trigger();
    EXPECT_FALSE(prueba::Leerbytes(ruta).empty());
    EXPECT_TRUE(documentos.tipos.empty());
    EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
    if (c.seabre) {
      EXPECT_TRUE(Avisosmostrados().empty());
      continue;
    }
    EXPECT_EQ(Avisosmostrados(),
              (Avisos{{u"Guardar tarvelo", u"La p\u00E1gina se guard\u00F3, pero no se pudo abrir con el "
                                           u"navegador del sistema. Puede abrirla desde:\n" +
                                               std::u16string(ruta.begin(), ruta.end())}}));
    EXPECT_EQ(dialogos.llamadas.back().cuadro.propietario, &v);
  }
}

// The desktop's own opener (a stand-in) fails only after a second page has
// been saved by the same command, when both commands have long returned:
// each notice names its own page, over the viewer.
TEST_F(Paginasdegrupos, UnFalloTardioNombraSuPagina) {
  plataforma::Establecerdocumentos(nullptr);
  prueba::Escritoriosimulado escritorio(entorno.Raiz() + "/escritorio");
  escritorio.Abridorretenido("exit 4");
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  Elegirgrupo(v, u"1\u00BA \"A\"");
  const std::string primera = carpeta + "1 A.html";
  const std::string segunda = carpeta + "1 A de Mu\xC3\xB1oz.html";
  for (const std::string& ruta : {primera, segunda}) {
    dialogos.Elegirarchivo(ruta);
    v.Estegrupo1->trigger();
  }
  EXPECT_EQ(plataforma::Pedidospendientes(), 2);
  EXPECT_TRUE(Avisosmostrados().empty());
  escritorio.Soltarabridor();
  ASSERT_TRUE(QTest::qWaitFor([] { return plataforma::Pedidospendientes() == 0; }, 30000));
  const auto aviso = [](const std::string& ruta) {
    return std::make_pair(std::u16string(u"Guardar tarvelo"),
                          u"La p\u00E1gina se guard\u00F3, pero no se pudo abrir con el navegador del sistema. "
                          u"Puede abrirla desde:\n" +
                              QString::fromStdString(ruta).toStdU16String());
  };
  // In whichever order the two openers end.
  Avisos avisos = Avisosmostrados(), esperados{aviso(primera), aviso(segunda)};
  std::sort(avisos.begin(), avisos.end());
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(avisos, esperados);
  for (const plataforma::Llamada& l : dialogos.llamadas) {
    if (l.tipo == plataforma::Llamada::aviso) {
      EXPECT_EQ(l.cuadro.propietario, &v);
    }
  }
}

// Where the save dialog starts is the opener's to say (the folder the
// program's file dialogs start in), and the file chosen goes back to it;
// without one, the dialog's own choice.
TEST_F(Paginasdegrupos, ElDialogoEmpiezaDondeDiceQuienAbreLaConsulta) {
  struct Carpetas : plataforma::Carpetasdedialogos {
    std::string Carpetainicial() const override { return "/inicio/"; }
    void Archivoelegido(const std::string& ruta) override { elegidos.push_back(ruta); }
    std::vector<std::string> elegidos;
  } carpetas;
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  dialogos.Elegirarchivo(std::nullopt);
  v.Cursos2->trigger();
  ASSERT_EQ(Dialogosdeguardar().size(), 1u);
  EXPECT_TRUE(Dialogosdeguardar()[0].carpetainicial.empty());
  v.carpetas = &carpetas;
  dialogos.Elegirarchivo(std::nullopt);
  v.Cursos2->trigger();
  const std::string ruta = carpeta + "grupos.html";
  dialogos.Elegirarchivo(ruta);
  v.Estegrupo1->trigger();
  ASSERT_EQ(Dialogosdeguardar().size(), 3u);
  EXPECT_EQ(Dialogosdeguardar()[1].carpetainicial, "/inicio/");
  EXPECT_EQ(Dialogosdeguardar()[2].carpetainicial, "/inicio/");
  EXPECT_EQ(carpetas.elegidos, std::vector<std::string>{ruta});
}

// The page of all groups as a user opens it: Debian's chromium, headless,
// decodes the declared character set and shows hostile names as text.
TEST_F(Paginasdegrupos, ChromiumLeeLaPaginaYLosNombresSonTexto) {
  ASSERT_TRUE(prueba::Hayprograma(prueba::kNavegador)) << "falta chromium (sh scripts/instalar pruebas)";
  prueba::Escuela e = prueba::Escueladeprueba();
  Ponercampo(e.asignaturas[0].nombre, u"<img src=x onerror=alert(1)>");
  Ponercampo(e.asignaturas[1].nombre, u"Dise\u00F1o \u0141\U0001F600");
  prueba::Escribirescuela(datos, 1, e);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  const std::string ruta = carpeta + "grupos.html";
  dialogos.Elegirarchivo(ruta);
  v.Cursos2->trigger();
  ASSERT_EQ(documentos.documentos, std::vector<std::string>{ruta});

  const prueba::Navegador chromium(entorno.Raiz());
  const prueba::Salidadeprograma dom = chromium.Documento(ruta);
  ASSERT_FALSE(dom.agotado);
  // The DOM comes back in UTF-8: the title's "ñ" was read from the byte F1.
  EXPECT_NE(dom.salida.find("<title>Grupos - Turno Ma\xC3\xB1" "ana</title>"), std::string::npos) << dom.salida;
  EXPECT_NE(dom.salida.find("Dise\xC3\xB1o \xC5\x81\xF0\x9F\x98\x80"), std::string::npos);
  EXPECT_NE(dom.salida.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_EQ(dom.salida.find("<img"), std::string::npos);

  chromium.Guardarcaptura(ruta, TARVELO_ARTEFACTOS "/paginas_grupos.png");
}

}  // namespace
}  // namespace tarvelo
