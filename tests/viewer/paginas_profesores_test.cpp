// The viewer's teacher pages: "Este profesor" and "Todos los profesores",
// from the menu to the opened page, and the page in a real browser.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>

#include "tests/support/ordenacionvoraz.h"
#include "tests/export/esperadas.h"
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

// Tests of the single-teacher page and the all-teachers page share this fixture. The tests steer
// the save dialog through dialogos, read what was opened from documentos, and compare the written
// file byte by byte with blocks built by the prueba helpers.
class Paginasdeprofesores : public prueba::Pruebadepaginas {
 protected:
  // The base set-up runs first, because datos is used right after it. The afternoon school then
  // goes in as shift 2, which a test reaches with Marcarturno(2).
  void SetUp() override {
    Pruebadepaginas::SetUp();
    prueba::Escribirescuela(datos, 2, prueba::Escueladelatarde());
  }
  // The names the save dialogs proposed.
  std::vector<std::u16string> Propuestos() const {
    // A cancelled dialog counts too: the tests that answer std::nullopt still find the proposed
    // name here. An empty result therefore means that no save dialog was shown at all.
    std::vector<std::u16string> r;
    for (const plataforma::Dialogodearchivo& d : Dialogosdeguardar()) r.push_back(d.nombre);
    return r;
  }
  // The entry must match the list's text, "surname, first name". findText gives -1 for an unknown
  // text, and setCurrentIndex(-1) leaves no teacher chosen, so a misspelt entry would test the
  // case of no selection.
  static void Elegirprofesor(TFConsulta& v, const std::u16string& entrada) {
    v.ComboBox1->setCurrentIndex(v.ComboBox1->findText(QString::fromStdU16String(entrada)));
  }
};

using prueba::Semanadeana;

TEST_F(Paginasdeprofesores, SinProfesoresSoloElAviso) {
  // The action is held as a pointer to member, so the table can name it before any viewer exists.
  struct Caso {
    QAction* TFConsulta::*item;
    std::u16string titulo, texto;
  };
  const Caso casos[] = {
      {&TFConsulta::Esteprofesor1, u"Tarvelo del profesor",
       u"Debe seleccionar el profesor del que se desee guardar su tarvelo de clase."},
      {&TFConsulta::Profesores2, u"Tarvelo de los profesores",
       u"No hay profesores en este turno de los que se pueda guardar los tarvelos de clase."}};
  for (const Caso& c : casos) Soloelaviso(c.item, c.titulo, c.texto);
}

TEST_F(Paginasdeprofesores, EsteProfesorEscribeLaPaginaYLaAbre) {
  TFConsulta v(&dueno);
  v.Marcarturno(2);  // "Zapata, Eva": Dibujo to 3º "C" on Friday 6th
  const std::string ruta = carpeta + "Eva Zapata.html";
  dialogos.Elegirarchivo(ruta);
  v.Esteprofesor1->trigger();

  EXPECT_EQ(Propuestos(), std::vector<std::u16string>{u"Eva Zapata"});
  // Indices count from 0, day first and then hour: s[4][5] is Friday, 6th hour. The single page
  // joins subject and group with "&nbsp;", where the page of all teachers has a plain space.
  prueba::Semanaesperada s = prueba::Semanalibre();
  s[4][5] = "Dibujo&nbsp;3&ordm; \"C\"";
  EXPECT_EQ(prueba::Leerbytes(ruta),
            Bytes(Cabeceraesperada("Eva Zapata - Turno Tarde") +
                  Bloqueesperado(prueba::kFechafija, "Eva Zapata", "Turno Tarde", s) + Pieesperado()));
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
  EXPECT_TRUE(Avisosmostrados().empty());
}

