// The progress form: its rules, its record readers, and the run's protocol
// with the engines replaced by stand-ins that the test drives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <boost/filesystem.hpp>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "app/TFormOrdenar.h"
#include "app/progreso.h"
#include "completa/completa.h"
#include "engine/motor.h"
#include "platform/dialogosguionados.h"
#include "store/archivosdeturno.h"
#include "store/limites.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/engine/registros.h"
#include "tests/support/accesofallido.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"

namespace plataforma {
// How a scripted question was left, as the tests name it: "No" is its button.
void PrintTo(Salida salida, std::ostream* os) {
  *os << (salida == Salida::boton ? "No" : salida == Salida::escape ? "Escape" : "Cierre");
}
}  // namespace plataforma

namespace {

using namespace tarvelo;
using plataforma::Llamada;

// ---- The rules ----

TEST(Progreso, IndicadorDeUnCaracterPorPaso) {
  const std::pair<int, const char16_t*> casos[] = {
      {0, u""},       {1, u"\u263A"}, {2, u"\u263B"}, {3, u"\u2665"}, {4, u"\u2666"},
      {5, u"\u2663"}, {6, u"\u2660"}, {7, u"\u2022"}, {8, u"\u25D8"}, {9, u"\u25CB"},
      {10, u""},      {-1, u""},      {65537, u""}};
  for (auto [progreso, texto] : casos) EXPECT_EQ(Indicadordeprogreso(progreso), texto) << progreso;
}

TEST(Progreso, LaBarraVuelveAEmpezarPasadoSuMaximo) {
  EXPECT_EQ(Pasodebarra(0, 0, 100), 1);
  EXPECT_EQ(Pasodebarra(99, 0, 100), 100);
  EXPECT_EQ(Pasodebarra(100, 0, 100), 0);
  EXPECT_EQ(Pasodebarra(2147483647, 0, 2147483647), 0);
}

TEST(Progreso, ElCierreSegunComoTermino) {
  // A timetable opens the viewer; only a proof says "imposible"; a stop by
  // the user says nothing; anything else says none was found in time.
  struct Caso {
    bool escrito, probado, detenido;
    Cierredecorrida cierre;
  };
  const Caso casos[] = {
      {true, false, false, Cierredecorrida::consulta},
      {true, false, true, Cierredecorrida::consulta},
      {false, true, true, Cierredecorrida::imposible},
      {false, true, false, Cierredecorrida::imposible},
      {false, false, true, Cierredecorrida::nada},
      {false, false, false, Cierredecorrida::noencontrado},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Cierrede(c.escrito, c.probado, c.detenido), c.cierre)
        << c.escrito << c.probado << c.detenido;
}

// The two texts of "Tarvelo no encontrado", byte for byte: below the longest
// limit it offers a longer search, at it only the subjects' periods.
const std::u16string kNoencontradousual =
    u"No se encontr\u00F3 un tarvelo en el tiempo disponible, aunque puede que exista.\n\nPuede "
    u"generar de nuevo para buscar durante m\u00E1s tiempo, o revisar la disponibilidad horaria "
    u"de las asignaturas.";
const std::u16string kNoencontradoalmaximo =
    u"No se encontr\u00F3 un tarvelo en el tiempo disponible, aunque puede que exista.\n\nPuede "
    u"revisar la disponibilidad horaria de las asignaturas.";

TEST(Progreso, ElAvisoNoEncontradoSegunElLimite) {
  using std::chrono::seconds;
  const std::pair<seconds, const std::u16string*> casos[] = {
      {seconds(60), &kNoencontradousual},     {seconds(120), &kNoencontradousual},
      {seconds(240), &kNoencontradousual},    {seconds(479), &kNoencontradousual},
      {seconds(1), &kNoencontradousual},      {seconds(480), &kNoencontradoalmaximo},
      {seconds(481), &kNoencontradoalmaximo}, {seconds(3600), &kNoencontradoalmaximo},
  };
  for (auto [limite, texto] : casos) EXPECT_EQ(Textonoencontrado(limite), *texto) << limite.count();
  // The longest limit is the one the fourth run in a row gets, and every one after it.
  EXPECT_EQ(Limitedebusqueda(3), seconds(480));
  EXPECT_EQ(Textonoencontrado(Limitedebusqueda(2)), kNoencontradousual);
  EXPECT_EQ(Textonoencontrado(Limitedebusqueda(3)), kNoencontradoalmaximo);
  EXPECT_EQ(Textonoencontrado(Limitedebusqueda(40)), kNoencontradoalmaximo);
}

TEST(Progreso, HayDatosQueOrdenar) {
  const Asignatura asignatura = prueba::Materia(0, 1, 1, 1, kDeseable, {0});
  Asignatura singrupo = asignatura;
  singrupo.grupo = -1;
  Asignatura sinanio = asignatura;
  sinanio.anio = 0;
  struct Caso {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    bool hay;
  } casos[] = {
      {"vacio", {}, false},
      {"todo libre", {Asignatura(), Asignatura()}, false},
      {"asignaturas sin grupo", {singrupo, Asignatura()}, false},
      {"asignaturas sin año", {sinanio}, false},
      {"con datos", {Asignatura(), asignatura}, true},
  };
  for (const Caso& c : casos) EXPECT_EQ(Haydatosqueordenar(c.asignaturas), c.hay) << c.nombre;
}

// ---- The form and its readers ----

class Lectores : public prueba::ConEntorno {
 protected:
  void SetUp() override { datos = prueba::Carpetadedatos(); }
  std::vector<std::u16string> Mensajes() const {
    std::vector<std::u16string> r;
    for (const Llamada& l : dialogos.llamadas) r.push_back(l.cuadro.texto);
    return r;
  }
  plataforma::Dialogosguionados dialogos;
  std::string datos;
};

TEST_F(Lectores, DisenoYTitulo) {
  plataforma::Formulario dueno;
  dueno.SetCaption(QStringLiteral("Tarvelo 1.0"));
  TFormOrdenar f(&dueno);
  EXPECT_EQ(f.Caption(), QStringLiteral("Tarvelo 1.0"));
  EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(f.size(), QSize(449, 131));
  EXPECT_EQ(f.Owner(), &dueno);
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_EQ(f.Timer1->interval(), 10);
  EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Detener"));
  EXPECT_EQ(f.BitBtn1->toolTip(), QStringLiteral("Detener"));
  EXPECT_FALSE(f.BitBtn1->icon().isNull());
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Procesando la información..."));
  EXPECT_EQ(f.Label2->text(), QStringLiteral("\u263A"));
  EXPECT_EQ(f.ProgressBar1->minimum(), 0);
  EXPECT_EQ(f.ProgressBar1->maximum(), 100);
  EXPECT_EQ(f.turno, 0);
  EXPECT_EQ(f.profesores.cantidad, 0);
  EXPECT_EQ(f.archivoprofesores, -1);

  // The anchors: the panel stretches, the button keeps to the right and bottom.
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.Panel1->geometry(), QRect(38, 16, 377, 29));
  EXPECT_EQ(f.BitBtn1->geometry(), QRect(328, 90, 85, 27));
  f.resize(672, 131);
  QApplication::processEvents();
  EXPECT_EQ(f.Panel1->geometry(), QRect(38, 16, 600, 29));
  EXPECT_EQ(f.BitBtn1->geometry(), QRect(551, 90, 85, 27));
  // The status line's longest text stays clear of the indicator.
  EXPECT_LE(f.Label1->geometry().right(), f.Label2->geometry().left());
  EXPECT_GE(f.Label1->width(), f.Label1->fontMetrics().horizontalAdvance(
                                   QStringLiteral("Se han determinado: 6 ordenaciones. Continúa...")));
  f.hide();

