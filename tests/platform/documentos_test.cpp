#include "platform/documentos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>
#include <sstream>
#include <boost/filesystem.hpp>

#include "platform/abridor.h"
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
    int fallos = 0;
    Abrirdocumento("/tmp/con blancos/a b.pdf", [&] { ++fallos; });
    EXPECT_EQ(fallos, 0);
    anotados.resultado = false;
    Abrirdocumento("/tmp/b.pdf", [&] { ++fallos; });
    EXPECT_EQ(fallos, 1);
    EXPECT_FALSE(Abrirdireccion("https://example.org/"));
    anotados.programa = "okular.desktop";
    std::string nombrado;
    Programapredeterminado("application/pdf", [&](const std::string& p) { nombrado = p; });
    EXPECT_EQ(nombrado, "okular.desktop");
    EXPECT_EQ(anotados.documentos, (std::vector<std::string>{"/tmp/con blancos/a b.pdf", "/tmp/b.pdf"}));
    EXPECT_EQ(anotados.direcciones, std::vector<std::string>{"https://example.org/"});
    EXPECT_EQ(anotados.tipos, std::vector<std::string>{"application/pdf"});
  }
  EXPECT_EQ(&Documentosactuales(), escritorio);
}

// The desktop's own answers come from the event loop, never inside the call.
class Escritorioreal : public prueba::ConEntorno {
 protected:
  ~Escritorioreal() override { Abandonarpedidos(); }
  // The answer to which program opens a type, once the event loop gives it.
  std::optional<std::string> Preguntar(const std::string& tipo) {
    std::optional<std::string> respuesta;
    int respuestas = 0;
    Documentosactuales().Programapredeterminado(tipo, [&](const std::string& p) {
      respuesta = p;
      ++respuestas;
    });
    EXPECT_FALSE(respuesta) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return respuesta.has_value(); }, 30000));
    QTest::qWait(50);
    EXPECT_EQ(respuestas, 1);
    return respuesta;
  }
};

// What the desktop's own refuses before it asks anyone.
TEST_F(Escritorioreal, NoRecibeNadaVacioNiRelativo) {
  int fallos = 0;
  Documentosactuales().Abrirdocumento("", [&] { ++fallos; });
  EXPECT_EQ(fallos, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fallos == 1; }, 10000));
  EXPECT_FALSE(Documentosactuales().Abrirdireccion(""));
  EXPECT_FALSE(Documentosactuales().Abrirdireccion("sin/esquema"));
  EXPECT_EQ(Preguntar(""), "");
}

// The desktop is asked with "xdg-mime query default <type>"; a stand-in on
// PATH answers as the desktop would.
class Xdgmime : public Escritorioreal {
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
      // A slow desktop is waited for, from the event loop.
      {"application/pdf", "sleep 2; echo okular.desktop", "okular.desktop"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.guion);
    Respuesta(c.guion);
    EXPECT_EQ(Preguntar(c.tipo), c.programa);
  }
  EXPECT_FALSE(boost::filesystem::exists("hecho"));
  EXPECT_EQ(Pedidospendientes(), 0);
}

TEST_F(Xdgmime, SinXdgMimeNoHayPrograma) {
  qputenv("PATH", QByteArray::fromStdString(entorno.Raiz()));
  EXPECT_EQ(Preguntar("application/pdf"), "");
}

// A question dropped unanswered ends its xdg-mime and never answers.
TEST_F(Xdgmime, UnaPreguntaAbandonadaNoResponde) {
  Respuesta("sleep 30");
  bool respondida = false;
  Documentosactuales().Programapredeterminado("application/pdf", [&](const std::string&) { respondida = true; });
  EXPECT_EQ(Pedidospendientes(), 1);
  Abandonarpedidos();
  EXPECT_EQ(Pedidospendientes(), 0);
  QTest::qWait(100);
  EXPECT_FALSE(respondida);
  EXPECT_EQ(prueba::Hijoszombis(), 0);
}

