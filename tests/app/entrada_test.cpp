// The main window's shift buttons, tree and entry pages, as a user meets
// them, over a school with teachers and subjects in two shifts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/contiguidad.h"
#include "app/principal.h"
#include "platform/arbol.h"
#include "platform/barradeestado.h"
#include "platform/botones.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "platform/lienzo.h"
#include "platform/listadesplegable.h"
#include "platform/pitido.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "tests/app/datos.h"
#include "tests/support/accesofallido.h"

namespace {

using plataforma::Llamada;
using tarvelo::Lineadeindice;

class Entrada : public prueba::Conescuela {
 protected:
  void SetUp() override {
    Conescuela::SetUp();
    const tarvelo::Archivosdeturno& m = tarvelo::Archivosdelturno(1);
    const tarvelo::Archivosdeturno& t = tarvelo::Archivosdelturno(2);
    prueba::Escribirregistros(datos + m.profesores,
                              std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1)});
    auto matematica = prueba::Hacerasignatura(u"Matemática", 1, 1, 3, u"A");
    matematica.horassemanales = 4;
    matematica.maximodiario = 2;
    matematica.contiguidad = tarvelo::kImperativa;
    matematica.disponibilidad[1][3] = tarvelo::kLibre;  // box 13
    prueba::Escribirregistros(datos + m.asignaturas, std::vector{matematica});
    prueba::Escribirregistros(
        datos + t.profesores,
        std::vector{prueba::Hacerprofesor(u"Ruiz", u"Eva", 1), tarvelo::Profesor(),
                    prueba::Hacerprofesor(u"Gómez", u"Luis", 3)});
    auto fisica = prueba::Hacerasignatura(u"Física y Química", 3, 1, 10, u"12");
    fisica.horassemanales = 3;
    fisica.maximodiario = 1;
    fisica.disponibilidad[4][0] = tarvelo::kLibre;  // box 37
    prueba::Escribirregistros(datos + t.asignaturas, std::vector{fisica});
    Abrir();
  }
  // Whether a descriptor the window holds is open on this file of the data folder.
  bool Abiertoen(int fd, const char* nombre) {
    struct stat a, b;
    return fd >= 0 && fstat(fd, &a) == 0 && stat((datos + nombre).c_str(), &b) == 0 &&
           a.st_ino == b.st_ino;
  }
  bool Turnoabierto(int turno) {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
    return Abiertoen(prueba::Campos(*f).archivoprofesores, a.profesores) &&
           Abiertoen(prueba::Campos(*f).archivoasignaturas, a.asignaturas);
  }
  QString Seleccionado() {
    return f->TreeView1->Selected() ? f->TreeView1->Selected()->Text() : QString();
  }

};

// --- Shifts -----------------------------------------------------------------

TEST_F(Entrada, TardeAbreSusArchivosYEligeSuNodo) {
  ASSERT_TRUE(Turnoabierto(1));
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
  EXPECT_EQ(prueba::Campos(*f).turno, 2);
  EXPECT_TRUE(Turnoabierto(2));
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 3);
  EXPECT_EQ(Seleccionado(), QStringLiteral("2 - Turno tarde"));
  EXPECT_TRUE(f->TreeView1->hasFocus());
  f->TreeView1->Vaciarcambio();
  for (plataforma::Edicion* e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5, f->Edit6, f->Edit7})
    EXPECT_TRUE(e->Text().isEmpty());
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// Every way of turning a shift's button on is the user's choice of that
// shift: its node is selected, the pages emptied, and the teacher entered
// next goes to that shift, even when a teacher of another shift was chosen
// in the tree and wherever the focus is (an arrow key turns the next button
// on before it moves the focus; an assistive tool's press moves none).
TEST_F(Entrada, CadaManeraDeEncenderUnTurnoEligeSuNodo) {
  // A radio button lists only its toggle on the bus; a press is done all the same.
  const auto accion = [](QWidget* boton, const QString& nombre) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(boton);
    ASSERT_TRUE(i && i->actionInterface());
    i->actionInterface()->doAction(nombre);
  };
  const struct {
    const char* que;
    std::function<void()> encender;  // turns "Tarde" on
  } maneras[] = {
      {"el ratón", [&] { QTest::mouseClick(f->RadioButton2, Qt::LeftButton); }},
      {"la flecha derecha",
       [&] {
         f->RadioButton1->setFocus();
         QTest::keyClick(f->RadioButton1, Qt::Key_Right);
       }},
      {"la barra espaciadora",
       [&] {
         f->RadioButton2->setFocus();
         QTest::keyClick(f->RadioButton2, Qt::Key_Space);
       }},
      {"la acción de pulsar", [&] { accion(f->RadioButton2, QAccessibleActionInterface::pressAction()); }},
      {"la acción de alternar",
       [&] {
         ASSERT_TRUE(QAccessible::queryAccessibleInterface(f->RadioButton2)
                         ->actionInterface()
                         ->actionNames()
                         .contains(QAccessibleActionInterface::toggleAction()));
         accion(f->RadioButton2, QAccessibleActionInterface::toggleAction());
       }},
  };
  int n = 0;
  // Each way on its own: one that fails stops only itself.
  const auto probar = [&](const std::function<void()>& encender) {
    Elegir("Núñez, Begoña");
    ASSERT_EQ(prueba::Campos(*f).turno, 1);
    ASSERT_TRUE(f->RadioButton1->isChecked());
    ASSERT_NO_FATAL_FAILURE(encender());
    // A press through the accessibility bus animates the click first. (Qt's
    // QTRY_COMPARE would return here without a failure GoogleTest sees.)
    EXPECT_TRUE(QTest::qWaitFor([&] { return prueba::Campos(*f).turno == 2; }));
    ASSERT_EQ(prueba::Campos(*f).turno, 2);
    EXPECT_TRUE(Turnoabierto(2));
    EXPECT_EQ(Seleccionado(), QStringLiteral("2 - Turno tarde"));
    EXPECT_EQ(prueba::Campos(*f).profesoractual, 0);
    EXPECT_TRUE(f->Edit6->Text().isEmpty());
    f->TreeView1->Vaciarcambio();
    EXPECT_EQ(prueba::Campos(*f).turno, 2);
    EXPECT_TRUE(f->RadioButton2->isChecked());

    f->SpeedButton3->click();
    f->TreeView1->Vaciarcambio();
    ASSERT_EQ(prueba::Campos(*f).turno, 2);
    const QString apellido = QStringLiteral("Zapata%1").arg(++n);
    f->Edit6->SetText(apellido);
    f->Edit7->SetText(QStringLiteral("Rita"));
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    const tarvelo::Registrosdelacarpeta r = tarvelo::Leerregistros(datos);
    EXPECT_TRUE(std::any_of(r[1].profesores.begin(), r[1].profesores.end(), [&](const tarvelo::Profesor& p) {
      return tarvelo::Textodecampo(p.apellido) == apellido.toStdU16String();
    }));
    EXPECT_TRUE(dialogos.llamadas.empty());
  };
  for (const auto& m : maneras) {
    SCOPED_TRACE(m.que);
    probar(m.encender);
  }
}