  TFormOrdenar suelto(nullptr);
  EXPECT_EQ(suelto.Caption(), QStringLiteral("Organizando un nuevo tarvelo..."));
}

TEST_F(Lectores, ElTurnoEligeLosArchivos) {
  const std::pair<int, int> casos[] = {{1, 1}, {2, 2}, {0, 3}, {3, 3}, {7, 3}};
  for (auto [turno, archivos] : casos) {
    SCOPED_TRACE(turno);
    for (int t = 1; t <= 3; ++t) {
      boost::filesystem::remove(datos + Archivosdelturno(t).profesores);
      boost::filesystem::remove(datos + Archivosdelturno(t).asignaturas);
    }
    prueba::Escribirregistros(datos + Archivosdelturno(archivos).profesores, prueba::Profesores(2));
    prueba::Escribirregistros(datos + Archivosdelturno(archivos).asignaturas,
                              std::vector{prueba::Materia(0, 1, 1, 1, kDeseable, {0})});
    TFormOrdenar f(nullptr);
    f.turno = turno;
    EXPECT_TRUE(f.Leerprofesores());
    EXPECT_TRUE(f.Leerasignaturas());
    EXPECT_EQ(f.profesores.cantidad, 2);
    EXPECT_EQ(f.asignaturas.cantidad, 1);
  }
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Lectores, RegistrosEnteros) {
  // 130 bytes: one teacher, the last 6 ignored. 423 bytes: no subject.
  std::vector<unsigned char> profesor = prueba::Bytesde(prueba::Profesores(1));
  profesor.resize(130, 0x55);
  prueba::Escribirbytes(datos + prueba::kProfesores1, profesor);
  prueba::Escribirbytes(datos + "mat1.dat", std::vector<unsigned char>(423, 1));
  TFormOrdenar f(nullptr);
  f.turno = 1;
  ASSERT_TRUE(f.Leerprofesores());
  ASSERT_TRUE(f.Leerasignaturas());
  EXPECT_EQ(f.profesores.cantidad, 1);
  ASSERT_EQ(f.profesores.registros.size(), 1u);
  EXPECT_EQ(f.profesores.registros[0].numero, 1);
  EXPECT_EQ(f.asignaturas.cantidad, 0);
  EXPECT_TRUE(f.asignaturas.registros.empty());
  // The teacher file stays open; so does a subject file without a whole record.
  EXPECT_NE(f.archivoprofesores, -1);
  EXPECT_NE(f.archivoasignaturas, -1);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Lectores, LosHuecosLibresGuardanSuPosicion) {
  const std::vector<Asignatura> v = {prueba::Materia(0, 1, 1, 1, kDeseable, {0}), Asignatura(),
                                     prueba::Materia(1, 2, 2, 1, kDeseable, {3, 4})};
  prueba::Escribirregistros(datos + "mat1.dat", v);
  prueba::Escribirregistros(datos + prueba::kProfesores1, std::vector<Profesor>(3));
  TFormOrdenar f(nullptr);
  f.turno = 1;
  ASSERT_TRUE(f.Leerprofesores());
  ASSERT_TRUE(f.Leerasignaturas());
  ASSERT_EQ(f.asignaturas.registros.size(), 3u);
  EXPECT_EQ(prueba::Bytesde(f.asignaturas.registros), prueba::Bytesde(v));  // whole records, as stored
  EXPECT_EQ(f.asignaturas.registros[1].numero, 0);
  EXPECT_EQ(f.asignaturas.registros[2].grupo, 1);
  EXPECT_EQ(f.profesores.cantidad, 3);
  EXPECT_EQ(f.archivoasignaturas, -1);  // closed once read
}