// A desktop that answers inside the call and notes, in one list with the
// notices, each document handed over.
class Escritorioenorden final : public Documentos {
 public:
  explicit Escritorioenorden(std::vector<std::string>& s) : sucesos(s) { Establecerdocumentos(this); }
  ~Escritorioenorden() override { Establecerdocumentos(nullptr); }
  void Abrirdocumento(const std::string& ruta, Alfallar alfallar) override {
    sucesos.push_back("abrir " + ruta);
    if (!abre) alfallar();
  }
  bool Abrirdireccion(const std::string&) override { return false; }
  void Programapredeterminado(const std::string&, Respuestadeprograma) override { ADD_FAILURE(); }
  std::vector<std::string>& sucesos;
  bool abre = true;
};

// The one rule of the commands that show a document. The summary and the
// pages: handed over at once, the notice only when the opener fails. The
// help: the question first, then the document handed over all the same; a
// notice only when the opener fails, after it: with no program named, that
// one is needed, else the failure's. An opener that succeeds with no
// program named tells nothing (a browser opened it). An unset question
// counts as a program named. Every notice over the command's window.
TEST(Documentos, LaReglaDeMostrarUnDocumento) {
  enum Pregunta { sinpregunta, nombra, nonombra, nula };
  struct {
    Pregunta pregunta;
    bool seabre;
    std::vector<std::string> sucesos;
  } casos[] = {
      {sinpregunta, true, {"abrir /tmp/r.txt"}},
      {sinpregunta, false, {"abrir /tmp/r.txt", "falla"}},
      {nombra, true, {"pregunta", "abrir /tmp/r.txt"}},
      {nombra, false, {"pregunta", "abrir /tmp/r.txt", "falla"}},
      {nonombra, true, {"pregunta", "abrir /tmp/r.txt"}},
      {nonombra, false, {"pregunta", "abrir /tmp/r.txt", "sin programa"}},
      {nula, true, {"abrir /tmp/r.txt"}},
      {nula, false, {"abrir /tmp/r.txt", "falla"}},
  };
  QWidget ventana;
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.pregunta << c.seabre);
    std::vector<std::string> sucesos;
    Escritorioenorden escritorio(sucesos);
    escritorio.abre = c.seabre;
    std::vector<QWidget*> duenos;
    const auto aviso = [&](const char* suceso) -> Avisodedocumento {
      return [&, suceso](QWidget* w) {
        sucesos.push_back(suceso);
        duenos.push_back(w);
      };
    };
    const Preguntadeprograma pregunta = [&](std::function<void(bool)> r) {
      sucesos.push_back("pregunta");
      r(c.pregunta == nombra);
    };
    if (c.pregunta == sinpregunta)
      Mostrardocumento(&ventana, "/tmp/r.txt", aviso("falla"));
    else
      Mostrardocumento(&ventana, "/tmp/r.txt", c.pregunta == nula ? Preguntadeprograma() : pregunta,
                       aviso("sin programa"), aviso("falla"));
    EXPECT_EQ(sucesos, c.sucesos);
    for (QWidget* w : duenos) EXPECT_EQ(w, &ventana);
  }
}

// The help's question answered late, when the command's window has closed
// (the desktop was slow): with a window of its chain of owners left, the
// answer is acted on over that one; with none left, nothing is handed over
// and nothing told, whatever the answer.
TEST(Documentos, UnaRespuestaTardiaSinVentanasNoEntregaNada) {
  struct {
    bool todascerradas;
    bool hayprograma;
    std::vector<std::string> sucesos;
  } casos[] = {
      {false, true, {"abrir /tmp/guia.pdf"}},
      {false, false, {"abrir /tmp/guia.pdf"}},
      {true, true, {}},
      {true, false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.todascerradas << c.hayprograma);
    std::vector<std::string> sucesos;
    Escritorioenorden escritorio(sucesos);
    auto principal = std::make_unique<QWidget>();
    auto* propia = new QWidget(principal.get(), Qt::Dialog);
    std::function<void(bool)> respuesta;
    const auto aviso = [&](const char* suceso) -> Avisodedocumento {
      return [&, suceso](QWidget*) { sucesos.push_back(suceso); };
    };
    Mostrardocumento(
        propia, "/tmp/guia.pdf", [&](std::function<void(bool)> r) { respuesta = std::move(r); },
        aviso("sin programa"), aviso("falla"));
    ASSERT_TRUE(respuesta);
    EXPECT_TRUE(sucesos.empty());
    delete propia;
    if (c.todascerradas) principal.reset();
    respuesta(c.hayprograma);
    EXPECT_EQ(sucesos, c.sucesos);
  }
}