// A set saved as (and so reopened) on another shift than the first leaves
// the tree without a chosen node; the focus reaching the tree then (by Tab,
// or by the window coming forward) chooses nothing, and the shift stays.
TEST_F(Entrada, ElFocoEnElArbolTrasReabrirNoCambiaDeTurno) {
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
  f->TreeView1->Vaciarcambio();
  ASSERT_EQ(prueba::Campos(*f).turno, 2);
  dialogos.Elegirarchivo(entorno.Raiz() + "/escuela.tvl");
  f->Guardarcomo1->trigger();
  ASSERT_EQ(prueba::Campos(*f).archivoconjunto, entorno.Raiz() + "/escuela.tvl");
  ASSERT_EQ(f->TreeView1->Selected(), nullptr);
  for (Qt::FocusReason razon : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason}) {
    f->Edit6->setFocus();
    f->TreeView1->setFocus(razon);
    f->TreeView1->Vaciarcambio();
    EXPECT_EQ(prueba::Campos(*f).turno, 2) << razon;
    EXPECT_TRUE(f->RadioButton2->isChecked());
    EXPECT_TRUE(Turnoabierto(2));
  }
}

// The tree's switch keeps the teacher the user picked, and finds his record
// by the node's exact label before any folded name: of "PEREZ, ANA" and
// "Perez, Ana", the node "Perez, Ana" is the second.
TEST_F(Entrada, ElCambioDelArbolHallaAlProfesorPorSuRotuloExacto) {
  prueba::Escribirregistros(datos + tarvelo::Archivosdelturno(3).profesores,
                            std::vector{prueba::Hacerprofesor(u"PEREZ", u"ANA", 1),
                                        prueba::Hacerprofesor(u"Perez", u"Ana", 2)});
  Abrir();
  f->TreeView1->SetSelected(Nodo("Perez, Ana"));
  f->Seleccionarturno(2);
  EXPECT_EQ(prueba::Campos(*f).turno, 3);
  EXPECT_EQ(Seleccionado(), QStringLiteral("Perez, Ana"));
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 2);
}

// Every open of a record file goes through the seam: counted there, a reopen
// shows even when the system hands back the same descriptor.
struct Aperturascontadas : prueba::Vigilancia {
  Aperturascontadas() : Vigilancia(false) {}
  int aperturas = 0;
  int Mirar(prueba::Llamada& l) override {
    const std::string_view ruta = l.ruta ? l.ruta : "";
    if (std::string_view(l.nombre) == "open" && (ruta.ends_with("/acmañana.dat") || ruta.ends_with("/mat1.dat") ||
                                                 ruta.ends_with("/actarde.dat") || ruta.ends_with("/mat2.dat")))
      ++aperturas;
    return 0;
  }
};