TEST_F(Lectores, ArchivoQueFaltaNoSeCrea) {
  prueba::Escribirregistros(datos + prueba::kProfesores1, prueba::Profesores(1));
  TFormOrdenar f(nullptr);
  f.turno = 1;
  ASSERT_TRUE(f.Leerprofesores());
  EXPECT_FALSE(f.Leerasignaturas());
  EXPECT_EQ(Mensajes(), std::vector<std::u16string>{u"Fallo al abrir el archivo de asignaturas\n" +
                                                    Utf8aUtf16(datos) +
                                                    u"mat1.dat\nNo existe el archivo o el directorio."});
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mostrarmensaje);
  EXPECT_FALSE(boost::filesystem::exists(datos + "mat1.dat"));
  EXPECT_EQ(f.archivoasignaturas, -1);

  TFormOrdenar g(nullptr);
  g.turno = 2;
  EXPECT_FALSE(g.Leerprofesores());
  EXPECT_EQ(Mensajes().back(), u"Fallo al abrir el archivo de profesores\n" + Utf8aUtf16(datos) +
                                   u"actarde.dat\nNo existe el archivo o el directorio.");
  EXPECT_FALSE(boost::filesystem::exists(datos + "actarde.dat"));
}

TEST_F(Lectores, ArchivoQueSeAcortaAlLeer) {
  // Two teachers on disk, one and a half delivered.
  prueba::Escribirregistros(datos + prueba::kProfesores1, prueba::Profesores(2));
  prueba::Accesofallido corto(prueba::kProfesores1, prueba::Accesofallido::corta, 0, 124 + 60);
  TFormOrdenar f(nullptr);
  f.turno = 1;
  corto.Instalar();
  EXPECT_FALSE(f.Leerprofesores());
  EXPECT_EQ(Mensajes(), std::vector<std::u16string>{
                            u"Error durante la lectura del archivo con los datos de los profesores "
                            u"de este turno.\n" +
                            Utf8aUtf16(datos + prueba::kProfesores1) +
                            u"\nEl archivo terminó antes de los registros que cuenta su tamaño."});
  EXPECT_EQ(f.archivoprofesores, -1);
  EXPECT_EQ(f.profesores.registros.size(), 1u);  // only the whole record read before the failure

  prueba::Escribirregistros(datos + "mat1.dat", std::vector<Asignatura>(2));
  prueba::Accesofallido cortas("mat1.dat", prueba::Accesofallido::corta, 0, 500);
  cortas.Instalar();
  EXPECT_FALSE(f.Leerasignaturas());
  EXPECT_EQ(Mensajes().back(),
            u"Error durante la lectura del archivo con los datos de las asignaturas de este turno.\n" +
                Utf8aUtf16(datos) + u"mat1.dat\nEl archivo terminó antes de los registros que cuenta su tamaño.");
  EXPECT_EQ(f.archivoasignaturas, -1);
}

// A record file of more records than a shift can have (store/limites.h; a
// sparse file) is refused before it is read: the side's read message names
// it, with its size and the bound, and no table is kept. One record less is
// read as any file.
TEST_F(Lectores, ArchivoMayorQueUnTurnoSeRechazaNombrado) {
  const std::string profesores = datos + prueba::kProfesores1, asignaturas = datos + "mat1.dat";
  const std::uint64_t sobran = std::uint64_t(tarvelo::kMaximoderegistros + 1);
  prueba::Escribirregistros(profesores, prueba::Profesores(1));
  prueba::Escribirregistros(asignaturas, std::vector<Asignatura>(1));
  ASSERT_EQ(truncate(profesores.c_str(), off_t(sobran * sizeof(Profesor))), 0);
  ASSERT_EQ(truncate(asignaturas.c_str(), off_t(sobran * sizeof(Asignatura))), 0);
  TFormOrdenar f(nullptr);
  f.turno = 1;
  EXPECT_FALSE(f.Leerprofesores());
  EXPECT_FALSE(f.Leerasignaturas());
  EXPECT_EQ(Mensajes(),
            (std::vector<std::u16string>{
                u"Error durante la lectura del archivo con los datos de los profesores de este turno.\n" +
                    tarvelo::Utf8aUtf16(profesores) +
                    u"\nOcupa 17.242.324 bytes, más de los 17.242.323 que puede ocupar: ningún turno tiene tantos datos.",
                u"Error durante la lectura del archivo con los datos de las asignaturas de este turno.\n" +
                    tarvelo::Utf8aUtf16(asignaturas) +
                    u"\nOcupa 58.957.624 bytes, más de los 58.957.623 que puede ocupar: ningún turno tiene tantos datos."}));
  EXPECT_TRUE(f.profesores.registros.empty());
  EXPECT_TRUE(f.asignaturas.registros.empty());
  EXPECT_EQ(f.archivoprofesores, -1);
  EXPECT_EQ(f.archivoasignaturas, -1);

  ASSERT_EQ(truncate(profesores.c_str(), off_t((sobran - 1) * sizeof(Profesor))), 0);
  EXPECT_TRUE(f.Leerprofesores());
  EXPECT_EQ(f.profesores.cantidad, tarvelo::kMaximoderegistros);
  EXPECT_EQ(Mensajes().size(), 2u);
}

// ---- The run, with stand-ins for the engines ----

// What a stand-in engine does once started: report progress (mode 0 only,
// as the engine does), wait for the test to let it go on when asked to, then
// end in one of these ways.
struct Guion {
  enum Fin { devolver, lanzar, hastadetener } fin = devolver;
  bool resultado = false;
  const char* error = "";
  bool esperar = false;
};

// Two stand-in searches. They keep the engine's side of the protocol:
// progress written under the run's mutex, then a notification; the engine
// with a result claims it and sets the stop flag; every end sets `terminado`.
class Motoresfalsos {
 public:
  explicit Motoresfalsos(Guion g0, Guion g1) : guiones{g0, g1} {}