// The desktop's opener, xdg-open, is a stand-in on PATH. The request returns
// at once; the opener fails when it cannot be executed or ends other than
// with 0 while it is watched, even seconds later, and that is told once,
// from the event loop; one that stays open has opened the file and is left
// running in a session of its own, nobody's child of ours.
class Abridor : public Escritorioreal {
 protected:
  prueba::Escritoriosimulado escritorio{entorno.Raiz() + "/escritorio"};
};

TEST_F(Abridor, FallaSiTerminaMalMientrasSeLoVigilaYNoEsperaAlQueSeQueda) {
  const std::string archivo = entorno.Raiz() + "/con blancos; y 'comillas'.txt";
  prueba::Escribirtexto(archivo, "hola");
  enum Guion { normal, sequeda, inejecutable };
  struct {
    Guion tipo;
    const char* guion;
    bool falla;
  } casos[] = {
      {normal, "exit 0", false},
      {normal, "exit 3", true},  // no method available
      {normal, "exit 4", true},  // the program failed
      {normal, "exit 1", true},
      {normal, "kill -9 $$", true},
      {normal, "sleep 2; exit 4", true},  // a busy machine: past the old moment of 1.5 s
      {normal, "sleep 2; exit 0", false},
      {inejecutable, "", true},
      {sequeda, "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo == normal ? c.guion : c.tipo == sequeda ? "se queda" : "no se ejecuta");
    if (c.tipo == sequeda) escritorio.Abridorquesequeda();
    else if (c.tipo == inejecutable) escritorio.Abridorinejecutable();
    else escritorio.Abridor(c.guion);
    int fallos = 0;
    Documentosactuales().Abrirdocumento(archivo, [&] { ++fallos; });
    EXPECT_EQ(fallos, 0) << "told inside the call";
    EXPECT_EQ(Pedidospendientes(), 1);
    EXPECT_EQ(prueba::Hijoszombis(), 0);
    if (c.tipo == sequeda) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return escritorio.Procesodelabridor() > 0; }, 10000));
      const pid_t abridor = escritorio.Procesodelabridor();
      EXPECT_NE(prueba::Padrede(abridor), 0) << "still running";
      EXPECT_NE(prueba::Padrede(abridor), getpid());
      EXPECT_EQ(prueba::Sesionde(abridor), abridor);
      EXPECT_EQ(Pedidospendientes(), 1);  // still watched, and nothing waits for it
      Abandonarpedidos();
    } else {
      ASSERT_TRUE(QTest::qWaitFor([] { return Pedidospendientes() == 0; }, 30000));
      QTest::qWait(50);
    }
    EXPECT_EQ(fallos, c.falla ? 1 : 0);
    // The path whole, one argument, never read by a shell.
    if (c.tipo != inejecutable) {
      EXPECT_EQ(escritorio.Argumentos(), "1\n" + archivo + "\n");
    }
    EXPECT_EQ(prueba::Hijoszombis(), 0);
  }
}

TEST_F(Abridor, UnaRutaRelativaLlegaAbsoluta) {
  const std::string carpeta = boost::filesystem::current_path().string();
  Documentosactuales().Abrirdocumento("resumen.txt", [] {});
  ASSERT_TRUE(QTest::qWaitFor([] { return Pedidospendientes() == 0; }, 30000));
  EXPECT_EQ(escritorio.Argumentos(), "1\n" + carpeta + "/resumen.txt\n");
}