TEST_F(Entrada, ElTurnoActualNoReabreNada) {
  Elegir("1 - Turno mañana");
  Aperturascontadas contadas;
  contadas.Instalar();
  f->Seleccionarturno(0);
  Elegir("Matemática 3º \"A\"");
  Elegir("Núñez, Begoña");
  Elegir("1 - Turno mañana");
  EXPECT_EQ(contadas.aperturas, 0);
  EXPECT_TRUE(Turnoabierto(1));
  // A switch is seen: the afternoon's two files.
  Elegir("Ruiz, Eva");
  EXPECT_EQ(contadas.aperturas, 2);
  EXPECT_TRUE(Turnoabierto(2));
  contadas.Quitar();
}

// Without an index file a shift's button selects the node at the shift's
// place in the tree's whole order (each node followed by its children): the
// shift's own node only when the shifts before it have no teachers. Nothing
// else is done then: the pages keep what they show.
TEST_F(Entrada, SinIndiceElBotonEligeElNodoDeSuPosicion) {
  ASSERT_EQ(std::remove((datos + "indice.dat").c_str()), 0);
  const struct {
    plataforma::Botonderadio* boton;
    int turno;
    const char* nodo;
  } casos[] = {{f->RadioButton2, 2, "Núñez, Begoña"},
               {f->RadioButton3, 3, "Matemática 3º \"A\""},
               {f->RadioButton3, 3, "3 - Turno noche"}};
  for (const auto& c : casos) {
    if (&c == &casos[2]) {
      // The first two shifts without teachers in the tree.
      for (const char* n : {"Núñez, Begoña", "Gómez, Luis", "Ruiz, Eva"}) f->TreeView1->Delete(Nodo(n));
      Elegir("1 - Turno mañana");
      ASSERT_EQ(prueba::Campos(*f).turno, 1);
    }
    SCOPED_TRACE(c.nodo);
    f->Edit1->SetText(QStringLiteral("Taller"));
    f->Edit6->SetText(QStringLiteral("Zapata"));
    QTest::mouseClick(c.boton, Qt::LeftButton);
    EXPECT_EQ(prueba::Campos(*f).turno, c.turno);
    EXPECT_TRUE(Turnoabierto(c.turno));
    EXPECT_EQ(Seleccionado(), QString::fromUtf8(c.nodo));
    EXPECT_TRUE(f->TreeView1->hasFocus());
    EXPECT_EQ(f->Edit1->Text(), QStringLiteral("Taller"));
    EXPECT_EQ(f->Edit6->Text(), QStringLiteral("Zapata"));
    EXPECT_TRUE(dialogos.llamadas.empty());
    // The node chosen then takes the window to its own shift.
    f->TreeView1->Vaciarcambio();
    ASSERT_EQ(prueba::Campos(*f).turno, &c == &casos[2] ? 3 : 1);
  }
  EXPECT_FALSE(prueba::Existe(datos + "indice.dat"));
}

TEST_F(Entrada, ElegirUnProfesorDeOtroTurnoCambiaDeTurnoYLoMuestra) {
  Elegir("Gómez, Luis");
  EXPECT_EQ(prueba::Campos(*f).turno, 2);
  EXPECT_TRUE(f->RadioButton2->isChecked());
  EXPECT_TRUE(Turnoabierto(2));
  EXPECT_EQ(Seleccionado(), QStringLiteral("Gómez, Luis"));  // the node the user picked
  EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
  EXPECT_EQ(f->Edit6->Text(), QStringLiteral("Gómez"));
  EXPECT_EQ(f->Edit7->Text(), QStringLiteral("Luis"));
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 3);
  EXPECT_EQ(prueba::Campos(*f).rotuloprofesor, QStringLiteral("Gómez, Luis"));
  EXPECT_TRUE(dialogos.llamadas.empty());
  // Then "Generar" works on shift 2.
  EXPECT_EQ(prueba::Campos(*f).profesores.registros[2].numero, 3);
}

TEST_F(Entrada, ElegirUnaAsignaturaMuestraSusDatosYSuGrilla) {
  f->CheckBox(1)->setChecked(true);  // a tick of another subject: replaced
  Elegir("Física y Química 10º \"12\"");
  EXPECT_EQ(prueba::Campos(*f).turno, 2);
  EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
  EXPECT_EQ(f->Label25->text(), QStringLiteral("Profesor: Gómez, Luis"));
  EXPECT_EQ(prueba::Campos(*f).rotuloprofesor, QStringLiteral("Profesor: Gómez, Luis"));
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 3);
  EXPECT_EQ(prueba::Campos(*f).asignaturaactual, 0);
  EXPECT_EQ(f->Edit1->Text(), QStringLiteral("Física y Química"));
  EXPECT_EQ(f->Edit2->Text(), QStringLiteral("10"));
  EXPECT_EQ(f->Edit3->Text(), QStringLiteral("12"));
  EXPECT_EQ(f->Edit4->Text(), QStringLiteral("3"));
  EXPECT_EQ(f->Edit5->Text(), QStringLiteral("1"));
  EXPECT_EQ(f->ComboBox1->currentIndex(), 0);
  for (int n = 1; n <= 54; ++n) {
    EXPECT_EQ(f->CheckBox(n)->isChecked(), n == 37) << n;
    EXPECT_FALSE(f->CheckBox(n)->isEnabled()) << n;
  }
  // A shift node afterwards empties the pages but keeps the subject's index.
  Elegir("2 - Turno tarde");
  EXPECT_EQ(prueba::Campos(*f).asignaturaactual, 0);
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 0);
  EXPECT_TRUE(f->Edit1->Text().isEmpty());
  EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);  // the page stays
  for (int n = 1; n <= 54; ++n) EXPECT_FALSE(f->CheckBox(n)->isChecked()) << n;
}

