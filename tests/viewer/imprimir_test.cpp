// The viewer's print commands from its menu: the default-printer check and
// its two messages, the print dialog (cancelled, whole document, selection),
// the document each command prints on a recording printer, a failure shown
// after the document was aborted; and the teachers' sheets printed through
// the real Qt path into a PDF file read back with poppler-utils, one page of
// it kept as a picture (build/artefactos/ficha_profesores.png).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/impresoraqt.h"
#include "store/fechahora.h"
#include "store/ordenacion.h"
#include "store/semana.h"
#include "tests/support/impresoraanotada.h"
#include "tests/support/llamadas.h"
#include "tests/support/poppler.h"
#include "tests/viewer/consulta.h"

namespace tarvelo {
namespace {

using plataforma::Llamada;
using plataforma::Rangodeimpresion;
using prueba::Celda;
using prueba::Trazo;

const std::u16string kFecha = u"16/12/2026 14:05:09";
const std::u16string kSinimpresora = u"El sistema no tiene configurada una impresora por defecto";
const std::u16string kNombrelargo =
    u"Error en la determinaci\u00F3n de la impresora por defecto.\nConsulte con soporte de aplicaciones.";

class Imprimir : public prueba::Pruebadeconsulta {
 protected:
  void SetUp() override {
    Pruebadeconsulta::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    Establecerreloj([] { return std::time_t(1797429909); });
    prueba::Escribirescuela(datos, 1, prueba::Escueladelamanana());
    prueba::Escribirescuela(datos, 2, prueba::Escueladeprueba());
  }
  void TearDown() override {
    Establecerreloj({});
    Pruebadeconsulta::TearDown();
  }
  std::vector<Llamada> De(Llamada::Tipo tipo) const {
    std::vector<Llamada> r;
    for (const Llamada& l : dialogos.llamadas)
      if (l.tipo == tipo) r.push_back(l);
    return r;
  }
  static std::vector<Trazo::Tipo> Documentode(int hojas) {
    std::vector<Trazo::Tipo> r = {Trazo::titulo, Trazo::comienzo};
    for (int i = 1; i < hojas; ++i) r.push_back(Trazo::pagina);
    r.push_back(Trazo::fin);
    return r;
  }
  static std::vector<QAction*> Comandos(TFConsulta& v) { return {v.Profesores1, v.Cursos1, v.Fichaenblanco1}; }

  prueba::Impresoraanotada impresora;
};

// No default printer, or a name that does not fit: the message, owned by
// the viewer, and nothing else; the print dialog keeps its settings.
TEST_F(Imprimir, SinImpresoraPorDefectoSoloElMensaje) {
  struct Caso {
    std::optional<std::u16string> nombre;
    std::u16string texto;
  } casos[] = {{std::nullopt, kSinimpresora}, {u"", kSinimpresora}, {std::u16string(512, u'x'), kNombrelargo}};
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  for (const Caso& caso : casos)
    for (QAction* comando : Comandos(v)) {
      dialogos.llamadas.clear();
      impresora.predeterminada = caso.nombre;
      v.PrintDialog1.Options = plataforma::poPageNums;
      v.PrintDialog1.ToPage = 9;
      comando->trigger();
      ASSERT_EQ(dialogos.llamadas.size(), 1u) << comando->objectName().toStdString();
      const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
      EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mensaje);
      EXPECT_EQ(c.texto, caso.texto);
      EXPECT_EQ(c.titulo, u"Impresora");
      EXPECT_EQ(c.icono, plataforma::Icono::informacion);
      EXPECT_EQ(c.botones, plataforma::Botones::aceptar);
      EXPECT_EQ(c.propietario, &v);
      EXPECT_EQ(v.PrintDialog1.Options, unsigned(plataforma::poPageNums));
      EXPECT_EQ(v.PrintDialog1.ToPage, 9);
      EXPECT_TRUE(impresora.trazos.empty());
    }
}

// The dialog as every command shows it, over the viewer; cancelled, nothing
// is printed and nothing said. Its pages count the teacher records read,
// free slots included, 0 before a shift is chosen (when only the blank sheet
// has something to print).
TEST_F(Imprimir, CancelarElDialogoNoImprimeNada) {
  TFConsulta v(&dueno);
  for (int turno : {0, 1}) {
    if (turno) v.Marcarturno(turno);
    for (QAction* comando : Comandos(v)) {
      if (!turno && comando != v.Fichaenblanco1) continue;
      dialogos.llamadas.clear();
      dialogos.Elegirrango(std::nullopt);
      comando->trigger();
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      const plataforma::Dialogodeimpresion& d = dialogos.llamadas[0].impresion;
      EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::imprimir);
      EXPECT_EQ(d.propietario, &v);
      EXPECT_EQ(d.Options, unsigned(plataforma::poSelection));
      EXPECT_EQ(d.FromPage, 1);
      EXPECT_EQ(d.MinPage, 1);
      EXPECT_EQ(d.ToPage, turno ? 4 : 0);
      EXPECT_EQ(d.MaxPage, turno ? 4 : 0);
      EXPECT_TRUE(impresora.trazos.empty());
    }
  }
}