  bool Buscar(Motor& m, std::int32_t modo) {
    Estadodecorrida& corrida = m.corrida;
    struct Fin {
      Motoresfalsos& f;
      Estadodecorrida& corrida;
      ~Fin() {
        ++f.terminados;
        corrida.Terminar();
      }
    } fin{*this, corrida};
    const Guion& g = guiones[std::size_t(modo)];
    ++iniciados;
    if (modo == 0) Informar(m, 1);
    if (g.esperar) {
      std::unique_lock<std::mutex> cerrado(mx);
      // A window that never lets the test go on fails instead of hanging.
      soltadoatiempo[std::size_t(modo)] =
          cv.wait_for(cerrado, std::chrono::seconds(30), [&] { return soltado[std::size_t(modo)]; });
    }
    switch (g.fin) {
      case Guion::devolver:
        break;
      case Guion::lanzar:
        throw std::runtime_error(g.error);
      case Guion::hastadetener:
        // The engine of mode 0 reports at nearly every step; the other never.
        for (int paso = 0; !corrida.detener.load(); ++paso) {
          if (modo == 0) Informar(m, paso % 9 + 1);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        vistodetener[std::size_t(modo)] = true;
        return false;
    }
    if (!g.resultado) return false;
    if (corrida.reclamado.exchange(true)) return false;
    if (corrida.detener.exchange(true)) return false;
    return true;
  }

  void Soltar(int modo) {
    {
      std::lock_guard<std::mutex> cerrado(mx);
      soltado[std::size_t(modo)] = true;
    }
    cv.notify_all();
  }

  std::array<Guion, 2> guiones;
  std::atomic<int> iniciados{0};
  std::atomic<int> terminados{0};
  std::array<std::atomic<bool>, 2> vistodetener{};
  std::array<bool, 2> soltadoatiempo{};

 private:
  static void Informar(Motor& m, int progreso) {
    {
      std::lock_guard<std::mutex> cerrado(m.corrida.mutexprogreso);
      m.progreso = progreso;
      m.estado = u"Paso " + Entero(progreso);
    }
    m.corrida.Avisar();
  }
  std::mutex mx;
  std::condition_variable cv;
  std::array<bool, 2> soltado{};
};

// A stand-in for the complete search, keeping its side of the protocol: a
// proof sets the stop flag, a timetable waits for the engines' end and is
// claimed as they claim theirs.
struct Completafalsa {
  enum Fin { nada, imposible, escribe, hastadetener, lanzar } fin = nada;

  completa::Final Buscar(completa::Busquedacompleta& b, Estadodecorrida& corrida) {
    ++iniciada;
    switch (fin) {
      case nada:
        return completa::Final::nada;
      case imposible:
        return corrida.detener.exchange(true) ? completa::Final::nada : completa::Final::imposible;
      case escribe:
        if (!b.Esperarcarrera()) return completa::Final::nada;
        if (corrida.reclamado.exchange(true) || corrida.detener.exchange(true))
          return completa::Final::nada;
        escrita = true;
        return completa::Final::escrito;
      case hastadetener:
        if (b.Esperarcarrera()) etapa = true;
        while (!corrida.detener.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        vistodetener = true;
        return completa::Final::nada;
      case lanzar:
        if (b.Esperarcarrera()) throw std::runtime_error("Error al escribir el archivo de tarvelos");
        return completa::Final::nada;
    }
    return completa::Final::nada;
  }

  std::atomic<int> iniciada{0};
  std::atomic<bool> escrita{false}, etapa{false}, vistodetener{false};
};

class Corrida : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    dueno.SetCaption(QStringLiteral("Tarvelo 1.0"));
    f = std::make_unique<TFormOrdenar>(&dueno);
    f->turno = 2;
    f->profesores = {prueba::Profesores(1), 1, false};
    f->asignaturas = {{prueba::Materia(0, 1, 1, 1, kDeseable, {0})}, 1, false};
    f->Consultar = [this](QWidget* propietario, std::int32_t turno) {
      consultas.push_back({propietario, turno});
      terminadosalconsultar = motores ? motores->terminados.load() : -1;
    };
    // The complete search ends at once with nothing unless a test says otherwise.
    f->Completar = [this](completa::Busquedacompleta& b) {
      return completa_.Buscar(b, TFormOrdenar::Corrida());
    };
  }
  void TearDown() override { vigia.stop(); }

  void Usar(Motoresfalsos& m) {
    motores = &m;
    f->Buscar = [&m](Motor& motor, std::int32_t modo) { return m.Buscar(motor, modo); };
  }
  // Runs `durante` on the user-interface thread while the run goes on (it
  // is called from the window's message dispatch), until it returns true.
  void Mientras(std::function<bool()> durante) {
    QObject::connect(&vigia, &QTimer::timeout, f.get(), [this, durante]() mutable {
      if (listo || !f->isVisible() || !QGuiApplication::overrideCursor()) return;
      listo = durante();
    });
    vigia.start(1);
  }
  // Arms the form and shows it modally, as the launch does.
  void Correr() {
    f->Timer1->start();
    f->ShowModal();
  }
  std::vector<Llamada> De(Llamada::Tipo tipo) const {
    std::vector<Llamada> r;
    for (const Llamada& l : dialogos.llamadas)
      if (l.tipo == tipo) r.push_back(l);
    return r;
  }
  // The question of "Detener", exactly as it must be asked.
  void Espregunta(const Llamada& l) const {
    prueba::Escuadro(l, f.get(), u"¿Desea suspender el proceso?", u"Ordenar",
                     plataforma::Botones::sino, plataforma::Icono::pregunta);
  }