TEST_F(Entrada, VariasSeleccionesRapidasLlenanLasPaginasUnaVez) {
  int cambios = 0;
  auto antes = f->TreeView1->OnChange;
  f->TreeView1->OnChange = [&](plataforma::Nodo* n) {
    ++cambios;
    antes(n);
  };
  for (const char* t : {"1 - Turno mañana", "Núñez, Begoña", "Matemática 3º \"A\""})
    f->TreeView1->SetSelected(Nodo(t));
  QTest::qWait(150);
  EXPECT_EQ(cambios, 1);
  EXPECT_EQ(f->Edit1->Text(), QStringLiteral("Matemática"));
  EXPECT_EQ(f->ComboBox1->currentIndex(), 2);
  EXPECT_TRUE(f->CheckBox(13)->isChecked());
}

// A shift whose teacher file does not open: the window goes back to the shift
// it was on, whole, and says why; nothing is left half switched.
TEST_F(Entrada, UnTurnoQueNoAbreVuelveAlAnterior) {
  Elegir("Núñez, Begoña");
  prueba::Accesofallido roto("actarde.dat", prueba::Accesofallido::abrir, EACCES);
  roto.Instalar();
  // From the tree: a node of the afternoon.
  f->TreeView1->SetSelected(Nodo("Ruiz, Eva"));
  f->TreeView1->Vaciarcambio();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Tarvelo");
  EXPECT_NE(dialogos.llamadas[0].cuadro.texto.find(u"Error al intentar abrir el archivo de profesores."),
            std::u16string::npos);
  EXPECT_EQ(prueba::Campos(*f).turno, 1);
  EXPECT_TRUE(f->RadioButton1->isChecked());
  EXPECT_TRUE(Turnoabierto(1));
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
  EXPECT_EQ(Seleccionado(), QStringLiteral("Núñez, Begoña"));
  EXPECT_FALSE(f->TreeView1->Cambiopendiente());
  // From the button: the same.
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
  EXPECT_EQ(dialogos.llamadas.size(), 2u);
  EXPECT_EQ(prueba::Campos(*f).turno, 1);
  EXPECT_TRUE(f->RadioButton1->isChecked());
  EXPECT_TRUE(Turnoabierto(1));
  // The morning still works: its subject is shown.
  Elegir("Matemática 3º \"A\"");
  EXPECT_EQ(prueba::Campos(*f).asignaturaactual, 0);
  EXPECT_EQ(dialogos.llamadas.size(), 2u);
  roto.Quitar();
}

// The subject files of the morning and of the afternoon cannot be opened.
struct Fallanambos : prueba::Vigilancia {
  Fallanambos() : Vigilancia(false) {}
  int Mirar(prueba::Llamada& l) override {
    const std::string_view ruta = l.ruta ? l.ruta : "";
    return std::string_view(l.nombre) == "open" && (ruta.ends_with("/mat1.dat") || ruta.ends_with("/mat2.dat"))
               ? EIO
               : 0;
  }
};

TEST_F(Entrada, SiTampocoVuelveNoQuedaNingunArchivoAbierto) {
  // Both subject files fail: the afternoon's, and then the morning's.
  Fallanambos ambos;
  ambos.Instalar();
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
  EXPECT_EQ(prueba::Campos(*f).turno, 1);
  EXPECT_EQ(prueba::Campos(*f).archivoprofesores, -1);
  EXPECT_EQ(prueba::Campos(*f).archivoasignaturas, -1);
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
  ambos.Quitar();
}

// After a switch that left no file open, deleting the shift shown opens its
// files again first, then empties them.
TEST_F(Entrada, BorrarElTurnoTrasUnCambioFallidoReabreSusArchivos) {
  Fallanambos ambos;
  ambos.Instalar();
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
  ambos.Quitar();
  ASSERT_EQ(prueba::Campos(*f).turno, 1);
  ASSERT_EQ(prueba::Campos(*f).archivoasignaturas, -1);
  ASSERT_EQ(prueba::Campos(*f).archivoprofesores, -1);
  Elegir("1 - Turno mañana");
  dialogos.llamadas.clear();
  dialogos.Responder(plataforma::Respuesta::si);
  f->Borrarelemento();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);  // the question, and nothing more
  EXPECT_TRUE(Turnoabierto(1));
  EXPECT_TRUE(prueba::Leerbytes(datos + prueba::kProfesores1).empty());
  EXPECT_TRUE(prueba::Leerbytes(datos + "mat1.dat").empty());
  EXPECT_EQ(Nodo("1 - Turno mañana")->Count(), 0);
  EXPECT_EQ(Nodo("2 - Turno tarde")->Count(), 2);
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 0);
  EXPECT_EQ(prueba::Campos(*f).asignaturas.cantidad, 0);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
}