// All teachers: one document "Profesores - Turno Mañana", a sheet per entry
// of the sorted list (Luis Abad, Eva Gil, Ana Pérez), two page breaks; each
// sheet under the shift's title with the date.
TEST_F(Imprimir, ProfesoresDeTodaLaLista) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  dialogos.Elegirrango(Rangodeimpresion::prAllPages);
  v.Profesores1->trigger();
  EXPECT_EQ(impresora.Documento(), Documentode(3));
  EXPECT_EQ(impresora.trazos[0].cadena, u"Profesores - Turno Ma\u00F1ana");
  EXPECT_EQ(impresora.Primerostitulos(), (std::vector<std::u16string>{u"Luis Abad", u"Eva Gil", u"Ana P\u00E9rez"}));
  const std::vector<Trazo> textos = impresora.De(Trazo::texto);
  EXPECT_EQ(std::count_if(textos.begin(), textos.end(), [](const Trazo& t) { return t.cadena == u"Turno Ma\u00F1ana"; }), 3);
  EXPECT_EQ(std::count_if(textos.begin(), textos.end(), [](const Trazo& t) { return t.cadena == kFecha; }), 3);
  EXPECT_EQ(std::count_if(textos.begin(), textos.end(),
                          [](const Trazo& t) { return t.cadena == u"Matem\u00E1tica 3\u00BA \"A\""; }),
            2);
  EXPECT_EQ(impresora.Cuantos(Trazo::rectangulo), 3 * 70);
  EXPECT_EQ(v.PrintDialog1.PrintRange, Rangodeimpresion::prAllPages);
  EXPECT_EQ(De(Llamada::mensaje).size(), 0u);
}

// The selection: the teacher shown in the list only, no page break; the
// dialog keeps the range for the next command.
TEST_F(Imprimir, SoloElProfesorElegido) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  v.ComboBox1->setCurrentIndex(v.ComboBox1->findText(QStringLiteral("Gil, Eva")));
  dialogos.Elegirrango(Rangodeimpresion::prSelection);
  v.Profesores1->trigger();
  EXPECT_EQ(impresora.Documento(), Documentode(1));
  EXPECT_EQ(impresora.Primerostitulos(), (std::vector<std::u16string>{u"Eva Gil"}));
  EXPECT_EQ(v.PrintDialog1.PrintRange, Rangodeimpresion::prSelection);
  dialogos.Elegirrango(std::nullopt);
  v.Profesores1->trigger();
  EXPECT_EQ(dialogos.llamadas.back().impresion.PrintRange, Rangodeimpresion::prSelection);
}

