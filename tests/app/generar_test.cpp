// "Generar" from the main window with the real engine: the progress form over
// the page "Tarvelos", then the viewer on a timetable that the independent
// checker accepts, the notice for a school without one, "Detener", and the
// launch's own refusals. A picture of the progress form is kept in
// build/artefactos.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <boost/filesystem.hpp>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>

#include "app/TFEdit.h"
#include "app/TFormOrdenar.h"
#include "app/principal.h"
#include "bench/escuela.h"
#include "platform/dialogosguionados.h"
#include "platform/listadesplegable.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/engine/registros.h"
#include "tests/support/vigilancia.h"
#include "tests/support/visibles.h"
#include "viewer/TFConsulta.h"

namespace {

using namespace tarvelo;
using plataforma::Llamada;

const std::u16string kImposible =
    u"No es posible obtener un tarvelo con esta distribución de datos.\n\nPuede intentar "
    u"modificar la disponibilidad horaria de alguna asignatura.";

TFormOrdenar* Ordenarvisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* o = dynamic_cast<TFormOrdenar*>(w); o && o->isVisible()) return o;
  return nullptr;
}

// Two subjects of one teacher in two groups, each alone possible, sharing the
// same two periods for two hours each: no timetable, found out at once.
banco::Escuela Escuelasinsolucion() {
  banco::Escuela e;
  e.profesores = prueba::Profesores(1);
  e.asignaturas = {prueba::Materia(0, 1, 2, 2, kDeseable, {0, 1}),
                   prueba::Materia(1, 1, 2, 2, kDeseable, {0, 1})};
  return e;
}

class Generar : public prueba::ConEntorno {
 protected:
  void SetUp() override { datos = prueba::Carpetadedatos(); }
  void TearDown() override { vigia.stop(); }

  // The main window over the data folder as it is, the set counted as saved.
  void Iniciar() {
    f = Crearventanaprincipal({u"tarvelo"});
    f->Establecerprincipal(false);
    prueba::Campos(*f).guardado = true;
    f->show();
    QApplication::processEvents();
    dialogos.llamadas.clear();
    // Looks at the screen while the run and the viewer go on.
    QObject::connect(&vigia, &QTimer::timeout, f.get(), [this] { Mirar(); });
    vigia.start(5);
  }
  void Mirar() {
    if (TFormOrdenar* o = Ordenarvisible()) {
      if (!ordenar) {
        ordenar = true;
        formulario = o;
        lugar = o->geometry();
        if (fotografiar) Fotografiar(*o);
      }
      // Once more when the engine has said something.
      if (fotografiar && o->ProgressBar1->value() > 0) {
        Fotografiar(*o);
        fotografiar = false;
      }
      if (o->Label1->text() == QStringLiteral("Búsqueda completa en curso...")) etapacompleta = true;
      // The run has begun once the busy cursor is on (with `enlaetapa`, once
      // only the complete search goes on).
      if (detener != plataforma::Respuesta::ninguna && QGuiApplication::overrideCursor() &&
          !prueba::Formavisible<TFConsulta>() && (!enlaetapa || etapacompleta)) {
        dialogos.Responder(detener);
        detener = plataforma::Respuesta::ninguna;
        o->BitBtn1->click();
      }
    }
    if (TFConsulta* c = prueba::Formavisible<TFConsulta>()) {
      ++consultas;
      turnoconsultado = c->turno;
      boton = c->RadioButton1->isChecked() ? 1 : c->RadioButton2->isChecked() ? 2 : 3;
      profesoresenlista = c->ComboBox1->count();
      carpetasdelvisor = c->carpetas;
      c->Cerrar1->trigger();
    }
  }
  // The main window with the progress form where it lies over it.
  void Fotografiar(TFormOrdenar& o) {
    QPixmap foto = f->grab();
    QPainter pintor(&foto);
    pintor.drawPixmap(f->mapFromGlobal(o.geometry().topLeft()), o.grab());
    pintor.end();
    QDir().mkpath(QStringLiteral(TARVELO_ARTEFACTOS));
    EXPECT_TRUE(foto.save(QStringLiteral(TARVELO_ARTEFACTOS "/ordenar.png")));
  }
  std::vector<unsigned char> Ordenacion(int turno) {
    return prueba::Leerbytes(datos + Archivosdelturno(turno).ordenacion);
  }
  void Botonesactivos() {
    EXPECT_TRUE(f->BitBtn4->isEnabled());
    EXPECT_TRUE(f->BitBtn5->isEnabled());
  }
  // "Detener" answered Yes: the question was the only dialog, the earlier
  // timetable file stays as it was, nothing was claimed and the set is unchanged.
  void Detenidosinescribir(const std::vector<unsigned char>& anterior) {
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"¿Desea suspender el proceso?");
    EXPECT_EQ(Ordenacion(1), anterior);
    EXPECT_TRUE(TFormOrdenar::Corrida().detener.load());
    EXPECT_FALSE(TFormOrdenar::Corrida().reclamado.load());
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    Botonesactivos();
  }

  plataforma::Dialogosguionados dialogos;
  std::string datos;
  std::unique_ptr<TFEdit> f;
  QTimer vigia;
  plataforma::Respuesta detener = plataforma::Respuesta::ninguna;
  bool enlaetapa = false;
  bool etapacompleta = false;  // the status line said the complete search goes on
  bool ordenar = false;  // the progress form was seen
  bool fotografiar = false;
  const QWidget* formulario = nullptr;  // which one (gone by the time it is compared)
  QRect lugar;
  int consultas = 0;
  std::int32_t turnoconsultado = 0;
  int boton = 0;
  int profesoresenlista = 0;
  const plataforma::Carpetasdedialogos* carpetasdelvisor = nullptr;
};