TEST_F(Paginasdeprofesores, EsteProfesorConSusChoquesYSinAbrirSiSeCancela) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  Elegirprofesor(v, u"P\u00E9rez, Ana");
  dialogos.Elegirarchivo(std::nullopt);
  v.WebPageProfesor(nullptr);
  // The body is built before the dialog; a cancelled dialog writes and opens nothing.
  EXPECT_EQ(Propuestos(), std::vector<std::u16string>{u"Ana P\u00E9rez"});
  const std::u16string cuerpo = v.cuerpohtml;
  // Each UTF-16 unit is cut to one byte, which works here because the units expected are below
  // 256: U+00E9 becomes 0xE9, as in the expected Latin-1 text.
  std::string bytes(cuerpo.size(), ' ');
  for (std::size_t i = 0; i < cuerpo.size(); ++i) bytes[i] = char(cuerpo[i]);
  // The literal is split after \xF1 because a hexadecimal escape takes every hex digit that
  // follows, and the "a" of "ana" is one.
  EXPECT_EQ(bytes, Bloqueesperado(prueba::kFechafija, "Ana P\xE9rez", "Turno Ma\xF1" "ana", Semanadeana("&nbsp;")));
  EXPECT_TRUE(prueba::Archivosde(carpeta).empty());
  EXPECT_TRUE(documentos.documentos.empty());
}

TEST_F(Paginasdeprofesores, TodosLosProfesoresEnOrdenDeLista) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  Elegirprofesor(v, u"P\u00E9rez, Ana");  // the choice plays no part
  const std::string ruta = carpeta + "Tarvelo de los Profesores.html";
  dialogos.Elegirarchivo(ruta);
  v.Profesores2->trigger();

  EXPECT_EQ(Propuestos(), std::vector<std::u16string>{u"Tarvelo de los Profesores.html"});
  // Luis has two classes in the morning: Monday 1st hour at [0][0] and Tuesday 1st hour at [1][0].
  // The other slots stay as Semanalibre leaves them.
  prueba::Semanaesperada luis = prueba::Semanalibre();
  luis[0][0] = "F\xEDsica 10&ordm; \"1\"";
  luis[1][0] = "Historia 1&ordm; \"A\"";
  const std::string manana = "Turno Ma\xF1" "ana";
  // The list's order, not the file's: Álvarez before Pérez.
  EXPECT_EQ(prueba::Leerbytes(ruta),
            Bytes(Cabeceraesperada("Profesores - " + manana) +
                  Bloqueesperado(prueba::kFechafija, "Luis \xC1lvarez", manana, luis) +
                  Bloqueesperado(prueba::kFechafija, "Ana P\xE9rez", manana, Semanadeana(" ")) + Pieesperado()));
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
  // Building the page of all teachers must not move the user's selection in the list.
  EXPECT_EQ(v.ComboBox1->currentText(), QString::fromStdU16String(u"P\u00E9rez, Ana"));
}

TEST_F(Paginasdeprofesores, TodosCanceladoNoTocaNada) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  // A marker that any rebuilding of the body would replace. Here a cancelled dialog must leave the
  // body untouched, unlike the single page, whose new body stays after a cancel.
  v.cuerpohtml = u"previo";
  dialogos.Elegirarchivo(std::nullopt);
  v.WebPageProfesores(nullptr);
  EXPECT_EQ(v.cuerpohtml, u"previo");
  EXPECT_TRUE(prueba::Archivosde(carpeta).empty());
  EXPECT_TRUE(documentos.documentos.empty());
}

// A list that no longer fits the records: the one teacher's page is refused
// with a notice, and the page of all teachers passes the entry over.
TEST_F(Paginasdeprofesores, UnaEntradaSinRegistro) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  Elegirprofesor(v, u"P\u00E9rez, Ana");
  // Only the record changes; ComboBox1 still offers "Pérez, Ana", which now matches no record's
  // label.
  Ponercampo(v.tablas.profesores.registros[0].apellido, u"Otra");
  v.cuerpohtml = u"previo";
  v.WebPageProfesor(nullptr);
  EXPECT_EQ(Avisosmostrados(),
            (Avisos{{u"Tarvelo del profesor", u"El profesor elegido no se encuentra entre los datos de este turno."}}));
  // The refusal comes before the dialog, so no name is proposed and the earlier body survives.
  EXPECT_TRUE(Propuestos().empty());
  EXPECT_EQ(v.cuerpohtml, u"previo");

  const std::string ruta = carpeta + "todos.html";
  dialogos.Elegirarchivo(ruta);
  v.WebPageProfesores(nullptr);
  const std::vector<unsigned char> pagina = prueba::Leerbytes(ruta);
  const std::string texto(pagina.begin(), pagina.end());
  EXPECT_NE(texto.find("<b> Luis \xC1lvarez</b>"), std::string::npos);
  EXPECT_EQ(texto.find("P\xE9rez"), std::string::npos);
  EXPECT_EQ(texto.find("<p>&nbsp</p>"), texto.rfind("<p>&nbsp</p>"));  // one block
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
}

