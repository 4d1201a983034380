// The viewer's form: creation, shift selection, pages and lists, failures of
// a load, closing, and a picture of a filled viewer.
#include "tests/viewer/consulta.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <boost/filesystem.hpp>
#include <cerrno>
#include <algorithm>
#include <cstdio>

#include "platform/grilla.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "viewer/abrirconsulta.h"
#include "viewercore/celdas.h"
#include "viewercore/dibujo.h"

namespace tarvelo {
namespace {

using prueba::Celda;
using prueba::Elementos;
using prueba::Vacias;

const std::u16string kAna = u"P\u00E9rez, Ana";
const std::u16string kLuis = u"\u00C1lvarez, Luis";

// Counts the cells the viewer's grid paints from now on.
void Contarpintadas(TFConsulta& v, int& pintadas) {
  auto dibujar = v.DrawGrid1->OnDrawCell;
  v.DrawGrid1->OnDrawCell = [&pintadas, dibujar](plataforma::Lienzo& l, int c, int r, const QRect& q) {
    ++pintadas;
    dibujar(l, c, r, q);
  };
}

class Consulta : public prueba::Pruebadeconsulta {
 protected:
  void SetUp() override {
    Pruebadeconsulta::SetUp();
    prueba::Escribirescuela(datos, 1, prueba::Escueladeprueba());
    prueba::Escribirescuela(datos, 2, prueba::Escueladelatarde());
    prueba::Escribirescuela(datos, 3, prueba::Escueladeprueba());
  }
  std::string Ruta(std::int32_t turno, const std::string Archivosdeturno::*archivo) const {
    return datos + Archivosdelturno(turno).*archivo;
  }
};

TEST_F(Consulta, AlCrearseNoHayTurnoYTomaElTituloDelDueno) {
  TFConsulta v(&dueno);
  EXPECT_EQ(v.Caption().toStdU16String(), prueba::kTitulodeldueno);
  EXPECT_EQ(v.titulo, prueba::kTitulodeldueno);
  EXPECT_EQ(v.turno, 0);
  EXPECT_FALSE(v.RadioButton1->isChecked() || v.RadioButton2->isChecked() || v.RadioButton3->isChecked());
  EXPECT_EQ(v.ComboBox1->count(), 0);
  EXPECT_EQ(v.ComboBox2->count(), 0);
  EXPECT_TRUE(Vacias(v.celdas));
  EXPECT_EQ(v.directorio, datos);
  EXPECT_EQ(v.DrawGrid1->ColWidth(0), kAnchoprimeracolumna);
  EXPECT_EQ(v.DrawGrid1->width(), 899);
  EXPECT_EQ(v.DrawGrid1->ColWidth(1), 140);
  EXPECT_EQ(v.PageControl1->currentIndex(), 0);
  EXPECT_TRUE(dialogos.llamadas.empty());
  // The lists and the grid are named for the accessibility bus.
  EXPECT_EQ(v.ComboBox1->accessibleName(), QStringLiteral("Profesor"));
  EXPECT_EQ(v.ComboBox2->accessibleName(), QStringLiteral("Grupo"));
  EXPECT_EQ(v.DrawGrid1->accessibleName(), QStringLiteral("Tarvelo"));
  // The form's font is mapped like every other form's.
  EXPECT_EQ(v.font().family(), plataforma::Fuente(QStringLiteral("MS Sans Serif"), 11).family());
  EXPECT_EQ(v.font().pixelSize(), 11);
  EXPECT_EQ(v.DrawGrid1->font().family(), plataforma::Fuente(QStringLiteral("Arial"), 11).family());
  // The menus as laid out, found by name.
  for (const char* nombre :
       {"Archivo1", "Exportar1", "Esteprofesor1", "Profesores2", "Estegrupo1", "Cursos2", "Imprimir1",
        "Profesores1", "Cursos1", "Fichaenblanco1", "N2", "Cerrar1", "Ayuda1", "Contenido1", "Acercade1",
        "TabSheet1", "TabSheet2", "GroupBox1", "StatusBar1"})
    EXPECT_NE(v.FindComponent(QString::fromLatin1(nombre)), nullptr) << nombre;
  EXPECT_EQ(v.Contenido1->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(v.Exportar1->title(), QStringLiteral("Guardar tarvelo de..."));
  EXPECT_EQ(v.RadioButton1->property("Tag").toInt(), 1);
  EXPECT_EQ(v.RadioButton3->text(), QStringLiteral("Noche"));
}

TEST_F(Consulta, SinUnaVentanaPorDuenoElTituloEsElDelDiseno) {
  QWidget ventana;
  auto* hijo = new QWidget(&ventana);
  for (QWidget* duenio : {static_cast<QWidget*>(nullptr), hijo}) {
    TFConsulta v(duenio);
    EXPECT_EQ(v.Caption(), QStringLiteral("Consulta  - "));
    EXPECT_TRUE(v.titulo.empty());
    v.Marcarturno(1);
    EXPECT_EQ(v.Caption().toStdU16String(), u" - Turno ma\u00F1ana");
  }
}

// The caption names the shift after the owner's caption, from either opener;
// any shift but 1 and 2 opens the night's, whose button then names the shift.
TEST_F(Consulta, TituloPorTurnoDesdeCadaAbridor) {
  struct Caso {
    std::int32_t turno;
    std::u16string final;
    int boton;
    std::int32_t turnoleido;
  } casos[] = {{1, u" - Turno ma\u00F1ana", 1, 1},
               {2, u" - Turno tarde", 2, 2},
               {3, u" - Turno noche", 3, 3},
               {0, u" - Turno noche", 3, 3},
               {4, u" - Turno noche", 3, 3}};
  for (bool trasgenerar : {false, true})
    for (const Caso& caso : casos) {
      visto = false;
      std::u16string titulo;
      int boton = 0;
      std::int32_t turno = -1;
      Mientrasseve([&](TFConsulta& v) {
        titulo = v.Caption().toStdU16String();
        boton = v.RadioButton1->isChecked()   ? 1
                : v.RadioButton2->isChecked() ? 2
                : v.RadioButton3->isChecked() ? 3
                                              : 0;
        turno = v.turno;
      });
      bool mostrada =
          trasgenerar ? Abrirconsultatrasgenerar(&dueno, caso.turno) : Abrirconsulta(&dueno, caso.turno);
      EXPECT_TRUE(mostrada);
      EXPECT_TRUE(visto);
      EXPECT_EQ(titulo, prueba::kTitulodeldueno + caso.final) << caso.turno;
      EXPECT_EQ(boton, caso.boton) << caso.turno;
      EXPECT_EQ(turno, caso.turnoleido) << caso.turno;
    }
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// Either opener shows the viewer centred over the main window, also when the
// owner is a form of its own (the progress form lies over one page).
TEST_F(Consulta, SeCentraSobreLaVentanaPrincipal) {
  dueno.setGeometry(40, 30, 1100, 700);
  plataforma::Formulario progreso(&dueno);
  progreso.setGeometry(700, 500, 300, 120);
  for (bool trasgenerar : {false, true}) {
    QWidget* propietario = trasgenerar ? static_cast<QWidget*>(&progreso) : &dueno;
    QPoint centro;
    Mientrasseve([&](TFConsulta& v) { centro = v.geometry().center(); });
    trasgenerar ? Abrirconsultatrasgenerar(propietario, 1) : Abrirconsulta(propietario, 1);
    EXPECT_LE((centro - dueno.geometry().center()).manhattanLength(), 2) << trasgenerar;
  }
}

TEST_F(Consulta, AlCargarLlenaLasListasOrdenadasYMuestraAlPrimero) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  EXPECT_EQ(v.turno, 1);
  EXPECT_EQ(Elementos(v.ComboBox1), (std::vector<std::u16string>{kLuis, kAna}));
  EXPECT_EQ(Elementos(v.ComboBox2),
            (std::vector<std::u16string>{u"10\u00BA \"1\"", u"1\u00BA \"A\"", u"2\u00BA \"B\""}));
  EXPECT_EQ(v.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(v.ComboBox2->currentIndex(), 0);
  EXPECT_EQ(v.celdas, Celdasdeprofesor(v.tablas, kLuis));
  EXPECT_EQ(v.celdas[0][0], u"F\u00EDsica 10\u00BA \"1\"");
  EXPECT_EQ(v.tablas.grupos, (std::vector<std::int32_t>{0, 27, 235}));
}

// The load's steps under their own names, one by one, and what print and
// export read of the shift through the viewer's read-only names.
TEST_F(Consulta, LosPasosDeLaCargaYLoQueLeenImprimirYExportar) {
  TFConsulta v(&dueno);
  v.turno = 1;
  const prueba::Escuela e = prueba::Escueladeprueba();
  ASSERT_TRUE(v.Abrirarchivodeprofesores());
  ASSERT_TRUE(v.Leerprofesores());
  EXPECT_EQ(v.cantidadprofesores(), 3);
  EXPECT_EQ(&v.profesores(), &v.tablas.profesores.registros);
  EXPECT_TRUE(v.ordenacion().empty());  // absent until the timetable is read
  ASSERT_TRUE(v.Abrirarchivodeasignaturas());
  ASSERT_TRUE(v.Leerasignaturas());
  EXPECT_EQ(v.cantidadasignaturas(), 6);
  EXPECT_EQ(v.grupos(), (std::vector<std::int32_t>{0, 27, 235}));
  EXPECT_EQ(v.cantidadgrupos(), 3);
  EXPECT_EQ(v.Reunirgrupos(), 3);
  ASSERT_TRUE(v.Abrirarchivodeordenacion());
  ASSERT_TRUE(v.Leerordenacion());
  ASSERT_EQ(v.ordenacion().size(), 3u * kCeldas);
  EXPECT_TRUE(std::equal(v.ordenacion().begin(), v.ordenacion().end(), e.ordenacion.begin()));
  EXPECT_EQ(v.tablas.listaprofesores, (std::vector<std::u16string>{kLuis, kAna}));

  // A timetable of a size that does not fit the groups is absent.
  v.tablas.ordenacion.resize(kCeldas);
  EXPECT_TRUE(v.ordenacion().empty());
  // The teachers go, and with them the timetable.
  v.tablas.ordenacion.resize(3 * kCeldas);
  v.Liberarprofesores();
  EXPECT_EQ(v.cantidadprofesores(), 0);
  EXPECT_TRUE(v.ordenacion().empty());
  v.Liberarasignaturas();
  EXPECT_EQ(v.cantidadasignaturas(), 0);
  EXPECT_EQ(v.cantidadgrupos(), 0);

  // A step that ends the load leaves nothing behind.
  v.turno = 1;
  ASSERT_TRUE(v.Abrirarchivodeprofesores() && v.Leerprofesores());
  std::remove((datos + "mat1.dat").c_str());
  EXPECT_FALSE(v.Abrirarchivodeasignaturas());
  EXPECT_EQ(v.cantidadprofesores(), 0);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// The page in front decides the view; a choice in either list rebuilds the
// cells of the page in front.
TEST_F(Consulta, PaginasYElecciones) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  v.PageControl1->setCurrentIndex(1);  // as a click on the tab
  EXPECT_EQ(v.celdas[0][0], u"F\u00EDsica");
  EXPECT_EQ(v.celdas[0][1], u"Qu\u00EDmica");
  EXPECT_EQ(v.celdas[3][3], u"Qu\u00EDmica");

  v.ComboBox2->setCurrentIndex(2);
  emit v.ComboBox2->activated(2);  // the user picks 2º "B"
  EXPECT_EQ(v.celdas, Celdasdegrupo(v.tablas, u"2\u00BA \"B\""));
  EXPECT_EQ(v.celdas[0][0], u"");
  EXPECT_EQ(v.celdas[0][2], u"Lengua");

  v.ComboBox1->setCurrentIndex(1);
  emit v.ComboBox1->activated(1);  // Ana, chosen while the groups are in front
  EXPECT_EQ(v.celdas[0][2], u"Lengua");
  v.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(v.celdas, Celdasdeprofesor(v.tablas, kAna));
  EXPECT_EQ(v.celdas[0][1], u"Qu\u00EDmica 10\u00BA \"1\"");  // the clash: the higher record
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Consulta, CambiarDePaginaSinTurnoLoRecuerdaYNoConstruyeNada) {
  TFConsulta v(&dueno);
  v.celdas[2][2] = u"antes";
  v.PageControl1->setCurrentIndex(1);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.texto, u"Recuerde se\u00F1alar alguno de los turnos.");
  EXPECT_EQ(c.titulo, u"Indicar el Turno");
  EXPECT_EQ(c.icono, plataforma::Icono::informacion);
  EXPECT_EQ(c.propietario, &v);
  EXPECT_EQ(v.PageControl1->currentIndex(), 1);
  EXPECT_EQ(v.celdas[2][2], u"antes");
}

// The user switches shifts: everything follows, and switching back brings the
// first shift again.
TEST_F(Consulta, CambiarDeTurno) {
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  v.PageControl1->setCurrentIndex(1);
  v.RadioButton2->setChecked(true);  // as a click
  EXPECT_EQ(v.turno, 2);
  EXPECT_EQ(v.Caption().toStdU16String(), prueba::kTitulodeldueno + u" - Turno tarde");
  EXPECT_EQ(Elementos(v.ComboBox1), std::vector<std::u16string>{u"Zapata, Eva"});
  EXPECT_EQ(Elementos(v.ComboBox2), std::vector<std::u16string>{u"3\u00BA \"C\""});
  EXPECT_EQ(v.celdas[4][5], u"Dibujo");  // the group page stays in front
  EXPECT_EQ(v.tablas.asignaturas.registros.size(), 1u);

  v.RadioButton1->setChecked(true);
  EXPECT_EQ(v.turno, 1);
  EXPECT_EQ(v.Caption().toStdU16String(), prueba::kTitulodeldueno + u" - Turno ma\u00F1ana");
  EXPECT_EQ(v.ComboBox2->currentText().toStdU16String(), u"10\u00BA \"1\"");
  EXPECT_EQ(v.celdas[0][0], u"F\u00EDsica");
  EXPECT_TRUE(v.RadioButton1->isChecked());
  EXPECT_FALSE(v.RadioButton2->isChecked());
  EXPECT_TRUE(dialogos.llamadas.empty());
}

using Fallo = prueba::Fallodearchivo;

class Fallodecarga : public Consulta, public ::testing::WithParamInterface<Fallo> {};

// Whatever step of a load fails, the viewer is left empty for the new shift:
// no list entry, no cell, no table of the shift shown before; the caption
// names the new shift, the grid is painted again at once, and the message is
// the failing step's.
TEST_P(Fallodecarga, DejaLaConsultaVaciaParaElTurnoNuevo) {
  const Fallo& f = GetParam();
  TFConsulta v(&dueno);
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  v.Marcarturno(1);
  ASSERT_EQ(v.ComboBox1->count(), 2);
  v.PageControl1->setCurrentIndex(1);
  int pintadas = 0;
  Contarpintadas(v, pintadas);

  prueba::Accesofallido acceso = prueba::Provocarfallo(f, datos);
  acceso.Instalar();
  errno = EIO;  // left over from an earlier call: never shown
  v.RadioButton2->setChecked(true);

  EXPECT_EQ(v.turno, 2);
  EXPECT_EQ(v.ComboBox1->count(), 0);
  EXPECT_EQ(v.ComboBox2->count(), 0);
  EXPECT_TRUE(Vacias(v.celdas));
  EXPECT_TRUE(v.tablas.profesores.registros.empty());
  EXPECT_TRUE(v.tablas.asignaturas.registros.empty());
  EXPECT_TRUE(v.tablas.grupos.empty());
  EXPECT_TRUE(v.tablas.ordenacion.empty());
  EXPECT_EQ(v.Caption().toStdU16String(), prueba::kTitulodeldueno + u" - Turno tarde");
  EXPECT_GE(pintadas, kColumnasdegrilla * kFilasdegrilla);
  EXPECT_EQ(Mensajesmostrados(), prueba::Mensajesesperados(f, datos));
  EXPECT_EQ(v.ModalResult(), f.cerrar ? plataforma::mrCancel : plataforma::mrNone);
  // Asking for the group view again finds nothing to show.
  v.Llenarceldas();
  EXPECT_TRUE(Vacias(v.celdas));
}

INSTANTIATE_TEST_SUITE_P(
    Consulta, Fallodecarga,
    ::testing::Values(
        Fallo{"ProfesoresFaltan", "actarde.dat", Fallo::falta, 0, 0, {}, false},
        Fallo{"AsignaturasFaltan", "mat2.dat", Fallo::falta, 0, 0, {}, false},
        Fallo{"HorarioFalta", "tarvelo2.dat", Fallo::falta, 0, 0, {}, false},
        Fallo{"ProfesoresNoAbren",
              "actarde.dat",
              Fallo::abrir,
              EACCES,
              0,
              {u"Fallo al abrir el archivo de profesores\n{ruta}\nAcceso denegado."},
              false},
        Fallo{"AsignaturasNoAbren",
              "mat2.dat",
              Fallo::abrir,
              EACCES,
              0,
              {u"Fallo al abrir el archivo de asignaturas\n{ruta}\nAcceso denegado."},
              false},
        Fallo{"HorarioNoAbre", "tarvelo2.dat", Fallo::abrir, EACCES, 0,
              {u"Fallo al abrir el archivo de Tarvelos\n{ruta}\nAcceso denegado."}, false},
        Fallo{"ProfesoresCortos",
              "actarde.dat",
              Fallo::corta,
              0,
              60,
              {u"Error durante la lectura del archivo de datos de los profesores de este turno.\n{ruta}\n"
               u"El archivo termin\u00F3 antes de los registros que cuenta su tama\u00F1o."},
              true},
        Fallo{"AsignaturasCortas",
              "mat2.dat",
              Fallo::corta,
              0,
              100,
              {u"Error durante la lectura del archivo con los datos de las asignaturas de este turno.\n{ruta}\n"
               u"El archivo termin\u00F3 antes de los registros que cuenta su tama\u00F1o."},
              false},
        Fallo{"HorarioCorto", "tarvelo2.dat", Fallo::corta, 0, 100, {}, false},
        // What a run that found no timetable leaves: no stale system error.
        Fallo{"HorarioVacio", "tarvelo2.dat", Fallo::tamano, 0, 0, {}, false},
        Fallo{"HorarioDeOtrosDatos", "tarvelo2.dat", Fallo::tamano, 0, 432, {}, false}),
    [](const ::testing::TestParamInfo<Fallo>& i) { return std::string(i.param.nombre); });

// The teacher file not read whole closes a viewer on the screen; during the
// opener's load, before it shows, the viewer opens all the same.
TEST_F(Consulta, SiNoSeLeenLosProfesoresLaConsultaVisibleSeCierra) {
  prueba::Accesofallido acceso("actarde.dat", prueba::Accesofallido::corta, 0, 10);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  QTimer::singleShot(0, &v, [&] {
    acceso.Instalar();
    v.RadioButton2->setChecked(true);
    EXPECT_EQ(v.ModalResult(), plataforma::mrCancel);
    if (v.ModalResult() != plataforma::mrCancel) v.Close();
  });
  EXPECT_EQ(v.ShowModal(), plataforma::mrCancel);
  EXPECT_TRUE(v.tablas.profesores.registros.empty());

  visto = false;
  Mientrasseve([](TFConsulta& c) { EXPECT_EQ(c.turno, 2); });
  EXPECT_TRUE(Abrirconsulta(&dueno, 2));
  EXPECT_TRUE(visto);
}

// A file whose cells are no subject's positions is not shown: the load ends
// with its message and both lists and the cells stay empty.
TEST_F(Consulta, UnArchivoConValoresAjenosNoSeMuestra) {
  prueba::Escuela e = prueba::Escueladeprueba();
  e.ordenacion[Celda(0, 0)] = 7;  // one past the last subject
  prueba::Escribirescuela(datos, 1, e);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  EXPECT_EQ(Mensajesmostrados(), std::vector<std::u16string>{std::u16string(tarvelo::kOrdenacionajena)});
  EXPECT_EQ(v.ComboBox1->count(), 0);
  EXPECT_EQ(v.ComboBox2->count(), 0);
  EXPECT_TRUE(Vacias(v.celdas));
  EXPECT_TRUE(v.tablas.ordenacion.empty());
}

// Tables whose cells are no subject's position (the loader gives none, but
// the cells are built from whatever the tables hold), a label whose year is
// 0: nothing breaks and those cells stay empty.
TEST_F(Consulta, ValoresAjenosDeLasTablasQuedanVacios) {
  prueba::Escuela e = prueba::Escueladeprueba();
  Asignatura sinanio = prueba::Hacerasignatura(u"Dibujo", 1, 4, 1, u"F");
  sinanio.anio = 0;  // its label 0º "F" is listed, but it is no group of the timetable
  e.asignaturas.push_back(sinanio);
  prueba::Escribirescuela(datos, 1, e);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  ASSERT_EQ(v.ComboBox2->count(), 4);
  v.tablas.ordenacion[Celda(0, 0)] = 7;  // one past the last subject
  v.tablas.ordenacion[Celda(0, 3)] = -2;
  v.tablas.ordenacion[Celda(5, 8)] = INT32_MAX;
  v.tablas.ordenacion[2 * kCeldas + Celda(0, 0)] = INT32_MIN;
  v.PageControl1->setCurrentIndex(1);
  v.ComboBox2->setCurrentIndex(0);
  EXPECT_EQ(v.ComboBox2->currentText().toStdU16String(), u"0\u00BA \"F\"");
  emit v.ComboBox2->activated(0);
  EXPECT_TRUE(Vacias(v.celdas));
  v.ComboBox2->setCurrentIndex(2);  // 1º "A"
  emit v.ComboBox2->activated(2);
  EXPECT_EQ(v.celdas[0][0], u"");
  EXPECT_EQ(v.celdas[0][3], u"");
  EXPECT_EQ(v.celdas[1][0], u"Historia");
  v.ComboBox2->setCurrentIndex(1);  // 10º "1"
  emit v.ComboBox2->activated(1);
  EXPECT_EQ(v.celdas[0][0], u"");
  EXPECT_EQ(v.celdas[0][1], u"Qu\u00EDmica");
}

// Both views repaint the grid whatever they find: a group or teacher found,
// nothing chosen, a label of no group of the timetable, no timetable held.
TEST_F(Consulta, LasDosVistasRepintanEnTodosLosCaminos) {
  TFConsulta v(&dueno);
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  v.Marcarturno(1);
  int pintadas = 0;
  Contarpintadas(v, pintadas);
  Asignatura sinanio = prueba::Hacerasignatura(u"Dibujo", 1, 4, 1, u"F");
  sinanio.anio = 0;
  struct Caso {
    const char* nombre;
    int pagina;
    std::function<void()> preparar;
    bool vacias;
  } casos[] = {
      {"grupo", 1, [] {}, false},
      {"profesor", 0, [] {}, false},
      {"sin grupo elegido", 1, [&] { v.ComboBox2->setCurrentIndex(-1); }, true},
      {"sin profesor elegido", 0, [&] { v.ComboBox1->setCurrentIndex(-1); }, true},
      {"etiqueta sin grupo", 1,
       [&] {
         v.tablas.asignaturas.registros.push_back(sinanio);
         v.ComboBox2->addItem(QStringLiteral("0\u00BA \"F\""));
         v.ComboBox2->setCurrentIndex(v.ComboBox2->count() - 1);
       },
       true},
      {"sin horario", 1, [&] { v.tablas.ordenacion.clear(); }, true},
  };
  for (const Caso& caso : casos) {
    v.Marcarturno(2);
    v.Marcarturno(1);  // fresh tables and lists
    v.PageControl1->setCurrentIndex(caso.pagina);
    v.celdas[3][3] = u"resto";
    caso.preparar();
    pintadas = 0;
    v.Llenarceldas();
    EXPECT_GE(pintadas, kColumnasdegrilla * kFilasdegrilla) << caso.nombre;
    EXPECT_EQ(Vacias(v.celdas), caso.vacias) << caso.nombre;
  }
}

// The form follows the user's width; the grid follows the form and shares
// its width among the six days; the height stays.
TEST_F(Consulta, AnchosAlRedimensionar) {
  TFConsulta v(&dueno);
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  const int alto = v.height();
  for (auto [grilla, dia] : {std::pair{905, 141}, {899, 140}, {760, 117}}) {
    v.DrawGrid1->SetColWidth(3, 250);  // widened by hand: the next resize undoes it
    v.resize(grilla + 29, alto + 100);
    QApplication::processEvents();
    EXPECT_EQ(v.height(), alto);
    EXPECT_EQ(v.DrawGrid1->width(), grilla);
    EXPECT_EQ(v.DrawGrid1->ColWidth(0), 44);
    for (int c = 1; c < kColumnasdegrilla; ++c) EXPECT_EQ(v.DrawGrid1->ColWidth(c), dia) << grilla;
  }
  v.resize(300, alto);
  QApplication::processEvents();
  EXPECT_EQ(v.width(), 735);
  // The shift buttons keep their place, clear of the lists, as designed.
  EXPECT_EQ(v.GroupBox1->pos(), QPoint(303, v.MainMenu1->height() + 24));
  for (QComboBox* lista : {v.ComboBox1, v.ComboBox2})
    EXPECT_LT(lista->mapTo(&v, QPoint(lista->width(), 0)).x(), v.GroupBox1->x());
}

// Closing, by "Cerrar" or by the close box, releases every table and every
// file, and the opener destroys the viewer. The shift's files are read whole
// and closed at once: none stays open while the viewer is shown. (Only the
// data folder's files are counted: Qt opens fonts and the like when it first
// needs them, at moments of its own.)
TEST_F(Consulta, CerrarLiberaTodo) {
  for (bool porlacruz : {false, true}) {
    TFConsulta* vista = nullptr;
    int endatos = -1;
    Mientrasseve(
        [&](TFConsulta& v) {
          vista = &v;
          v.RadioButton2->setChecked(true);
          v.RadioButton1->setChecked(true);
          EXPECT_EQ(v.tablas.asignaturas.registros.size(), 6u);
          endatos = prueba::Descriptoresen(datos);
          v.OnClose = [&v, cerrar = v.OnClose](plataforma::Accion& a) {
            cerrar(a);
            EXPECT_TRUE(v.tablas.profesores.registros.empty());
            EXPECT_TRUE(v.tablas.asignaturas.registros.empty());
            EXPECT_TRUE(v.tablas.grupos.empty());
            EXPECT_TRUE(v.tablas.ordenacion.empty());
            EXPECT_TRUE(v.tablas.listaprofesores.empty());
          };
        },
        porlacruz);
    EXPECT_TRUE(Abrirconsulta(&dueno, 1));
    EXPECT_NE(vista, nullptr);
    EXPECT_EQ(endatos, 0);
    EXPECT_TRUE(dueno.findChildren<TFConsulta*>().isEmpty());
    EXPECT_EQ(prueba::Descriptoresen(datos), 0);
  }
}

TEST_F(Consulta, SinCarpetaDeDatosNingunAbridorMuestraNiDejaPasarElFallo) {
  boost::filesystem::remove_all(datos);
  for (bool trasgenerar : {false, true}) {
    dialogos.llamadas.clear();
    bool mostrada = true;
    EXPECT_NO_THROW(mostrada = trasgenerar ? Abrirconsultatrasgenerar(&dueno, 1) : Abrirconsulta(&dueno, 1));
    EXPECT_FALSE(mostrada);
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
    EXPECT_EQ(c.texto, u"No es posible acceder al directorio de trabajo:\n" +
                           std::u16string(datos.begin(), datos.end()) +
                           u"Verifique que tiene los permisos necesarios.");
    EXPECT_EQ(c.titulo, u"Error");
    EXPECT_EQ(c.icono, plataforma::Icono::aviso);
    EXPECT_EQ(c.propietario, &dueno);
    EXPECT_TRUE(dueno.findChildren<TFConsulta*>().isEmpty());
  }
  EXPECT_THROW(TFConsulta v(&dueno), Consultasincarpeta);
}

// An error while the shift is loaded: from the main window it goes on to the
// command's handler (which shows it) with the viewer destroyed; after a
// generation run it is answered with the viewer's own notice.
TEST_F(Consulta, UnErrorAlCargarDesdeCadaAbridor) {
  prueba::Accesofallido acceso("mat1.dat", prueba::Accesofallido::lanzar);
  acceso.Instalar();
  EXPECT_THROW(Abrirconsulta(&dueno, 1), std::runtime_error);
  EXPECT_TRUE(dueno.findChildren<TFConsulta*>().isEmpty());
  EXPECT_TRUE(dialogos.llamadas.empty());

  bool mostrada = true;
  EXPECT_NO_THROW(mostrada = Abrirconsultatrasgenerar(&dueno, 1));
  EXPECT_FALSE(mostrada);
  EXPECT_TRUE(dueno.findChildren<TFConsulta*>().isEmpty());
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.texto,
            u"Se ha producido un error al abrir la ficha de consulta. Intente abrirla desde la "
            u"pantalla principal.");
  EXPECT_EQ(c.titulo, u"Aviso");
  EXPECT_EQ(c.icono, plataforma::Icono::informacion);
  EXPECT_EQ(c.propietario, &dueno);
}

// An error in the middle of a load the user asked for is shown by the
// handler's boundary, and leaves the viewer empty for the new shift.
TEST_F(Consulta, UnErrorAlCambiarDeTurnoDejaLaConsultaVacia) {
  prueba::Accesofallido acceso("tarvelo2.dat", prueba::Accesofallido::lanzar);
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  acceso.Instalar();
  v.RadioButton2->setChecked(true);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Tarvelo");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"fallo bajo el lector.");
  EXPECT_EQ(v.turno, 2);
  EXPECT_EQ(v.Caption().toStdU16String(), prueba::kTitulodeldueno + u" - Turno tarde");
  EXPECT_TRUE(v.tablas.profesores.registros.empty());
  EXPECT_TRUE(v.tablas.asignaturas.registros.empty());
  EXPECT_EQ(v.ComboBox1->count(), 0);
  EXPECT_EQ(v.ComboBox2->count(), 0);
  EXPECT_TRUE(Vacias(v.celdas));
}

// A filled viewer kept for a person to look at.
TEST_F(Consulta, Captura) {
  TFConsulta v(&dueno);
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  v.Marcarturno(1);
  v.ComboBox1->setCurrentIndex(1);
  emit v.ComboBox1->activated(1);                       // Pérez, Ana
  QPoint celda = v.DrawGrid1->CellRect(1, 3).center();  // Monday 3rd: Lengua 2º "B"
  QMouseEvent clic(QEvent::MouseButtonPress, QPointF(celda), QPointF(v.DrawGrid1->mapToGlobal(celda)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(v.DrawGrid1, &clic);
  EXPECT_EQ(v.seleccion, u"Lengua 2\u00BA \"B\"");
  QImage imagen = v.grab().toImage();
  QDir().mkpath(TARVELO_ARTEFACTOS);
  EXPECT_TRUE(imagen.save(QStringLiteral(TARVELO_ARTEFACTOS "/consulta.png")));
}

}  // namespace
}  // namespace tarvelo