// A notice of a window that has closed while its opener was watched goes to
// the outermost window of its chain of owners (the viewer's, owned by the
// progress form, goes to the main window), even with one between them still
// open; with the outermost closed too it is dropped. A request dropped (as
// at the program's end) tells nothing, waits for nothing and leaves no child
// of ours behind.
TEST_F(Abridor, ElAvisoVaALaVentanaQueQueda) {
  escritorio.Abridor("sleep 1; exit 4");
  enum Cierre { abiertas, cerradalapropia, cerradastodas };
  for (Cierre cierre : {abiertas, cerradalapropia, cerradastodas}) {
    SCOPED_TRACE(cierre);
    auto principal = std::make_unique<QWidget>();
    auto* intermedia = new QWidget(principal.get(), Qt::Dialog);
    auto* propia = new QWidget(intermedia, Qt::Dialog);
    std::vector<QWidget*> duenos;
    Mostrardocumento(propia, entorno.Raiz() + "/a.txt", [&](QWidget* w) { duenos.push_back(w); });
    QWidget* esperado = cierre == abiertas ? propia : principal.get();
    if (cierre == cerradalapropia) delete propia;
    if (cierre == cerradastodas) principal.reset();
    ASSERT_TRUE(QTest::qWaitFor([] { return Pedidospendientes() == 0; }, 30000));
    QTest::qWait(50);
    if (cierre == cerradastodas) {
      EXPECT_TRUE(duenos.empty());
    } else {
      EXPECT_EQ(duenos, std::vector<QWidget*>{esperado});
    }
  }
}

TEST_F(Abridor, UnPedidoAbandonadoNoAvisaNiEspera) {
  escritorio.Abridor("sleep 1; exit 4");
  int fallos = 0;
  Documentosactuales().Abrirdocumento(entorno.Raiz() + "/a.txt", [&] { ++fallos; });
  Abandonarpedidos();
  EXPECT_EQ(Pedidospendientes(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return escritorio.Procesodelabridor() > 0; }, 10000));
  const pid_t abridor = escritorio.Procesodelabridor();
  // The opener fails after the request was dropped: nothing is told, and it
  // was never ours to reap.
  ASSERT_TRUE(QTest::qWaitFor([&] { return prueba::Padrede(abridor) == 0; }, 10000));
  QTest::qWait(100);
  EXPECT_EQ(fallos, 0);
  EXPECT_EQ(prueba::Hijoszombis(), 0);
}

// The watcher itself, on the stand-in opener, its pipe read here.
class Vigilante : public Abridor {
 protected:
  // The byte the watcher writes, once it comes; 0 when the pipe ends
  // without one. A minute without either fails instead of holding the run.
  static char Respuesta(int tubo) {
    pollfd p{tubo, POLLIN, 0};
    int listo = 0;
    while ((listo = poll(&p, 1, 60000)) < 0 && errno == EINTR) {
    }
    char byte = 0;
    const bool leido = listo == 1 && read(tubo, &byte, 1) == 1;
    close(tubo);
    return leido ? byte : 0;
  }
  // Whether the watcher has written by now.
  static bool Yarespondio(int tubo) {
    pollfd p{tubo, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }
  std::string Lanzar(int vigilancia, const Llamadasdelvigilante& llamadas = {}) {
    const int tubo = Lanzarabridor(escritorio.Xdgopen(), archivo, vigilancia, llamadas);
    EXPECT_GE(tubo, 0);
    return tubo < 0 ? std::string() : std::string(1, Respuesta(tubo));
  }
  static std::string Leer(const std::string& ruta) {
    const std::vector<unsigned char> b = prueba::Leerbytes(ruta);
    return {b.begin(), b.end()};
  }
  const std::string archivo = entorno.Raiz() + "/a.txt";
  const std::string informe = entorno.Raiz() + "/informe";
};

int Closerangeinexistente(unsigned, unsigned, unsigned) {
  errno = ENOSYS;
  return -1;
}
int Closerangeprohibido(unsigned, unsigned, unsigned) {
  errno = EPERM;
  return -1;
}
int Sinproc(const char*) {
  errno = ENOENT;
  return -1;
}

// Every descriptor of a process, by number, with what it leads to as
// /proc names it ("/dev/null", "pipe:[1234]").
using Descriptores = std::map<int, std::string>;

std::string Destino(int descriptor) {
  char destino[4096];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), destino, sizeof destino);
  return n < 0 ? std::string() : std::string(destino, std::size_t(n));
}