  plataforma::Dialogosguionados dialogos;
  plataforma::Formulario dueno;
  std::unique_ptr<TFormOrdenar> f;
  Motoresfalsos* motores = nullptr;
  Completafalsa completa_;
  std::vector<std::pair<QWidget*, std::int32_t>> consultas;
  int terminadosalconsultar = -1;
  QTimer vigia;
  bool listo = false;
};

enum class Final { consulta, imposible, noencontrado, error, nada };

struct Resultadoesperado {
  const char* nombre;
  Guion g0, g1;
  plataforma::Respuesta detener;  // ninguna: nobody clicks "Detener"
  Final final;
  bool escrito;
  const char16_t* error = u"";
  Completafalsa::Fin completa = Completafalsa::nada;
};
void PrintTo(const Resultadoesperado& r, std::ostream* os) { *os << r.nombre; }

class Resultados : public Corrida, public ::testing::WithParamInterface<Resultadoesperado> {};

TEST_P(Resultados, TablaDeFinales) {
  const Resultadoesperado& c = GetParam();
  Motoresfalsos m(c.g0, c.g1);
  Usar(m);
  completa_.fin = c.completa;
  bool cursor = false;
  if (c.detener != plataforma::Respuesta::ninguna) {
    Mientras([&] {
      if (m.iniciados < 2) return false;
      cursor = QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
      dialogos.Responder(c.detener);
      f->BitBtn1->click();
      // Closing only records the result: the form stays until the run returns.
      EXPECT_TRUE(f->isVisible());
      return true;
    });
  }
  Correr();

  EXPECT_EQ(m.terminados, 2);  // the run ended only once both searches had
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(f->escrito, c.escrito);
  EXPECT_EQ(f->ProgressBar1->value(), 100);
  std::vector<Llamada> mensajes = De(Llamada::mensaje);
  if (c.detener != plataforma::Respuesta::ninguna) {
    EXPECT_TRUE(cursor);
    ASSERT_FALSE(mensajes.empty());
    Espregunta(mensajes.front());
    mensajes.erase(mensajes.begin());
  }
  const std::vector<Llamada> avisos = De(Llamada::aviso);
  switch (c.final) {
    case Final::consulta:
      ASSERT_EQ(consultas.size(), 1u);
      EXPECT_EQ(consultas[0], std::make_pair(static_cast<QWidget*>(f.get()), 2));
      EXPECT_EQ(terminadosalconsultar, 2);
      EXPECT_TRUE(avisos.empty());
      EXPECT_TRUE(mensajes.empty());
      break;
    case Final::imposible:
    case Final::noencontrado: {
      EXPECT_TRUE(consultas.empty());
      ASSERT_EQ(avisos.size(), 1u);
      EXPECT_EQ(avisos[0].cuadro.propietario, f.get());
      // Only a proof says that no timetable can exist.
      if (c.final == Final::imposible) {
        EXPECT_EQ(avisos[0].cuadro.titulo, u"Tarvelo imposible");
        EXPECT_EQ(avisos[0].cuadro.texto,
                  u"No es posible obtener un tarvelo con esta distribución de datos.\n\nPuede "
                  u"intentar modificar la disponibilidad horaria de alguna asignatura.");
      } else {
        EXPECT_EQ(avisos[0].cuadro.titulo, u"Tarvelo no encontrado");
        EXPECT_EQ(avisos[0].cuadro.texto,
                  u"No se encontró un tarvelo en el tiempo disponible, aunque puede que "
                  u"exista.\n\nPuede generar de nuevo para buscar durante más tiempo, o "
                  u"revisar la disponibilidad horaria de las asignaturas.");
      }
      EXPECT_TRUE(mensajes.empty());
      break;
    }
    case Final::error:
      EXPECT_TRUE(consultas.empty());
      EXPECT_TRUE(avisos.empty());
      ASSERT_EQ(mensajes.size(), 1u);
      prueba::Escuadro(mensajes[0], f.get(), c.error, u"Error", plataforma::Botones::aceptar,
                       plataforma::Icono::error);
      break;
    case Final::nada:
      EXPECT_TRUE(consultas.empty());
      EXPECT_TRUE(avisos.empty());
      EXPECT_TRUE(mensajes.empty());
      break;
  }
  // An engine still searching was stopped, never left to run on.
  for (int i = 0; i < 2; ++i) {
    if ((i == 0 ? c.g0 : c.g1).fin == Guion::hastadetener) {
      EXPECT_TRUE(m.vistodetener[std::size_t(i)]);
    }
  }
  // The complete search ran beside the engines, and wrote only when no engine had.
  EXPECT_EQ(completa_.iniciada, 1);
  EXPECT_EQ(completa_.escrita.load(), c.escrito && c.completa == Completafalsa::escribe &&
                                          !c.g0.resultado && !c.g1.resultado);
}

const Guion kEscribe{Guion::devolver, true};
const Guion kNoencuentra{Guion::devolver, false};
const Guion kBuscasiempre{Guion::hastadetener};
const Guion kFallaescritura{Guion::lanzar, false, "Error al escribir el archivo de tarvelos"};
const Guion kFallamemoria{Guion::lanzar, false, "std::bad_alloc"};
constexpr auto kNadie = plataforma::Respuesta::ninguna;