// Shift 2's three groups in code order, "Grupos - Turno Tarde"; the selection
// prints the group shown (10º "1" here) alone.
TEST_F(Imprimir, GruposTodosYElElegido) {
  TFConsulta v(&dueno);
  v.Marcarturno(2);
  dialogos.Elegirrango(Rangodeimpresion::prAllPages);
  v.Cursos1->trigger();
  EXPECT_EQ(impresora.Documento(), Documentode(3));
  EXPECT_EQ(impresora.trazos[0].cadena, u"Grupos - Turno Tarde");
  EXPECT_EQ(impresora.Primerostitulos(),
            (std::vector<std::u16string>{u"1\u00BA \"A\"", u"2\u00BA \"B\"", u"10\u00BA \"1\""}));

  impresora.trazos.clear();
  v.PageControl1->setCurrentIndex(1);
  v.ComboBox2->setCurrentIndex(v.ComboBox2->findText(QString::fromStdU16String(u"10\u00BA \"1\"")));
  dialogos.Elegirrango(Rangodeimpresion::prSelection);
  v.Cursos1->trigger();
  EXPECT_EQ(impresora.Documento(), Documentode(1));
  EXPECT_EQ(impresora.Primerostitulos(), (std::vector<std::u16string>{u"10\u00BA \"1\""}));
}

// The blank sheet: one page whatever the range and whether a shift is shown;
// blank titles, no date.
TEST_F(Imprimir, FichaEnBlanco) {
  TFConsulta v(&dueno);
  for (int turno : {0, 2})
    for (Rangodeimpresion rango : {Rangodeimpresion::prAllPages, Rangodeimpresion::prSelection}) {
      if (turno) v.Marcarturno(turno);
      impresora.trazos.clear();
      dialogos.Elegirrango(rango);
      v.Fichaenblanco1->trigger();
      EXPECT_EQ(impresora.Documento(), Documentode(1));
      EXPECT_EQ(impresora.trazos[0].cadena, u"Ficha en blanco");
      const std::vector<Trazo> textos = impresora.De(Trazo::texto);
      ASSERT_EQ(textos.size(), 72u);
      EXPECT_EQ(textos[0].cadena, u" ");
      EXPECT_EQ(textos[1].cadena, u" ");
      int blancos = 0;
      for (const Trazo& t : textos) blancos += t.cadena == u" ";
      EXPECT_EQ(blancos, 2 + 1 + 54);
    }
}

// An empty list (no shift chosen yet, a shift without teachers): the
// command says so, as the page commands do, over the viewer, and neither
// asks for a printer nor prints.
TEST_F(Imprimir, SinProfesoresOGruposSoloElAviso) {
  prueba::Escribirescuela(datos, 3, prueba::Escuela{});
  const std::u16string sinprofesores =
      u"No hay profesores en este turno de los que se pueda imprimir los tarvelos de clase.";
  const std::u16string singrupos =
      u"No hay grupos en este turno de los que se pueda imprimir los tarvelos de clase.";
  const struct {
    int turno;  // 0: none chosen
    QAction* TFConsulta::*comando;
    const char16_t* titulo;
    const std::u16string* texto;  // nothing: the print dialog comes
  } casos[] = {
      {0, &TFConsulta::Profesores1, u"Imprimir profesores", &sinprofesores},
      {0, &TFConsulta::Cursos1, u"Imprimir grupos", &singrupos},
      {3, &TFConsulta::Profesores1, u"Imprimir profesores", &sinprofesores},
      {3, &TFConsulta::Cursos1, u"Imprimir grupos", &singrupos},
      {1, &TFConsulta::Profesores1, nullptr, nullptr},
      {1, &TFConsulta::Cursos1, nullptr, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(&c - casos);
    TFConsulta v(&dueno);
    if (c.turno) v.Marcarturno(c.turno);
    dialogos.llamadas.clear();
    dialogos.Elegirrango(std::nullopt);
    (v.*c.comando)->trigger();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    if (!c.texto) {
      EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::imprimir);
      continue;
    }
    EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::aviso);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, c.titulo);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, *c.texto);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, &v);
  }
  EXPECT_TRUE(impresora.trazos.empty());
}