// A new teacher voids his shift's timetable only.
TEST_F(Entrada, UnaAltaBorraSoloElTarveloDeSuTurno) {
  prueba::Escribirtexto(datos + "tarvelo1.dat", "x");
  prueba::Escribirtexto(datos + "tarvelo2.dat", "x");
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
  f->Edit6->SetText(QStringLiteral("Vega"));
  f->Edit7->SetText(QStringLiteral("Olga"));
  QTest::mouseClick(f->Button1, Qt::LeftButton);
  EXPECT_FALSE(prueba::Existe(datos + "tarvelo2.dat"));
  EXPECT_TRUE(prueba::Existe(datos + "tarvelo1.dat"));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// --- The tree's messages ----------------------------------------------------

TEST_F(Entrada, NodosQueNoSonDeNingunRegistro) {
  const struct {
    const char* profesor;
    const char* asignatura;  // nullptr: select the teacher
    std::u16string texto, titulo;
  } casos[] = {
      {"Nadie, Sin", nullptr, u"Error al determinar el profesor actual.", u"Profesor"},
      {"SinComa", nullptr, u"Error al determinar el profesor actual.", u"Profesor"},
      {", ", nullptr, u"Error al determinar el profesor actual.", u"Profesor"},
      {"Núñez, Begoña", "matemática 3º \"A\"", u"Error al determinar la materia actual.", u"Asignatura"},
      {"Núñez, Begoña", "Matemática", u"Error al determinar la materia actual.", u"Asignatura"},
      {"Núñez, Begoña", "º \"", u"Error al determinar la materia actual.", u"Asignatura"},
  };
  plataforma::Nodo* turno = Nodo("1 - Turno mañana");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.profesor + std::string(" / ") + (c.asignatura ? c.asignatura : ""));
    dialogos.llamadas.clear();
    plataforma::Nodo* p = nullptr;
    for (plataforma::Nodo* n : f->TreeView1->Nodos())
      if (n->Text() == QString::fromUtf8(c.profesor)) p = n;
    if (!p) p = f->TreeView1->AddChild(turno, QString::fromUtf8(c.profesor));
    plataforma::Nodo* elegido = c.asignatura ? f->TreeView1->AddChild(p, QString::fromUtf8(c.asignatura)) : p;
    f->TreeView1->SetSelected(elegido);
    f->TreeView1->Vaciarcambio();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], f.get(), c.texto, c.titulo, plataforma::Botones::aceptar,
                     plataforma::Icono::error);
    if (c.asignatura) {
      EXPECT_EQ(prueba::Campos(*f).asignaturaactual, -1);
      EXPECT_EQ(prueba::Campos(*f).profesoractual, 1);
      f->TreeView1->Delete(elegido);
    } else {
      EXPECT_EQ(prueba::Campos(*f).profesoractual, -1);
      if (p->Text() != QStringLiteral("Núñez, Begoña")) f->TreeView1->Delete(p);
    }
  }
}

// --- New teacher, new subject, the teacher's line ---------------------------

TEST_F(Entrada, NuevoProfesorSubeLaSeleccionAlTurno) {
  Elegir("Matemática 3º \"A\"");
  f->SpeedButton3->click();
  EXPECT_EQ(Seleccionado(), QStringLiteral("1 - Turno mañana"));
  EXPECT_EQ(f->PageControl1->currentIndex(), 0);
  EXPECT_TRUE(f->Edit6->hasFocus());
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 0);
  EXPECT_TRUE(prueba::Campos(*f).rotuloprofesor.isEmpty());
  for (int n = 1; n <= 54; ++n) EXPECT_FALSE(f->CheckBox(n)->isChecked());
  // "Nueva asignatura" now: no teacher is chosen.
  f->Nuevaasignatura1->trigger();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::aviso);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Turno y Nombre de la asignatura");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Para crear una nueva asignatura es necesario indicar el turno y el profesor a la que "
            u"pertenece.");
  EXPECT_EQ(f->PageControl1->currentIndex(), 0);
}