TEST_F(Generar, ElVisorAbreSobreUnaOrdenacionValida) {
  const banco::Escuela escuela = banco::Generarescuela(banco::Tamano::pequena, 1);
  banco::Escribirescuela(datos, escuela, 1);
  Iniciar();
  f->PageControl1->setCurrentIndex(2);
  fotografiar = true;
  f->BitBtn4->click();

  EXPECT_TRUE(ordenar);
  // Over the lower part of the page "Tarvelos", as wide as the pages.
  const QRect ventana = f->frameGeometry();
  EXPECT_EQ(lugar.left(), f->TabSheet3->mapToGlobal(QPoint(0, 0)).x() + 1);
  EXPECT_EQ(lugar.width(), f->PageControl1->width() - 4);
  EXPECT_EQ(lugar.height(), 131);
  EXPECT_EQ(lugar.bottom() + 1, ventana.bottom() + 1 - 4 * f->BitBtn4->height());

  EXPECT_EQ(consultas, 1);
  EXPECT_EQ(turnoconsultado, 1);
  EXPECT_EQ(boton, 1);
  EXPECT_GT(profesoresenlista, 0);
  // Its pages' dialog starts where the main window's file dialogs start.
  EXPECT_EQ(carpetasdelvisor, &f->Carpetasdedialogos());
  EXPECT_EQ(oraculo::Verificarbytes(escuela.asignaturas, Ordenacion(1)), std::vector<std::string>{});
  EXPECT_FALSE(Ordenacion(1).empty());
  EXPECT_TRUE(dialogos.llamadas.empty());
  // A new timetable is a change of the set, also when the button started it.
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(f->PageControl1->currentIndex(), 2);
  Botonesactivos();
  EXPECT_EQ(Ordenarvisible(), nullptr);
}

TEST_F(Generar, ElVisorMuestraElTurnoDeLaCorrida) {
  const banco::Escuela escuela = banco::Generarescuela(banco::Tamano::pequena, 2);
  banco::Escribirescuela(datos, escuela, 2);
  Iniciar();
  prueba::Campos(*f).turno = 2;
  f->Generar1->trigger();
  EXPECT_EQ(consultas, 1);
  EXPECT_EQ(turnoconsultado, 2);
  EXPECT_EQ(boton, 2);
  EXPECT_EQ(oraculo::Verificarbytes(escuela.asignaturas, Ordenacion(2)), std::vector<std::string>{});
  EXPECT_FALSE(boost::filesystem::exists(datos + Archivosdelturno(1).ordenacion));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Generar, SinSolucionElAviso) {
  banco::Escribirescuela(datos, Escuelasinsolucion(), 1);
  Iniciar();
  f->BitBtn4->click();
  EXPECT_TRUE(ordenar);
  EXPECT_EQ(consultas, 0);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const Llamada& l = dialogos.llamadas[0];
  EXPECT_EQ(l.tipo, Llamada::aviso);
  EXPECT_EQ(l.cuadro.titulo, u"Tarvelo imposible");
  EXPECT_EQ(l.cuadro.texto, kImposible);
  EXPECT_EQ(l.cuadro.propietario, formulario);
  // The timetable file was made for the run and stays empty.
  EXPECT_TRUE(boost::filesystem::exists(datos + Archivosdelturno(1).ordenacion));
  EXPECT_TRUE(Ordenacion(1).empty());
  EXPECT_TRUE(prueba::Campos(*f).guardado);  // nothing written, and the button marks nothing
  Botonesactivos();
}