// A selection that matches nothing: no document at all, where an empty one
// would have gone out.
TEST_F(Imprimir, SinHojasNoHayDocumento) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  v.ComboBox1->setEditable(true);
  v.ComboBox1->setEditText(QStringLiteral("Zapata, Eva"));
  dialogos.Elegirrango(Rangodeimpresion::prSelection);
  v.Profesores1->trigger();
  EXPECT_TRUE(impresora.trazos.empty());
  EXPECT_EQ(De(Llamada::imprimir).size(), 1u);
  EXPECT_TRUE(De(Llamada::mensaje).empty());
}

// Sheets are made only from the timetable the viewer loaded: one that is not
// true of its records (Matemática lowered to one hour after it was made) is
// refused at the load, told, and the viewer holds nothing: neither command
// has anything to print, as it says.
TEST_F(Imprimir, UnHorarioQueNoCorrespondeNoSeImprime) {
  prueba::Escuela e = prueba::Escueladelamanana();
  e.asignaturas[0].horassemanales = 1;
  prueba::Escribirescuela(datos, 1, e);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  EXPECT_EQ(prueba::Mensajessimples(dialogos), std::vector<std::u16string>{std::u16string(kOrdenacionajena)});
  for (QAction* comando : {v.Profesores1, v.Cursos1}) {
    dialogos.Elegirrango(Rangodeimpresion::prAllPages);
    comando->trigger();
  }
  EXPECT_EQ(De(Llamada::imprimir).size(), 0u);
  EXPECT_EQ(De(Llamada::aviso).size(), 2u);
  EXPECT_TRUE(impresora.trazos.empty());
}

// A printer that fails half-way: the document is aborted, then the error is
// shown as every error of a command is; the next command prints whole.
TEST_F(Imprimir, UnFalloAbortaElDocumentoYSeMuestra) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  impresora.Fallaren(Trazo::pagina, 2);
  dialogos.Elegirrango(Rangodeimpresion::prAllPages);
  v.Profesores1->trigger();
  EXPECT_EQ(impresora.Documento(), (std::vector<Trazo::Tipo>{Trazo::titulo, Trazo::comienzo, Trazo::pagina, Trazo::aborto}));
  const std::vector<Llamada> mensajes = De(Llamada::mensaje);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].cuadro.texto, u"La impresora no responde.");
  EXPECT_EQ(mensajes[0].cuadro.titulo, u"Tarvelo");
  EXPECT_EQ(mensajes[0].cuadro.icono, plataforma::Icono::error);
  EXPECT_FALSE(impresora.Printing());

  impresora.trazos.clear();
  dialogos.Elegirrango(Rangodeimpresion::prAllPages);
  v.Fichaenblanco1->trigger();
  EXPECT_EQ(impresora.Documento(), Documentode(1));
}