TEST_F(Entrada, NuevaAsignaturaConUnProfesorElegido) {
  Elegir("Matemática 3º \"A\"");
  f->BitBtn2->click();
  EXPECT_EQ(f->PageControl1->currentIndex(), 1);
  EXPECT_TRUE(f->Edit1->Text().isEmpty());
  EXPECT_EQ(f->Label25->text(), QStringLiteral("Profesor: Núñez, Begoña"));
  EXPECT_TRUE(f->CheckBox(13)->isChecked());  // the ticks stay, greyed
  EXPECT_FALSE(f->CheckBox(13)->isEnabled());
  // From the teacher's node on the "Profesores" page, the page's show event
  // names him.
  Elegir("Núñez, Begoña");
  f->Nuevaasignatura1->trigger();
  EXPECT_EQ(f->Label25->text(), QStringLiteral("Profesor: Núñez, Begoña"));
  EXPECT_EQ(prueba::Campos(*f).rotuloprofesor, QStringLiteral("Profesor: Núñez, Begoña"));
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// --- The grid ---------------------------------------------------------------

TEST_F(Entrada, LosBotonesDeDiaYHoraInviertenLasCasillasActivas) {
  const struct {
    int boton;
    std::vector<int> tildadas;      // before
    std::vector<int> desactivadas;  // keep their state
    std::vector<int> despues;       // ticked after
  } casos[] = {
      {4, {1, 3}, {}, {2, 4, 5, 6, 7, 8, 9}},
      {12, {}, {}, {3, 12, 21, 30, 39, 48}},
      {4, {1, 9}, {2, 9}, {3, 4, 5, 6, 7, 8, 9}},  // 2 stays clear, 9 stays ticked
      {18, {54}, {}, {9, 18, 27, 36, 45}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.boton);
    for (int n = 1; n <= 54; ++n) {
      f->CheckBox(n)->setEnabled(true);
      f->CheckBox(n)->setChecked(std::find(c.tildadas.begin(), c.tildadas.end(), n) != c.tildadas.end());
    }
    for (int n : c.desactivadas) f->CheckBox(n)->setEnabled(false);
    f->SpeedButton(c.boton)->setEnabled(true);
    f->SpeedButton(c.boton)->click();
    for (int n = 1; n <= 54; ++n)
      EXPECT_EQ(f->CheckBox(n)->isChecked(),
                std::find(c.despues.begin(), c.despues.end(), n) != c.despues.end())
          << n;
  }
  // "Lun" then "1ª": box 1 twice, back as it was.
  for (int n = 1; n <= 54; ++n) f->CheckBox(n)->setChecked(false);
  f->SpeedButton(4)->click();
  f->SpeedButton(10)->setEnabled(true);
  f->SpeedButton(10)->click();
  EXPECT_FALSE(f->CheckBox(1)->isChecked());
  EXPECT_TRUE(f->CheckBox(2)->isChecked());
  EXPECT_TRUE(f->CheckBox(46)->isChecked());
}

TEST_F(Entrada, CambiarUnCampoBloqueaLaGrilla) {
  Elegir("Matemática 3º \"A\"");
  for (int n = 1; n <= 54; ++n) f->CheckBox(n)->setEnabled(true);
  f->SpeedButton(4)->setEnabled(true);
  // A change made by the program does nothing.
  f->Edit4->SetText(QStringLiteral("5"));
  EXPECT_TRUE(f->CheckBox(13)->isEnabled());
  // One digit typed disables the grid, ticks in place.
  f->Edit4->setFocus();
  QTest::keyClick(f->Edit4, Qt::Key_7);
  EXPECT_FALSE(f->CheckBox(13)->isEnabled());
  EXPECT_TRUE(f->CheckBox(13)->isChecked());
  EXPECT_FALSE(f->SpeedButton(4)->isEnabled());
}

TEST_F(Entrada, LaDivisionAceptaLetrasYCifrasSinCeroAlPrincipio) {
  const struct {
    const char* antes;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    const char* despues;
    bool pitido;
  } casos[] = {
      {"", Qt::Key_0, Qt::NoModifier, "", true},
      {"1", Qt::Key_0, Qt::NoModifier, "10", false},
      {"", Qt::Key_B, Qt::NoModifier, "B", false},
      {"", Qt::Key_Minus, Qt::NoModifier, "", true},
      {"", Qt::Key_Space, Qt::NoModifier, "", true},
      {"", Qt::Key_Return, Qt::NoModifier, "", true},
      {"A", Qt::Key_Backspace, Qt::NoModifier, "", false},
      {"", Qt::Key_V, Qt::ControlModifier, "", true},  // Ctrl+V is a key like any other here
  };
  f->Edit3->setFocus();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.antes + std::string(" + ") + std::to_string(c.tecla));
    f->Edit3->SetText(QString::fromUtf8(c.antes));
    f->Edit3->end(false);
    const int pitidos = plataforma::Pitidos();
    QTest::keyClick(f->Edit3, c.tecla, c.modificadores);
    EXPECT_EQ(f->Edit3->Text(), QString::fromUtf8(c.despues));
    EXPECT_EQ(plataforma::Pitidos() - pitidos, c.pitido ? 1 : 0);
  }
  // "ñ" typed: refused.
  f->Edit3->SetText(QString());
  const int pitidos = plataforma::Pitidos();
  QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
  QApplication::sendEvent(f->Edit3, &enie);
  EXPECT_TRUE(f->Edit3->Text().isEmpty());
  EXPECT_EQ(plataforma::Pitidos() - pitidos, 1);
  // A selected character is still text: "0" replaces it.
  f->Edit3->SetText(QStringLiteral("7"));
  f->Edit3->selectAll();
  QTest::keyClick(f->Edit3, Qt::Key_0);
  EXPECT_EQ(f->Edit3->Text(), QStringLiteral("0"));
}