// A school the engine solves, but only after a long search for a school of
// this size (about 0.2 s for the two engines on the development machine, the
// slowest solvable school the generator gives): "Detener" answered Yes as
// soon as the run is going (a few milliseconds in) stops both engines before
// either has a timetable. The timetable held before stays as it was and no
// viewer opens; a stop that did not reach the engines would end with a new
// timetable and the viewer. A faster engine narrows that margin: keep the
// school one whose search outlasts the first progress report by far.
TEST_F(Generar, DetenerConElMotorReal) {
  banco::Escribirescuela(
      datos, banco::Generarescuela(banco::Tamano::mediana, 1, banco::Variante::ajustada), 1);
  Iniciar();
  // Put there after the start, which would discard it as not true of the
  // records: what is looked at is only that the run leaves it as it was.
  const std::vector<unsigned char> anterior = {'a', 'n', 't', 'e', 'r', 'i', 'o', 'r'};
  prueba::Escribirbytes(datos + Archivosdelturno(1).ordenacion, anterior);
  detener = plataforma::Respuesta::si;
  f->BitBtn4->click();
  EXPECT_TRUE(ordenar);
  EXPECT_EQ(consultas, 0);
  Detenidosinescribir(anterior);
}

// A school built around a timetable that neither engine finds (both try
// every start and give up): the complete search's timetable is written, the
// viewer opens on it, and the checker passes the file.
TEST_F(Generar, LaBusquedaCompletaHallaLoQueLosMotoresNo) {
  const banco::Escuela escuela =
      banco::Generarescuela(banco::Tamano::mediana, 2, banco::Variante::ajustada);
  banco::Escribirescuela(datos, escuela, 1);
  Iniciar();
  f->BitBtn4->click();
  EXPECT_TRUE(ordenar);
  EXPECT_EQ(consultas, 1);
  EXPECT_EQ(turnoconsultado, 1);
  EXPECT_FALSE(Ordenacion(1).empty());
  EXPECT_EQ(oraculo::Verificarbytes(escuela.asignaturas, Ordenacion(1)), std::vector<std::string>{});
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  Botonesactivos();
}

// One teacher's sixteen one-hour classes in sixteen groups, all in the same
// fifteen periods, beside a subject of his with the rest of the week: his
// hours pass the counts, but his subjects cannot be placed even on their own,
// which is a proof: the notice that no timetable can exist, as for any proof.
TEST_F(Generar, ElPalomarDeUnProfesorEsUnaPrueba) {
  banco::Escuela escuela;
  escuela.profesores = prueba::Profesores(1);
  for (int g = 0; g < 16; ++g) {
    Asignatura a = prueba::Materia(g, 1, 1, 1, kDeseable, {});
    for (int k = 0; k < 15; ++k) a.disponibilidad[k / kHoras][k % kHoras] = kLibre;
    escuela.asignaturas.push_back(a);
  }
  Asignatura resto = prueba::Materia(16, 1, 1, 1, kDeseable, {});
  for (int k = 15; k < kCeldas; ++k) resto.disponibilidad[k / kHoras][k % kHoras] = kLibre;
  escuela.asignaturas.push_back(resto);
  banco::Escribirescuela(datos, escuela, 1);
  Iniciar();
  f->BitBtn4->click();
  EXPECT_EQ(consultas, 0);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::aviso);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Tarvelo imposible");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, kImposible);
  EXPECT_TRUE(Ordenacion(1).empty());
  Botonesactivos();
}