// The teachers' sheets through Qt into a PDF file: a page per sheet in list
// order, the document's title, Liberation Sans embedded, the day names along
// row 0, a known class inside its cell, the grid within the page's width.
TEST_F(Imprimir, ProfesoresEnPdfLeidoConPoppler) {
  const std::string ruta = entorno.Raiz() + "/profesores.pdf";
  auto pdf = plataforma::Impresoraqt::Archivopdf(ruta);
  prueba::Impresoraanotada espia(*pdf);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  dialogos.Elegirrango(Rangodeimpresion::prAllPages);
  v.Profesores1->trigger();
  ASSERT_TRUE(De(Llamada::mensaje).empty());
  ASSERT_TRUE(QFile::exists(QString::fromStdString(ruta)));

  EXPECT_EQ(prueba::Paginasdepdf(ruta), 3);
  EXPECT_EQ(prueba::Campodepdf(ruta, "Title"), "Profesores - Turno Ma\xC3\xB1" "ana");
  const std::vector<std::string> fuentes = prueba::Fuentesincrustadas(ruta);
  EXPECT_TRUE(std::any_of(fuentes.begin(), fuentes.end(),
                          [](const std::string& f) { return f.find("LiberationSans") != std::string::npos; }));
  const prueba::Tamanodepagina pagina = prueba::Paginadepdf(ruta);
  EXPECT_NEAR(pagina.ancho, 595.28, 0.5);
  EXPECT_NEAR(pagina.alto, 841.89, 0.5);

  // Device units of the 1200 dpi page to points; the origin is the paper's
  // corner (a PDF has no unprintable margin).
  auto puntos = [](int unidades) { return unidades * 72.0 / 1200.0; };
  const std::vector<prueba::Palabra> palabras = prueba::Palabrasdepdf(ruta);
  auto en = [&](int p) {
    std::vector<prueba::Palabra> r;
    for (const prueba::Palabra& w : palabras)
      if (w.pagina == p) r.push_back(w);
    return r;
  };
  const char16_t* const primeras[] = {u"Luis", u"Eva", u"Ana"};
  for (int p = 1; p <= 3; ++p) {
    std::vector<prueba::Palabra> hoja = en(p);
    ASSERT_GE(hoja.size(), 2u + 6u + 9u);
    // Top to bottom, then left to right: the first title first.
    std::sort(hoja.begin(), hoja.end(), [](const prueba::Palabra& a, const prueba::Palabra& b) {
      return std::abs(a.arriba - b.arriba) > 1 ? a.arriba < b.arriba : a.izquierda < b.izquierda;
    });
    EXPECT_EQ(hoja[0].texto, primeras[p - 1]) << p;
    // The day names in row 0, left to right on one line.
    std::vector<prueba::Palabra> dias;
    for (const prueba::Palabra& w : hoja)
      for (std::u16string_view d : nombresdedias)
        if (w.texto == d) dias.push_back(w);
    ASSERT_EQ(dias.size(), 6u) << p;
    std::sort(dias.begin(), dias.end(),
              [](const prueba::Palabra& a, const prueba::Palabra& b) { return a.izquierda < b.izquierda; });
    for (int d = 0; d < kDias; ++d) {
      EXPECT_EQ(dias[d].texto, nombresdedias[d]);
      EXPECT_NEAR(dias[d].arriba, dias[0].arriba, 0.5);
      if (d) {
        EXPECT_GT(dias[d].izquierda, dias[d - 1].derecha);
      }
    }
  }

  // Historia on Monday 1st of Luis Abad's sheet lies inside the rectangle
  // drawn for that cell just before its text.
  const std::vector<Trazo>& trazos = espia.trazos;
  auto texto = std::find_if(trazos.begin(), trazos.end(),
                            [](const Trazo& t) { return t.cadena == u"Historia 3\u00BA \"A\""; });
  ASSERT_NE(texto, trazos.end());
  const Trazo celda = *(texto - 1);
  ASSERT_EQ(celda.tipo, Trazo::rectangulo);
  const std::vector<prueba::Palabra> hoja = en(1);
  auto historia =
      std::find_if(hoja.begin(), hoja.end(), [](const prueba::Palabra& w) { return w.texto == u"Historia"; });
  ASSERT_NE(historia, hoja.end());
  EXPECT_GE(historia->izquierda, puntos(celda.x));
  EXPECT_LE(historia->derecha, puntos(celda.derecha));
  EXPECT_GE(historia->arriba, puntos(celda.y));
  EXPECT_LE(historia->abajo, puntos(celda.abajo));

  // The grid lies within the printable width: its right edge inside the page.
  int derecha = 0, izquierda = 1 << 30;
  for (const Trazo& t : espia.De(Trazo::rectangulo)) {
    derecha = std::max(derecha, t.derecha);
    izquierda = std::min(izquierda, t.x);
  }
  EXPECT_GT(izquierda, 0);
  EXPECT_LE(derecha, pdf->Dispositivo()->pageRect(QPrinter::DevicePixel).width());
  EXPECT_LT(puntos(derecha), pagina.ancho);

  // The first page as a picture for a person to look at; its grid shows
  // 11 ruled rows and 8 ruled columns, the right edge inside the page.
  QDir().mkpath(QStringLiteral(TARVELO_ARTEFACTOS));
  const std::string png = TARVELO_ARTEFACTOS "/ficha_profesores.png";
  ASSERT_TRUE(prueba::Paginaapng(ruta, 1, 100, png));
  const QImage imagen(QString::fromStdString(png));
  EXPECT_EQ(prueba::Lineashorizontales(imagen, 0.8).size(), 11u);
  const std::vector<int> verticales = prueba::Lineasverticales(imagen, 0.2);
  ASSERT_EQ(verticales.size(), 8u);
  EXPECT_LT(verticales.back(), imagen.width() - 5);
  EXPECT_NEAR(verticales.back(), puntos(derecha) * 100 / 72, 2);
}