// What a watched launch left in the watcher and gave the opener: every
// descriptor of each, as the stand-in opener lists them while the watch runs
// (the opener's own listing leaves out the script its shell reads).
class Descriptoresdelanzamiento : public Vigilante {
 protected:
  struct Vistos {
    std::string respuesta;
    Descriptores abridor, vigilante;
    std::string tubo;  // what the read end given back leads to
  };
  // Standard descriptors in `libres` are closed for the call (and put back
  // after it); the ones not closed, fds 0 to 3 all, are ours and open.
  Vistos Lanzarcon(std::initializer_list<int> libres, const Llamadasdelvigilante& llamadas) {
    // find writes its files itself: a redirection would pass through the
    // shell's own descriptors.
    escritorio.Abridor("find /proc/$$/fd -mindepth 1 -fprintf '" + informe + ".abridor' '%f %l\\n'\n" +
                       "find /proc/$PPID/fd -mindepth 1 -fprintf '" + informe + ".vigilante' '%f %l\\n'");
    std::remove((informe + ".abridor").c_str());
    std::remove((informe + ".vigilante").c_str());
    // Copies of ours that would reach the opener if the watcher kept them.
    int puestos[4] = {-1, -1, -1, -1};
    for (int d = 0; d < 4; ++d)
      if (fcntl(d, F_GETFD) < 0) puestos[d] = open("/dev/null", O_RDONLY);
    int guardados[4] = {-1, -1, -1, -1};
    for (int d : libres) {
      guardados[d] = fcntl(d, F_DUPFD, 100);
      close(d);
    }
    int tubo = Lanzarabridor(escritorio.Xdgopen(), archivo, kVigilanciadelabridor, llamadas);
    // Out of the way of the descriptors put back.
    if (tubo >= 0 && tubo < 4) {
      const int movido = fcntl(tubo, F_DUPFD_CLOEXEC, 4);
      close(tubo);
      tubo = movido;
    }
    for (int d : libres) {
      dup2(guardados[d], d);
      close(guardados[d]);
    }
    for (int d = 0; d < 4; ++d)
      if (puestos[d] >= 0) close(d);
    EXPECT_GE(tubo, 0);
    Vistos v;
    if (tubo < 0) return v;
    v.tubo = Destino(tubo);
    v.respuesta = std::string(1, Respuesta(tubo));
    v.abridor = Leerdescriptores(informe + ".abridor");
    v.vigilante = Leerdescriptores(informe + ".vigilante");
    std::erase_if(v.abridor, [&](const auto& d) { return d.second == escritorio.Xdgopen(); });
    return v;
  }
  static Descriptores Leerdescriptores(const std::string& ruta) {
    Descriptores d;
    std::istringstream lineas(Leer(ruta));
    int numero = 0;
    std::string destino;
    while (lineas >> numero && std::getline(lineas >> std::ws, destino)) d[numero] = destino;
    return d;
  }
  // The opener's descriptors: /dev/null as standard input and output,
  // standard error as given. The watcher's: the same and the pipe on 3.
  static Descriptores Delabridor(const std::string& error) {
    return {{0, "/dev/null"}, {1, "/dev/null"}, {2, error}};
  }
  static Descriptores Delvigilante(const std::string& error, const std::string& tubo) {
    Descriptores d = Delabridor(error);
    d[3] = tubo;
    return d;
  }
};

struct Cierre {
  const char* caso;
  Llamadasdelvigilante llamadas;
};
const Cierre kCierres[] = {
    {"close_range del sistema", {}},
    {"close_range inexistente", {.cerrarrango = Closerangeinexistente}},
    {"close_range prohibido y sin /proc", {.cerrarrango = Closerangeprohibido, .abrircarpeta = Sinproc}},
};

// Nothing of ours stays in the watcher for the watch nor reaches the opener,
// also where close_range is refused (kernels before 5.9: ENOSYS; sandboxes:
// EPERM): then the descriptors /proc lists are closed one by one, and
// without /proc every number below the limit. One without close-on-exec
// would reach the opener; one with it (as the single-instance lock's) would
// stay in the watcher, which execs nothing. Every descriptor of both is
// listed: ours lie at the lowest free numbers and far above them.
TEST_F(Descriptoresdelanzamiento, NoSeQuedaConNuestrosDescriptoresAunqueSeRehuseCloseRange) {
  const int nulo = open("/dev/null", O_RDONLY);
  ASSERT_GE(nulo, 0);
  std::vector<int> nuestros = {nulo};
  for (int desde : {4, 4, 9, 19, 100})
    for (int opciones : {F_DUPFD, F_DUPFD_CLOEXEC}) nuestros.push_back(fcntl(nulo, opciones, desde));
  for (int d : nuestros) ASSERT_GE(d, 0);
  for (const Cierre& c : kCierres) {
    SCOPED_TRACE(c.caso);
    const Vistos v = Lanzarcon({}, c.llamadas);
    EXPECT_EQ(v.respuesta, std::string(1, kAbridorabierto));
    EXPECT_EQ(v.abridor, Delabridor(Destino(STDERR_FILENO)));
    EXPECT_EQ(v.vigilante, Delvigilante(Destino(STDERR_FILENO), v.tubo));
  }
  for (int d : nuestros) close(d);
}