// A school with no timetable that only the solver can tell, in minutes
// (prueba::Palomarescondido): the engines give up soon. "Detener" answered Yes
// while only the complete search goes on ends the run: no notice, no viewer,
// and the timetable held before stays as it was.
TEST_F(Generar, DetenerDuranteLaBusquedaCompleta) {
  banco::Escuela escuela;
  escuela.profesores = prueba::Profesores(1);
  escuela.asignaturas = prueba::Palomarescondido(16);
  banco::Escribirescuela(datos, escuela, 1);
  Iniciar();
  // Put there after the start, which would discard it as not true of the
  // records: what is looked at is only that the run leaves it as it was.
  const std::vector<unsigned char> anterior = {'a', 'n', 't', 'e', 'r', 'i', 'o', 'r'};
  prueba::Escribirbytes(datos + Archivosdelturno(1).ordenacion, anterior);
  detener = plataforma::Respuesta::si;
  enlaetapa = true;
  f->BitBtn4->click();
  EXPECT_TRUE(etapacompleta);
  EXPECT_EQ(consultas, 0);
  Detenidosinescribir(anterior);
}

// Shifts the launch refuses: no records in either file, or subjects that are
// all free slots (with live teachers or not). The menu item still marks the
// set and shows the page; the button does neither.
TEST_F(Generar, NadaQueOrdenar) {
  struct Caso {
    const char* nombre;
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
  } casos[] = {
      {"sin asignaturas", prueba::Profesores(2), {}},
      {"sin profesores", {}, {prueba::Materia(0, 1, 1, 1, kDeseable, {0})}},
      {"todo libre", {Profesor(), Profesor()}, {Asignatura(), Asignatura(), Asignatura()}},
      {"asignaturas libres", prueba::Profesores(2), {Asignatura(), Asignatura()}},
  };
  for (const Caso& c : casos)
    for (bool menu : {false, true}) {
      SCOPED_TRACE(std::string(c.nombre) + (menu ? " menu" : " boton"));
      banco::Escribirescuela(datos, banco::Escuela{c.profesores, c.asignaturas}, 1);
      Iniciar();
      f->PageControl1->setCurrentIndex(0);
      if (menu)
        f->Generar1->trigger();
      else
        f->BitBtn4->click();
      EXPECT_FALSE(ordenar);
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      prueba::Escuadro(dialogos.llamadas[0], f.get(), u"No hay datos que ordenar en este turno",
                       u"Ordenar", plataforma::Botones::aceptar, plataforma::Icono::informacion);
      EXPECT_EQ(prueba::Campos(*f).guardado, !menu);
      EXPECT_EQ(f->PageControl1->currentIndex(), menu ? 2 : 0);
      Botonesactivos();
      vigia.stop();
      QObject::disconnect(&vigia, nullptr, nullptr, nullptr);
      f->Cerrararchivos();
      f.reset();
    }
}

// Live subjects whose teachers have no live record (a teacher file of free
// slots only, or numbers no teacher holds) are still something to place: the
// run starts, and its timetable passes the checker.
TEST_F(Generar, AsignaturasSinProfesorVivoSeOrdenan) {
  struct Caso {
    const char* nombre;
    std::vector<Profesor> profesores;
  } casos[] = {{"profesores libres", {Profesor(), Profesor()}},
               {"numeros que nadie tiene", prueba::Profesores(1)}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    banco::Escuela escuela;
    escuela.profesores = c.profesores;
    // Teachers 7 and 8: in no record of either table.
    escuela.asignaturas = {prueba::Materia(0, 7, 2, 2, kDeseable, {0, 1, 2}),
                           prueba::Materia(1, 8, 3, 2, kIndiferente, {0, 1, 9, 10})};
    banco::Escribirescuela(datos, escuela, 1);
    Iniciar();
    f->BitBtn4->click();
    EXPECT_TRUE(ordenar);
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(oraculo::Verificarbytes(escuela.asignaturas, Ordenacion(1)), std::vector<std::string>{});
    EXPECT_TRUE(dialogos.llamadas.empty());
    Botonesactivos();
    vigia.stop();
    QObject::disconnect(&vigia, nullptr, nullptr, nullptr);
    prueba::Campos(*f).guardado = true;
    f->Cerrararchivos();
    f.reset();
    ordenar = false;
    consultas = 0;
  }
}