TEST_F(Paginasdeprofesores, NombresConPuntoOBarraProponenUnArchivoHtml) {
  prueba::Escuela e = prueba::Escueladelatarde();
  // One name has a dot and the other a slash. "Ana M. Gil" is proposed with ".html" added;
  // "Ruiz/Paz" becomes "Ruiz-Paz", since a slash would split the path, and gets no extension.
  e.profesores = {prueba::Hacerprofesor(u"Gil", u"Ana M.", 1), prueba::Hacerprofesor(u"Ruiz/Paz", u"Eva", 2)};
  // Replaces the shift 2 school that SetUp wrote, before the viewer is made.
  prueba::Escribirescuela(datos, 2, e);
  TFConsulta v(&dueno);
  v.Marcarturno(2);
  for (const char16_t* entrada : {u"Gil, Ana M.", u"Ruiz/Paz, Eva"}) {
    Elegirprofesor(v, entrada);
    dialogos.Elegirarchivo(std::nullopt);
    v.WebPageProfesor(nullptr);
  }
  EXPECT_EQ(Propuestos(), (std::vector<std::u16string>{u"Ana M. Gil.html", u"Eva Ruiz-Paz"}));
}

// The page of all teachers in Debian's chromium, headless: it reads well and
// a hostile name is text. The screenshot is kept as a test artefact.
TEST_F(Paginasdeprofesores, ChromiumMuestraLaPaginaDeTodos) {
  ASSERT_TRUE(prueba::Hayprograma(prueba::kNavegador)) << "falta chromium (sh scripts/instalar pruebas)";
  prueba::Escuela e = prueba::Escueladeprueba();
  // Teacher 3 goes into record 1. The first name starts with U+0141, which Latin-1 lacks, so this
  // page also tests a character that does not fit in one byte.
  e.profesores[1] = prueba::Hacerprofesor(u"<script>x()</script>", u"\u0141ucja", 3);
  e.asignaturas[2] = prueba::Hacerasignatura(u"Dibujo", 3, 1, 2, u"B");
  // The timetable holds record positions, one block of kCeldas per group. Block 1 is 2º "B",
  // Celda(4, 7) is Friday 8th hour, and the value 2 points to the Dibujo record set above, whose
  // teacher is number 3.
  e.ordenacion[1 * kCeldas + prueba::Celda(4, 7)] = 2;
  prueba::Ajustaraordenacion(e.asignaturas, e.ordenacion);
  prueba::Escribirescuela(datos, 1, e);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  const std::string ruta = carpeta + "profesores.html";
  dialogos.Elegirarchivo(ruta);
  v.Profesores2->trigger();
  // Stops here if the page was not handed over, so the browser is not asked to load a file that
  // may not exist.
  ASSERT_EQ(documentos.documentos, std::vector<std::string>{ruta});

  const prueba::Navegador chromium(entorno.Raiz());
  const prueba::Salidadeprograma dom = chromium.Documento(ruta);
  ASSERT_FALSE(dom.agotado);
  // The browser's dump is UTF-8, so ñ is C3 B1 here, while the tests that read the file itself
  // expect the single byte F1.
  EXPECT_NE(dom.salida.find("<title>Profesores - Turno Ma\xC3\xB1" "ana</title>"), std::string::npos) << dom.salida;
  EXPECT_NE(dom.salida.find("\xC5\x81ucja &lt;script&gt;x()&lt;/script&gt;"), std::string::npos);
  // The search covers the whole document, so the page may hold no script element of its own
  // either, or this check would fail.
  EXPECT_EQ(dom.salida.find("<script"), std::string::npos);

  chromium.Guardarcaptura(ruta, TARVELO_ARTEFACTOS "/paginas_profesores.png");
}

}  // namespace
}  // namespace tarvelo