// Whatever the standard descriptors are at the call, the watcher and the
// opener end up with the same set: /dev/null as standard input and output,
// the program's standard error, or /dev/null where it had none (the pipe and
// /dev/null made for the launch land on the free numbers), and the watcher
// the pipe; the opener runs and its outcome comes back.
TEST_F(Descriptoresdelanzamiento, ConDescriptoresEstandarLibresAlLlamar) {
  const struct {
    const char* caso;
    std::initializer_list<int> libres;
    bool sinerror;
  } casos[] = {
      {"ninguno", {}, false},       {"0", {0}, false},           {"2", {2}, true},
      {"2 y 3", {2, 3}, true},      {"0 a 2", {0, 1, 2}, true},  {"0 a 3", {0, 1, 2, 3}, true},
  };
  for (const auto& c : casos) {
    for (const Cierre& cierre : kCierres) {
      SCOPED_TRACE(std::string(c.caso) + ", " + cierre.caso);
      const std::string error = c.sinerror ? "/dev/null" : Destino(STDERR_FILENO);
      const Vistos v = Lanzarcon(c.libres, cierre.llamadas);
      EXPECT_EQ(v.respuesta, std::string(1, kAbridorabierto));
      EXPECT_EQ(v.abridor, Delabridor(error));
      EXPECT_EQ(v.vigilante, Delvigilante(error, v.tubo));
      EXPECT_EQ(escritorio.Argumentos(), "1\n" + archivo + "\n");
    }
  }
}

// The opener starts with nothing of the program's state: /dev/null as
// standard input and output whatever ours are, every signal at its default
// disposition (SIGPIPE too, which a program writing on pipes ignores, and
// SIGHUP, which one started by nohup does) and none blocked.
TEST_F(Vigilante, ElAbridorEmpiezaSinNadaDelPrograma) {
  int tuberia[2];
  ASSERT_EQ(pipe(tuberia), 0);
  const int nuestra = dup(STDIN_FILENO);
  dup2(tuberia[0], STDIN_FILENO);
  struct sigaction ignorar = {}, pipeantes = {}, hupantes = {};
  ignorar.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignorar, &pipeantes);
  sigaction(SIGHUP, &ignorar, &hupantes);
  sigset_t usr1, mascara;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, &mascara);
  // In Perl, which leaves the signals as it finds them (the shell would
  // unblock them all before the script could look).
  prueba::Escribirtexto(escritorio.Xdgopen(),
                        "#!/usr/bin/perl\n"
                        "open(my $o, '>', '" + informe + "') or die;\n"
                        "print $o readlink('/proc/self/fd/0'), \"\\n\", readlink('/proc/self/fd/1'), \"\\n\";\n"
                        "open(my $s, '<', '/proc/self/status') or die;\n"
                        "print $o grep { /^Sig(Blk|Ign):/ } <$s>;\n"
                        "opendir(my $d, '/proc/self/fd') or die;\n"
                        "print $o join(' ', grep { /^\\d+$/ && $_ > 2 && readlink(\"/proc/self/fd/$_\") =~ /^pipe:/ }"
                        " readdir($d)), \"\\n\";\n");
  const std::string respuesta = Lanzar(kVigilanciadelabridor);
  pthread_sigmask(SIG_SETMASK, &mascara, nullptr);
  sigaction(SIGHUP, &hupantes, nullptr);
  sigaction(SIGPIPE, &pipeantes, nullptr);
  dup2(nuestra, STDIN_FILENO);
  close(nuestra);
  close(tuberia[0]);
  close(tuberia[1]);
  EXPECT_EQ(respuesta, std::string(1, kAbridorabierto));
  std::istringstream lineas(Leer(informe));
  std::string entrada, salida, bloqueadas, ignoradas, tuberias = "sin leer";
  std::getline(lineas, entrada);
  std::getline(lineas, salida);
  std::getline(lineas, bloqueadas);
  std::getline(lineas, ignoradas);
  std::getline(lineas, tuberias);
  // No pipe beyond standard error: neither the watcher's nor ours.
  EXPECT_EQ(tuberias, "");
  EXPECT_EQ(entrada, "/dev/null");
  EXPECT_EQ(salida, "/dev/null");
  EXPECT_EQ(bloqueadas, "SigBlk:\t0000000000000000");
  ASSERT_EQ(ignoradas.rfind("SigIgn:\t", 0), 0u) << ignoradas;
  // Of the ignored ones, only what Perl ignores by itself (SIGFPE).
  const auto bit = [](int senal) { return 1ULL << (senal - 1); };
  EXPECT_EQ(std::stoull(ignoradas.substr(8), nullptr, 16) & ~bit(SIGFPE), 0u) << ignoradas;
}