// The timetable's write failing at each step: each failure names the file
// and the cause (a full disk as full), no viewer opens and the set is
// unchanged; only the folder's sync after the rename leaves the timetable
// written, which is told as written but perhaps not lasting, before the
// viewer opens on it.
TEST_F(Generar, CadaFalloDeLaEscrituraDelTarveloSeNombra) {
  const banco::Escuela escuela = banco::Generarescuela(banco::Tamano::pequena, 1);
  const std::string ruta = datos + Archivosdelturno(1).ordenacion;
  const std::u16string archivo = Utf8aUtf16(ruta);
  const struct {
    const char* llamada;
    int codigo;
    const char16_t* titulo;
    std::u16string texto;
    bool escrito;
  } casos[] = {
      {"open", EIO, u"Tarvelo",
       u"Se produjo un error al intentar abrir el archivo:\n" + archivo + u"\nError de entrada/salida.", false},
      {"mkostemp", ENOSPC, u"Error",
       u"Fallo al abrir el archivo de Tarvelos\n" + archivo + u"\nNo hay espacio suficiente en el disco.", false},
      {"write", ENOSPC, u"Error",
       u"Error al escribir el archivo de tarvelos\n" + archivo + u"\nNo hay espacio suficiente en el disco.", false},
      {"rename", EIO, u"Error", u"Error al escribir el archivo de tarvelos\n" + archivo + u"\nError de entrada/salida.",
       false},
      {"fsync-carpeta", EIO, u"Tarvelo",
       u"El tarvelo se guardó, pero el sistema no pudo confirmar que quedara grabado en el disco; si el equipo "
       u"se apagara ahora, podría perderse:\n" + archivo + u"\nError de entrada/salida.",
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.llamada);
    banco::Escribirescuela(datos, escuela, 1);
    boost::filesystem::remove(ruta);
    Iniciar();
    std::atomic<bool> fallada = false;
    {
      // The timetable file's own calls only: made by the launch (open), or
      // by the writer beside it.
      prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
        if (std::string_view(l.nombre) != c.llamada) return 0;
        const bool suya = std::string_view(l.nombre) == "open"
                              ? (l.banderas & O_CREAT) && l.ruta && std::string_view(l.ruta) == ruta
                              : true;
        return suya && !fallada.exchange(true) ? c.codigo : 0;
      });
      f->BitBtn4->click();
    }
    EXPECT_TRUE(fallada.load());
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, c.titulo);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, c.texto);
    EXPECT_EQ(consultas, c.escrito ? 1 : 0);
    EXPECT_EQ(prueba::Campos(*f).guardado, !c.escrito);
    if (c.escrito) {
      EXPECT_EQ(oraculo::Verificarbytes(escuela.asignaturas, Ordenacion(1)), std::vector<std::string>{});
    } else {
      EXPECT_TRUE(Ordenacion(1).empty());
    }
    // No new file is left beside it.
    for (const std::string& nombre : prueba::Archivosde(datos)) EXPECT_FALSE(nombre.starts_with(".tarvelo1")) << nombre;
    Botonesactivos();
    vigia.stop();
    QObject::disconnect(&vigia, nullptr, nullptr, nullptr);
    prueba::Campos(*f).guardado = true;
    f->Cerrararchivos();
    f.reset();
    dialogos.llamadas.clear();
    ordenar = false;
    consultas = 0;
  }
}

// A record file that cannot be opened: its reader says so, the launch adds
// nothing, and the file is not made again.
TEST_F(Generar, UnLectorQueFalla) {
  banco::Escribirescuela(datos, Escuelasinsolucion(), 1);
  Iniciar();
  boost::filesystem::remove(datos + "mat1.dat");
  f->BitBtn4->click();
  EXPECT_FALSE(ordenar);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mostrarmensaje);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"Fallo al abrir el archivo de asignaturas\n" +
                                                   Utf8aUtf16(datos) +
                                                   u"mat1.dat\nNo existe el archivo o el directorio.");
  EXPECT_FALSE(boost::filesystem::exists(datos + "mat1.dat"));
  EXPECT_FALSE(boost::filesystem::exists(datos + Archivosdelturno(1).ordenacion));
  Botonesactivos();
}

}  // namespace