// Pasted text goes through the same rules as typed text.
TEST_F(Entrada, LoPegadoPasaPorLosFiltros) {
  f->Edit3->SetText(QString());
  f->Edit3->Insertar(QStringLiteral("0ñ-b1"));
  EXPECT_EQ(f->Edit3->Text(), QStringLiteral("B1"));
  f->Edit1->SetText(QString());
  f->Edit1->Insertar(QStringLiteral("Nº 1ª"));
  EXPECT_EQ(f->Edit1->Text(), QStringLiteral("N 1ª"));
  const int pitidos = plataforma::Pitidos();
  f->Edit1->Insertar(QStringLiteral("º"));
  EXPECT_EQ(plataforma::Pitidos(), pitidos);  // the name drops it silently
}

// --- The contiguity list ----------------------------------------------------

// An item as the list draws it must be its rectangle filled with the item's
// background and the grade's text written with its top-left corner one pixel
// right of and below the rectangle's: the same image as that drawing made
// directly on a canvas with the list's font and colours.
QImage Itemesperado(const plataforma::Listadesplegable& lista, int indice, const QRect& r, bool elegido) {
  QImage imagen(120, 40, QImage::Format_RGB32);
  imagen.fill(Qt::black);
  QPainter pintor(&imagen);
  const QPalette paleta = lista.palette();
  plataforma::Lienzo lienzo(pintor, lista.font(),
                            paleta.color(QPalette::Active, elegido ? QPalette::HighlightedText : QPalette::Text));
  lienzo.SetBrushColor(paleta.color(QPalette::Active, elegido ? QPalette::Highlight : QPalette::Base));
  lienzo.FillRect(r);
  if (indice >= 0) {
    const std::u16string_view texto = tarvelo::kGradosdecontiguidad[std::size_t(indice)];
    lienzo.TextOut(r.left() + 1, r.top() + 1, QString::fromUtf16(texto.data(), qsizetype(texto.size())));
  }
  return imagen;
}

QImage Itemdibujado(plataforma::Listadesplegable& lista, int indice, const QRect& r, bool elegido, bool foco) {
  QImage imagen(120, 40, QImage::Format_RGB32);
  imagen.fill(Qt::black);
  QPainter pintor(&imagen);
  lista.Dibujarelemento(pintor, indice, r, elegido, foco);
  return imagen;
}

TEST_F(Entrada, LaListaDeContiguidadExplicaCadaGradoEnLaBarraDeEstado) {
  EXPECT_EQ(f->ComboBox1->currentIndex(), 1);
  const QRect r(5, 7, 100, 18);
  const char16_t* explicaciones[] = {u"\tHoras no necesariamente consecutivas.",
                                     u"\tHoras preferentemente consecutivas.", u"\tHoras consecutivas."};
  for (int i = 0; i < 3; ++i)
    for (bool elegido : {false, true}) {
      SCOPED_TRACE(std::to_string(i) + (elegido ? " elegido" : ""));
      f->StatusBar1->SetSimpleText(QString());
      EXPECT_EQ(Itemdibujado(*f->ComboBox1, i, r, elegido, false), Itemesperado(*f->ComboBox1, i, r, elegido));
      EXPECT_EQ(f->StatusBar1->SimpleText(), QString::fromStdU16String(explicaciones[i]));
    }
  // Opening the list shows one centred line across the bar: the explanation
  // of the item drawn last, without its tab.
  EXPECT_FALSE(f->StatusBar1->SimplePanel());
  f->ComboBox1->showPopup();
  EXPECT_TRUE(f->StatusBar1->SimplePanel());
  EXPECT_EQ(f->ComboBox1->toolTip(), QStringLiteral("\tGrado de importancia de la contigüidad"));
  EXPECT_EQ(f->StatusBar1->Linea(), QStringLiteral("Horas consecutivas."));
  const QList<QLabel*> lineas = f->StatusBar1->findChildren<QLabel*>();
  ASSERT_EQ(lineas.size(), 1);
  EXPECT_TRUE(lineas[0]->isVisibleTo(f->StatusBar1));
  EXPECT_EQ(lineas[0]->text(), QStringLiteral("Horas consecutivas."));
  EXPECT_EQ(lineas[0]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QApplication::processEvents();
  EXPECT_GE(lineas[0]->width(), f->StatusBar1->width() * 3 / 4);
  // Closing it goes back to the normal mode and keeps the text last written.
  const QString antes = f->StatusBar1->SimpleText();
  EXPECT_TRUE(antes.startsWith(QLatin1Char('\t')));
  f->ComboBox1->hidePopup();
  EXPECT_FALSE(f->StatusBar1->SimplePanel());
  EXPECT_EQ(f->StatusBar1->SimpleText(), antes);
  EXPECT_TRUE(f->StatusBar1->Linea().isEmpty());
  EXPECT_FALSE(lineas[0]->isVisibleTo(f->StatusBar1));
  f->ComboBox1->showPopup();
  f->ComboBox1->hidePopup();
  EXPECT_EQ(f->ComboBox1->toolTip(), QStringLiteral("\tGrado de importancia de la contigüidad"));
}

// The closed box shows the chosen grade and explains it; with no grade chosen
// (item -1) it is only filled, and the status bar keeps what it had.
TEST_F(Entrada, LaCajaCerradaSinGradoQuedaVaciaYNoTocaLaBarra) {
  f->PageControl1->setCurrentWidget(f->TabSheet2);
  QApplication::processEvents();
  ASSERT_TRUE(f->ComboBox1->isVisible());
  f->ComboBox1->setCurrentIndex(0);
  f->StatusBar1->SetSimpleText(QStringLiteral("antes"));
  f->ComboBox1->repaint();
  EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("\tHoras no necesariamente consecutivas."));
  f->ComboBox1->setCurrentIndex(-1);
  f->StatusBar1->SetSimpleText(QStringLiteral("antes"));
  f->ComboBox1->repaint();
  EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("antes"));
  const QRect r(5, 7, 100, 18);
  for (bool elegido : {false, true})
    EXPECT_EQ(Itemdibujado(*f->ComboBox1, -1, r, elegido, false), Itemesperado(*f->ComboBox1, -1, r, elegido));
  EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("antes"));
}