// A printer with margins (a quarter of an inch a side on A4, as a PostScript
// driver commonly leaves): the whole sheet stays inside what the printer can
// print, the date and time at the end of its first line and the Saturday
// column included. Where the page has room (the PDF file above, without
// margins) nothing is shrunk.
TEST_F(Imprimir, LaFichaConSuFechaCabeEnUnaImpresoraConMargenes) {
  const std::string ruta = entorno.Raiz() + "/margenes.pdf";
  auto pdf = plataforma::Impresoraqt::Archivopdf(ruta);
  QPageLayout disposicion = pdf->Dispositivo()->pageLayout();
  disposicion.setUnits(QPageLayout::Point);
  const QMarginsF margenes(18, 18, 18, 18);
  disposicion.setMinimumMargins(margenes);
  disposicion.setMargins(margenes);
  ASSERT_TRUE(pdf->Dispositivo()->setPageLayout(disposicion));
  prueba::Impresoraanotada espia(*pdf);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  dialogos.Elegirrango(Rangodeimpresion::prSelection);
  v.Profesores1->trigger();
  ASSERT_TRUE(De(Llamada::mensaje).empty());
  ASSERT_EQ(prueba::Paginasdepdf(ruta), 1);

  const prueba::Tamanodepagina pagina = prueba::Paginadepdf(ruta);
  const double izquierda = margenes.left(), derecha = pagina.ancho - margenes.right();
  const std::vector<prueba::Palabra> palabras = prueba::Palabrasdepdf(ruta);
  auto palabra = [&](std::u16string_view texto) {
    auto w = std::find_if(palabras.begin(), palabras.end(),
                          [&](const prueba::Palabra& p) { return p.texto == texto; });
    return w == palabras.end() ? std::optional<prueba::Palabra>() : std::optional<prueba::Palabra>(*w);
  };
  const std::optional<prueba::Palabra> dia = palabra(u"16/12/2026"), hora = palabra(u"14:05:09"),
                                       sabado = palabra(u"S\u00E1bado");
  ASSERT_TRUE(dia && hora && sabado);
  EXPECT_GT(dia->izquierda, palabra(u"Abad")->derecha);  // level with the title, after it
  EXPECT_NEAR(dia->arriba, palabra(u"Abad")->arriba, 0.5);
  EXPECT_LE(hora->derecha, derecha);
  EXPECT_LE(sabado->derecha, derecha);
  for (const prueba::Palabra& w : palabras) {
    EXPECT_GE(w.izquierda, izquierda) << QString::fromStdU16String(w.texto).toStdString();
    EXPECT_LE(w.derecha, derecha) << QString::fromStdU16String(w.texto).toStdString();
  }
  // The grid's right edge as ruled on the page, at 100 dots per inch.
  const std::string png = entorno.Raiz() + "/margenes.png";
  ASSERT_TRUE(prueba::Paginaapng(ruta, 1, 100, png));
  const std::vector<int> verticales = prueba::Lineasverticales(QImage(QString::fromStdString(png)), 0.2);
  ASSERT_EQ(verticales.size(), 8u);
  EXPECT_LE(verticales.back(), derecha * 100 / 72);
}

}  // namespace
}  // namespace tarvelo