// The call returns as soon as the watcher is on its way: the opener, held,
// still runs and the watcher has said nothing yet. (A watch run by the
// first child would keep the window waiting for the whole of it.)
TEST_F(Vigilante, VuelveSinEsperarLaVigilancia) {
  escritorio.Abridorretenido("exit 0");
  const int tubo = Lanzarabridor(escritorio.Xdgopen(), archivo, kVigilanciadelabridor);
  ASSERT_GE(tubo, 0);
  const bool alvolver = Yarespondio(tubo);
  ASSERT_TRUE(QTest::qWaitFor([&] { return escritorio.Procesodelabridor() > 0; }, 10000));
  EXPECT_NE(prueba::Padrede(escritorio.Procesodelabridor()), 0) << "still running";
  EXPECT_FALSE(alvolver);
  EXPECT_FALSE(Yarespondio(tubo));
  escritorio.Soltarabridor();
  EXPECT_EQ(Respuesta(tubo), kAbridorabierto);
}

// waitpid as it answers when someone else reaps the opener (a program
// whose SIGCHLD is ignored): nothing while it runs, ECHILD once it is gone.
pid_t Cosechadoporotro(pid_t proceso, int* estado, int opciones) {
  const pid_t r = waitpid(proceso, estado, opciones);
  if (r <= 0) return r;
  errno = ECHILD;
  return -1;
}
pid_t Sinespera(pid_t, int*, int) {
  errno = ECHILD;
  return -1;
}

// How the watch ends. An opener still running when it ends has handed the
// file to a program that stays open: opened. One that can no longer be
// waited for counts as still running while it is there; gone, it ended
// nobody knows how, and counts as failed (the notice says where the file is).
TEST_F(Vigilante, LoQueDiceAlAcabarLaVigilancia) {
  struct {
    const char* caso;
    const char* guion;
    bool retenido;
    int vigilancia;
    Llamadasdelvigilante llamadas;
    char byte;
  } casos[] = {
      {"sigue al acabar la vigilancia", "exit 4", true, 300, {}, kAbridorabierto},
      {"otro lo cosecha tras acabar bien", "exit 0", false, kVigilanciadelabridor,
       {.esperar = Cosechadoporotro}, kAbridorfallido},
      {"otro lo cosecha tras fallar", "exit 4", false, kVigilanciadelabridor,
       {.esperar = Cosechadoporotro}, kAbridorfallido},
      {"no se lo puede esperar y sigue", "exit 4", true, kVigilanciadelabridor, {.esperar = Sinespera},
       kAbridorabierto},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.retenido) escritorio.Abridorretenido(c.guion);
    else escritorio.Abridor(c.guion);
    EXPECT_EQ(Lanzar(c.vigilancia, c.llamadas), std::string(1, c.byte));
    // Released once it runs, and waited for: none outlives the test's folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return escritorio.Procesodelabridor() > 0; }, 10000));
    escritorio.Soltarabridor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prueba::Padrede(escritorio.Procesodelabridor()) == 0; }, 10000));
  }
}

}  // namespace
}  // namespace plataforma