INSTANTIATE_TEST_SUITE_P(
    Ordenar, Resultados,
    ::testing::Values(
        Resultadoesperado{"Motor1Escribe", kEscribe, kBuscasiempre, kNadie, Final::consulta, true},
        Resultadoesperado{"Motor2Escribe", kBuscasiempre, kEscribe, kNadie, Final::consulta, true},
        // Neither engine found one and the complete search ended without an
        // answer (its time limit, or a failure of its own): nothing is proved.
        Resultadoesperado{"NingunoSinDetenerNoPruebaNada", kNoencuentra, kNoencuentra, kNadie,
                          Final::noencontrado, false},
        Resultadoesperado{"DetenidoNoMuestraNada", kBuscasiempre, kBuscasiempre,
                          plataforma::Respuesta::si, Final::nada, false},
        Resultadoesperado{"ErrorDelMotor1DetieneAlOtro", kFallaescritura, kBuscasiempre, kNadie,
                          Final::error, false, u"Error al escribir el archivo de tarvelos"},
        Resultadoesperado{"ErrorDelMotor2DetieneAlOtro", kBuscasiempre, kFallamemoria, kNadie,
                          Final::error, false, u"std::bad_alloc"},
        // The complete search: its timetable once both engines have none,
        // its proof that none exists, its writer's error.
        Resultadoesperado{"CompletaEscribeTrasLosMotores", kNoencuentra, kNoencuentra, kNadie,
                          Final::consulta, true, u"", Completafalsa::escribe},
        Resultadoesperado{"MotorEscribeAntesQueLaCompleta", kNoencuentra, kEscribe, kNadie,
                          Final::consulta, true, u"", Completafalsa::escribe},
        Resultadoesperado{"CompletaPruebaQueNoHayYDetieneALosMotores", kBuscasiempre,
                          kBuscasiempre, kNadie, Final::imposible, false, u"", Completafalsa::imposible},
        Resultadoesperado{"CompletaPruebaQueNoHayTrasLosMotores", kNoencuentra, kNoencuentra,
                          kNadie, Final::imposible, false, u"", Completafalsa::imposible},
        Resultadoesperado{"DetenidoAntesDeLaCompletaNoMuestraNada", kBuscasiempre, kBuscasiempre,
                          plataforma::Respuesta::si, Final::nada, false, u"",
                          Completafalsa::escribe},
        Resultadoesperado{"ErrorDelEscritorDeLaCompleta", kNoencuentra, kNoencuentra, kNadie,
                          Final::error, false, u"Error al escribir el archivo de tarvelos",
                          Completafalsa::lanzar}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Engine 1 ends without a timetable while engine 2 searches on without a word:
// the bar is full at once, "Detener" still answers (No goes on, and so do
// Escape and the question's close box, which answer nothing), and engine 2's
// timetable later opens the viewer.
class Detenersinsi : public Corrida, public ::testing::WithParamInterface<plataforma::Salida> {};

TEST_P(Detenersinsi, DetenerSigueRespondiendoHastaElFinDelSegundo) {
  Motoresfalsos m(kNoencuentra, Guion{Guion::devolver, true, "", true});
  Usar(m);
  Mientras([&] {
    // The wait for the first end is over: the bar is full at once.
    if (f->ProgressBar1->value() != 100) return false;
    switch (GetParam()) {
      case plataforma::Salida::boton: dialogos.Responder(plataforma::Respuesta::no); break;
      case plataforma::Salida::escape: dialogos.Pulsarescape(); break;
      case plataforma::Salida::cierre: dialogos.Cerrarcuadro(); break;
    }
    f->BitBtn1->click();
    EXPECT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(m.terminados, 1);  // asked while engine 2 still searched
    m.Soltar(1);
    return true;
  });
  Correr();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  Espregunta(dialogos.llamadas[0]);
  EXPECT_EQ(dialogos.llamadas[0].salida, GetParam());
  EXPECT_TRUE(m.soltadoatiempo[1]);
  ASSERT_EQ(consultas.size(), 1u);
  EXPECT_EQ(consultas[0].second, 2);
  EXPECT_TRUE(f->escrito);
  EXPECT_EQ(m.terminados, 2);
}

INSTANTIATE_TEST_SUITE_P(Salidas, Detenersinsi,
                         ::testing::Values(plataforma::Salida::boton, plataforma::Salida::escape,
                                           plataforma::Salida::cierre),
                         [](const auto& info) {
                           std::ostringstream nombre;
                           plataforma::PrintTo(info.param, &nombre);
                           return nombre.str();
                         });

// "Detener" answered Yes while only engine 2 still searches reaches it.
TEST_F(Corrida, DetenerAlcanzaAlQueQuedaBuscando) {
  Motoresfalsos m(kNoencuentra, kBuscasiempre);
  Usar(m);
  Mientras([&] {
    if (m.terminados < 1) return false;
    dialogos.Responder(plataforma::Respuesta::si);
    f->BitBtn1->click();
    return true;
  });
  Correr();
  EXPECT_TRUE(m.vistodetener[1]);
  EXPECT_TRUE(consultas.empty());
  EXPECT_TRUE(De(Llamada::aviso).empty());
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
}

// A task that cannot start: the one already running is stopped before the
// error is shown.
TEST_F(Corrida, UnaTareaQueNoArrancaDetieneALaOtra) {
  Motoresfalsos m(kBuscasiempre, kBuscasiempre);
  Usar(m);
  int lanzadas = 0;
  auto lanzar = f->Lanzar;
  f->Lanzar = [&](std::function<bool()> tarea) {
    if (++lanzadas == 2) throw std::system_error(EAGAIN, std::generic_category(), "hilo");
    return lanzar(std::move(tarea));
  };
  Correr();
  EXPECT_EQ(m.iniciados, 1);
  EXPECT_EQ(m.terminados, 1);
  EXPECT_TRUE(m.vistodetener[0]);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Error");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.icono, plataforma::Icono::error);
  EXPECT_NE(dialogos.llamadas[0].cuadro.texto.find(u"hilo"), std::u16string::npos);
  EXPECT_FALSE(f->isVisible());
}

// Engines that cannot be built ("Nada que ordenar."): the error box, and the
// form closes.
TEST_F(Corrida, SinRegistrosNoHayMotores) {
  f->profesores.registros.clear();
  Motoresfalsos m(kEscribe, kEscribe);
  Usar(m);
  Correr();
  EXPECT_EQ(m.iniciados, 0);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"Nada que ordenar.");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Error");
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// One engine writes and the other fails: the error is shown, and the run
// still counts the timetable as written.
TEST_F(Corrida, UnErrorConUnaOrdenacionEscrita) {
  Motoresfalsos m(kEscribe, Guion{Guion::lanzar, false, "fallo", true});
  Usar(m);
  Mientras([&] {
    if (m.terminados < 1) return false;
    m.Soltar(1);
    return true;
  });
  Correr();
  EXPECT_TRUE(m.soltadoatiempo[1]);
  EXPECT_TRUE(f->escrito);
  EXPECT_TRUE(consultas.empty());
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"fallo");
}

// Both engines end without a timetable while the complete search goes on:
// the status line says so and the bar keeps moving; "Detener" answered Yes
// ends the run with nothing written and nothing more shown.
TEST_F(Corrida, DetenerEnLaEtapaCompleta) {
  Motoresfalsos m(kNoencuentra, kNoencuentra);
  Usar(m);
  completa_.fin = Completafalsa::hastadetener;
  int primera = -1;
  bool movio = false;
  Mientras([&] {
    if (!completa_.etapa || m.terminados < 2) return false;
    if (f->Label1->text() != QStringLiteral("Búsqueda completa en curso...")) return false;
    if (primera < 0) primera = f->ProgressBar1->value();
    if (f->ProgressBar1->value() == primera) return false;
    movio = true;
    dialogos.Responder(plataforma::Respuesta::si);
    f->BitBtn1->click();
    return true;
  });
  Correr();
  EXPECT_TRUE(movio);
  EXPECT_TRUE(completa_.vistodetener);
  EXPECT_TRUE(consultas.empty());
  EXPECT_TRUE(De(Llamada::aviso).empty());
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  Espregunta(dialogos.llamadas[0]);
  EXPECT_FALSE(f->escrito);
  EXPECT_FALSE(f->isVisible());
}

// A complete search that cannot start leaves the engines' run as it was.
TEST_F(Corrida, SinLaCompletaLaCarreraSigue) {
  for (const Guion& g : {kEscribe, kNoencuentra}) {
    SetUp();  // a new form for each run
    Motoresfalsos m(g, kNoencuentra);
    Usar(m);
    consultas.clear();
    dialogos.llamadas.clear();
    int lanzadas = 0;
    auto lanzar = [](std::function<bool()> tarea) {
      return std::async(std::launch::async, std::move(tarea));
    };
    f->Lanzar = [&](std::function<bool()> tarea) {
      if (++lanzadas == 3) throw std::system_error(EAGAIN, std::generic_category(), "hilo");
      return lanzar(std::move(tarea));
    };
    f->Timer1->start();
    f->ShowModal();
    EXPECT_EQ(completa_.iniciada, 0);
    EXPECT_EQ(consultas.size(), g.resultado ? 1u : 0u);
    const std::vector<Llamada> avisos = De(Llamada::aviso);
    ASSERT_EQ(avisos.size(), g.resultado ? 0u : 1u);
    // Without the complete search nothing proves that no timetable exists.
    if (!g.resultado) {
      EXPECT_EQ(avisos[0].cuadro.titulo, u"Tarvelo no encontrado");
    }
    EXPECT_TRUE(De(Llamada::mensaje).empty());
  }
}

// A run that ended without an answer makes the next one on the same subjects
// search longer, as its notice says; a timetable, a proof, a stop or other
// subjects bring the usual limit back.
TEST_F(Corrida, GenerarDeNuevoBuscaMasTiempo) {
  struct Vuelta {
    const char* que;
    Guion g0;
    Completafalsa::Fin completa;
    bool otrasasignaturas;
    int segundos;  // the complete search's limit in that run (0: whatever came before)
  };
  const Vuelta vueltas[] = {
      // Runs of earlier tests may have ended without an answer.
      {"escribe", kEscribe, Completafalsa::nada, false, 0},
      {"sin respuesta 1", kNoencuentra, Completafalsa::nada, false, 60},
      {"sin respuesta 2", kNoencuentra, Completafalsa::nada, false, 120},
      {"sin respuesta 3", kNoencuentra, Completafalsa::nada, false, 240},
      {"sin respuesta 4", kNoencuentra, Completafalsa::nada, false, 480},
      {"a lo sumo ocho veces", kNoencuentra, Completafalsa::nada, false, 480},
      {"otras asignaturas", kNoencuentra, Completafalsa::nada, true, 60},
      {"de nuevo", kNoencuentra, Completafalsa::nada, true, 120},
      {"prueba", kNoencuentra, Completafalsa::imposible, true, 240},
      {"tras la prueba", kNoencuentra, Completafalsa::nada, true, 60},
  };
  for (const Vuelta& v : vueltas) {
    SCOPED_TRACE(v.que);
    SetUp();  // a new form for each run
    if (v.otrasasignaturas) f->asignaturas.registros[0].horassemanales = 2;
    Motoresfalsos m(v.g0, kNoencuentra);
    Usar(m);
    completa_.fin = v.completa;
    double limite = 0;
    f->Completar = [&](completa::Busquedacompleta& b) {
      if (b.Limite())
        limite = std::chrono::duration<double>(*b.Limite() - std::chrono::steady_clock::now()).count();
      return completa_.Buscar(b, TFormOrdenar::Corrida());
    };
    Correr();
    if (v.segundos == 0) continue;
    // Set at the run's start, read a moment later.
    EXPECT_LE(limite, v.segundos);
    EXPECT_GT(limite, v.segundos - 20);
  }
}

// Runs one after another, each on a new form: the complete search's limit
// each was given (read where the form asks for it) and its notices.
class Repeticiones : public Corrida {
 protected:
  struct Vuelta {
    std::chrono::seconds limite{-1};
    std::vector<Llamada> avisos;
  };
  // One run on `turno` (the fixture's subjects, byte for byte the same in
  // every run) in which engine 1 does as `g0` says, engine 2 and the complete
  // search find nothing; `limite`, when given, replaces the form's limit.
  Vuelta Otravez(std::int32_t turno, const Guion& g0,
                 std::optional<std::chrono::seconds> limite = std::nullopt) {
    SetUp();
    f->turno = turno;
    dialogos.llamadas.clear();
    Motoresfalsos m(g0, kNoencuentra);
    Usar(m);
    Vuelta v;
    f->Limitedelacompleta = [&v, limite](std::int32_t sinrespuestaantes) {
      v.limite = limite ? *limite : Limitedebusqueda(sinrespuestaantes);
      return v.limite;
    };
    Correr();
    v.avisos = De(Llamada::aviso);
    motores = nullptr;
    return v;
  }
};

// The notice of a run without an answer offers a longer search only while
// there is one: from the fourth run in a row on the same subjects (the
// longest limit) it says only what is left to do, and so after any run whose
// limit was the longest.
TEST_F(Repeticiones, ElAvisoEnElLimiteMasLargoNoPrometeMasTiempo) {
  using std::chrono::seconds;
  Otravez(2, kEscribe);  // whatever runs of earlier tests left
  const std::pair<int, const std::u16string*> seguidas[] = {
      {60, &kNoencontradousual},    {120, &kNoencontradousual},   {240, &kNoencontradousual},
      {480, &kNoencontradoalmaximo}, {480, &kNoencontradoalmaximo}};
  for (auto [segundos, texto] : seguidas) {
    SCOPED_TRACE(segundos);
    const Vuelta v = Otravez(2, kNoencuentra);
    EXPECT_EQ(v.limite, seconds(segundos));
    ASSERT_EQ(v.avisos.size(), 1u);
    EXPECT_EQ(v.avisos[0].cuadro.titulo, u"Tarvelo no encontrado");
    EXPECT_EQ(v.avisos[0].cuadro.texto, *texto);
  }
  // The limit the run was given, whatever came before it.
  const std::pair<int, const std::u16string*> dados[] = {
      {240, &kNoencontradousual}, {480, &kNoencontradoalmaximo}, {60, &kNoencontradousual}};
  for (auto [segundos, texto] : dados) {
    SCOPED_TRACE(segundos);
    const Vuelta v = Otravez(2, kNoencuentra, seconds(segundos));
    ASSERT_EQ(v.avisos.size(), 1u);
    EXPECT_EQ(v.avisos[0].cuadro.texto, *texto);
  }
  // A timetable found says nothing, whatever the limit.
  EXPECT_TRUE(Otravez(2, kEscribe, seconds(480)).avisos.empty());
}

// A run without an answer lengthens only the next run on the same shift:
// the same subjects, byte for byte, on another shift are other data (each
// shift has its own files and timetable) and get the usual limit.
TEST_F(Repeticiones, OtroTurnoConLasMismasAsignaturasNoBuscaMas) {
  using std::chrono::seconds;
  Otravez(1, kEscribe);  // whatever runs of earlier tests left
  const struct {
    const char* que;
    std::int32_t turno;
    int segundos;
  } vueltas[] = {
      {"sin respuesta en el turno 1", 1, 60},
      {"las mismas asignaturas en el turno 2", 2, 60},
      {"de nuevo en el turno 2", 2, 120},
      {"y otra vez", 2, 240},
      {"de vuelta al turno 1", 1, 60},
      {"de nuevo en el turno 1", 1, 120},
      {"el turno 3", 3, 60},
  };
  for (const auto& v : vueltas) {
    SCOPED_TRACE(v.que);
    EXPECT_EQ(Otravez(v.turno, kNoencuentra).limite, seconds(v.segundos));
  }
}

// The indicator shows the engine's step; the bar steps only on step 1 and
// starts again after 100.
TEST_F(Corrida, IndicadorYBarra) {
  Motor motor(1, f->profesores.registros, f->asignaturas.registros, TFormOrdenar::Corrida());
  auto Mostrar = [&](int progreso) {
    std::lock_guard<std::mutex> cerrado(TFormOrdenar::Corrida().mutexprogreso);
    motor.progreso = progreso;
    f->Mostrarprogreso(motor);
  };
  Mostrar(0);
  EXPECT_EQ(f->Label2->text(), QString());
  EXPECT_EQ(f->Label1->text(), QStringLiteral("Procesando la información..."));
  EXPECT_EQ(f->ProgressBar1->value(), 0);
  const char16_t* simbolos = u"\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB";
  for (int p = 1; p <= 9; ++p) {
    motor.estado = u"Se ha determinado: 1 ordenación. Continúa...";
    Mostrar(p);
    EXPECT_EQ(f->Label2->text(), QString(QChar(simbolos[p - 1])));
    EXPECT_EQ(f->ProgressBar1->value(), 1) << p;
  }
  EXPECT_EQ(f->Label1->text(), QStringLiteral("Se ha determinado: 1 ordenación. Continúa..."));
  for (int i = 2; i <= 100; ++i) Mostrar(1);
  EXPECT_EQ(f->ProgressBar1->value(), 100);
  Mostrar(1);
  EXPECT_EQ(f->ProgressBar1->value(), 0);
  Mostrar(1);
  EXPECT_EQ(f->ProgressBar1->value(), 1);
}

}  // namespace