// --- Teacher nodes ------------------------------------------------------------

TEST_F(Entrada, UnProfesorNuevoVaEnSuLugarEspanol) {
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
  f->Agregarnodoprofesor(QStringLiteral("Pérez"), QStringLiteral("Ana"), 4);
  f->Agregarnodoprofesor(QStringLiteral("Ábalos"), QStringLiteral("Juan"), 5);
  f->Agregarnodoprofesor(QStringLiteral("Zapata"), QStringLiteral("Eva"), 6);
  f->Agregarnodoprofesor(QStringLiteral("Ñandú"), QStringLiteral("Eva"), 7);
  f->Agregarnodoprofesor(QStringLiteral("Nava"), QStringLiteral("Eva"), 8);
  const std::vector<Lineadeindice> tarde = {
      {0, u"2 - Turno tarde"}, {1, u"Ábalos, Juan"}, {1, u"Gómez, Luis"},
      {2, u"Física y Química 10º \"12\""}, {1, u"Nava, Eva"}, {1, u"Ñandú, Eva"},
      {1, u"Pérez, Ana"}, {1, u"Ruiz, Eva"}, {1, u"Zapata, Eva"}};
  std::vector<Lineadeindice> lineas = tarvelo::Lineasdelarbol(*f->TreeView1);
  auto inicio = std::find(lineas.begin(), lineas.end(), Lineadeindice{0, u"2 - Turno tarde"});
  ASSERT_NE(inicio, lineas.end());
  EXPECT_EQ(std::vector<Lineadeindice>(inicio, inicio + std::ptrdiff_t(tarde.size())), tarde);
  EXPECT_EQ(Seleccionado(), QStringLiteral("Nava, Eva"));
  EXPECT_EQ(f->TreeView1->Selected()->ImageIndex(), 3);
  EXPECT_TRUE(f->TreeView1->hasFocus());
  // No shift node for the shift: nothing is added.
  Nodo("3 - Turno noche")->SetText(QStringLiteral("Noche"));
  QTest::mouseClick(f->RadioButton3, Qt::LeftButton);
  const std::vector<Lineadeindice> sinturno = tarvelo::Lineasdelarbol(*f->TreeView1);
  f->Agregarnodoprofesor(QStringLiteral("Ríos"), QStringLiteral("Luis"), 1);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), sinturno);
}

// The shift's node collapsed, and far down a long tree: the new teacher's
// node is shown all the same, its shift opened and the tree scrolled to it.
TEST_F(Entrada, UnProfesorNuevoBajoSuTurnoPlegadoQuedaALaVista) {
  plataforma::Nodo* manana = Nodo("1 - Turno mañana");
  for (int i = 0; i < 60; ++i)
    f->TreeView1->AddChild(manana, QStringLiteral("Relleno %1, Nadie").arg(i, 2, 10, QLatin1Char('0')));
  manana->setExpanded(true);
  QTest::mouseClick(f->RadioButton3, Qt::LeftButton);
  f->TreeView1->Vaciarcambio();
  plataforma::Nodo* noche = Nodo("3 - Turno noche");
  f->TreeView1->scrollToTop();
  noche->setExpanded(false);
  f->Agregarnodoprofesor(QStringLiteral("Pérez"), QStringLiteral("Ana"), 1);
  plataforma::Nodo* nuevo = Nodo("Pérez, Ana");
  ASSERT_NE(nuevo, nullptr);
  EXPECT_EQ(nuevo->Parent(), noche);
  EXPECT_TRUE(noche->isExpanded());
  EXPECT_EQ(f->TreeView1->Selected(), nuevo);
  const QRect donde = f->TreeView1->visualItemRect(nuevo);
  EXPECT_FALSE(donde.isEmpty());
  EXPECT_TRUE(f->TreeView1->viewport()->rect().contains(donde));
}

}  // namespace
