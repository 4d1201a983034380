// Printing through a real CUPS server as the default printer: the test
// starts its own cupsd (Servidorcups) with a printer-driver-cups-pdf queue as
// the default, points the program at it with CUPS_SERVER, prints the
// teachers' sheets from the viewer's menu as a user would, and reads the PDF
// that the queue wrote (one page kept as build/artefactos/ficha_cups.png);
// and with no server to ask, the viewer says there is no default printer.
//
// The printing runs in a child process of its own (a death test that exits
// normally): the CUPS library keeps the server it first talked to for the
// whole process, and the child starts with CUPS_SERVER already set.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTcpServer>
#include <QThread>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include "platform/impresoraqt.h"
#include "store/texto.h"
#include "tests/support/poppler.h"
#include "tests/support/soloroot.h"
#include "tests/viewer/consulta.h"
#include "tests/viewer/servidorcups.h"

namespace tarvelo {
namespace {

using namespace std::chrono_literals;

constexpr char kHijo[] = "TARVELO_CUPS_HIJO";

// Where the queue writes the jobs of the user running the tests.
std::string Carpetadesalida() {
  const passwd* usuario = getpwuid(geteuid());
  return usuario ? std::string(usuario->pw_dir) + "/PDF" : std::string();
}

std::set<std::string> Archivosen(const std::string& carpeta) {
  std::set<std::string> r;
  for (const QString& n : QDir(QString::fromStdString(carpeta)).entryList(QDir::Files)) r.insert(n.toStdString());
  return r;
}

class Impresionencups : public prueba::Pruebadeconsulta {
 protected:
  // In the child: the viewer on shift 1, "Imprimir" > "Profesores", the
  // whole document, on the system's default printer. The exit code says
  // what went wrong (0: the job was handed to the server).
  [[noreturn]] void Imprimirenhijo() {
    alarm(120);
    int codigo = 0;
    {
      plataforma::Impresoraqt sistema;
      plataforma::Establecerimpresora(&sistema);
      TFConsulta v(&dueno);
      v.Marcarturno(1);
      dialogos.Elegirrango(plataforma::Rangodeimpresion::prAllPages);
      v.Profesores1->trigger();
      bool dialogo = false;
      for (const plataforma::Llamada& l : dialogos.llamadas) {
        dialogo |= l.tipo == plataforma::Llamada::imprimir;
        if (l.tipo == plataforma::Llamada::mensaje) {
          std::fprintf(stderr, "shown: %s\n", Utf16aUtf8(l.cuadro.texto).c_str());
          codigo = 2;
        }
      }
      if (!dialogo) codigo = 3;
      plataforma::Establecerimpresora(nullptr);
    }
    boost::system::error_code e;
    boost::filesystem::remove_all(entorno.Raiz(), e);
    std::fflush(stderr);
    std::_Exit(codigo);
  }

  // In the child: the system's printers seen through a server that does not
  // answer. Exit code 0 when the viewer said there is no default printer and
  // went no further.
  [[noreturn]] void Sinimpresoraenhijo() {
    alarm(60);
    int codigo = 0;
    {
      plataforma::Impresoraqt sistema;
      plataforma::Establecerimpresora(&sistema);
      if (sistema.Impresorapordefecto()) codigo = 2;
      TFConsulta v(&dueno);
      v.Marcarturno(1);
      v.Profesores1->trigger();
      if (dialogos.llamadas.size() != 1 || dialogos.llamadas[0].tipo != plataforma::Llamada::mensaje ||
          dialogos.llamadas[0].cuadro.texto != u"El sistema no tiene configurada una impresora por defecto" ||
          dialogos.llamadas[0].cuadro.titulo != u"Impresora")
        codigo = 3;
      plataforma::Establecerimpresora(nullptr);
    }
    boost::system::error_code e;
    boost::filesystem::remove_all(entorno.Raiz(), e);
    std::fflush(stderr);
    std::_Exit(codigo);
  }

  // The same sheets printed here into a PDF file, as a reference.
  void Imprimirenpdf(const std::string& ruta) {
    auto archivo = plataforma::Impresoraqt::Archivopdf(ruta);
    plataforma::Establecerimpresora(archivo.get());
    TFConsulta v(&dueno);
    v.Marcarturno(1);
    dialogos.Elegirrango(plataforma::Rangodeimpresion::prAllPages);
    v.Profesores1->trigger();
    plataforma::Establecerimpresora(nullptr);
  }
};

TEST_F(Impresionencups, ProfesoresEnLaColaPdfPorDefecto) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  prueba::Escribirescuela(datos, 1, prueba::Escueladelamanana());
  // The child goes straight to its printing, which ends it.
  if (std::getenv(kHijo)) Imprimirenhijo();

  PRUEBA_SOLO_ROOT("printer-driver-cups-pdf's backend is installed for root alone (mode 0700): it runs only "
                   "under a cupsd started as root");
  ASSERT_EQ(prueba::Servidorcups::Colaquefalta(), "");
  prueba::Servidorcups servidor;
  const std::string motivo = servidor.Iniciar(30s);
  ASSERT_EQ(motivo, "") << "no CUPS server of the test's own could run here";
  const std::string salida = Carpetadesalida();
  ASSERT_FALSE(salida.empty());
  const bool habiasalida = QFileInfo::exists(QString::fromStdString(salida));
  const std::set<std::string> antes = Archivosen(salida);
  const std::string trabajo = "job_" + std::to_string(servidor.Primertrabajo());
  // Whatever the queue wrote for this job goes again, whatever the outcome;
  // so does its folder when it was new.
  struct Limpieza {
    std::function<void()> f;
    ~Limpieza() { f(); }
  } limpieza{[&] {
    for (const std::string& n : Archivosen(salida))
      if (!antes.count(n) && n.find(trabajo) != std::string::npos) QFile::remove(QString::fromStdString(salida + "/" + n));
    if (!habiasalida) QDir().rmdir(QString::fromStdString(salida));
  }};

  setenv("CUPS_SERVER", servidor.Direccion().c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  setenv(kHijo, "1", 1);
  EXPECT_EXIT(Imprimirenhijo(), ::testing::ExitedWithCode(0), "");
  unsetenv(kHijo);
  unsetenv("CUPS_SERVER");

  const bool completo = servidor.Esperartrabajo(servidor.Primertrabajo(), 180s);
  // The job's file: new in the output folder, whole once pdfinfo reads it
  // with the same size twice.
  std::string pdf;
  for (int i = 0; completo && pdf.empty() && i < 100; ++i) {
    for (const std::string& n : Archivosen(salida))
      if (!antes.count(n) && n.find(trabajo) != std::string::npos) pdf = salida + "/" + n;
    if (pdf.empty()) QThread::msleep(200);
  }
  for (qint64 tamano = -1; !pdf.empty();) {
    QThread::msleep(500);
    const qint64 ahora = QFileInfo(QString::fromStdString(pdf)).size();
    if (ahora == tamano) break;
    tamano = ahora;
  }
  ASSERT_TRUE(completo) << servidor.Registrodeerrores();
  ASSERT_FALSE(pdf.empty()) << "no new PDF in " << salida << "; log:\n" << servidor.Registrodeerrores();

  // Three teachers, three pages, on the queue's A4; the server's page log
  // names the job as the print queue showed it.
  EXPECT_EQ(prueba::Paginasdepdf(pdf), 3);
  EXPECT_NE(prueba::Campodepdf(pdf, "Page size").find("(A4)"), std::string::npos);
  EXPECT_FALSE(prueba::Fuentesincrustadas(pdf).empty());
  const std::string paginas = servidor.Registrodepaginas();
  EXPECT_NE(paginas.find("Tarvelo "), std::string::npos) << paginas;
  EXPECT_NE(paginas.find(" " + std::to_string(servidor.Primertrabajo()) + " "), std::string::npos) << paginas;
  EXPECT_NE(paginas.find("total 3 "), std::string::npos) << paginas;
  EXPECT_NE(paginas.find("Profesores - Turno Ma\xC3\xB1" "ana"), std::string::npos) << paginas;

  // The queue turns the document into PostScript and back, so its text is
  // read as a picture: the first sheet, kept for a person to look at, rules
  // its grid where the same sheet printed into a PDF file here does, Luis
  // Abad's Historia stands in the cell of Monday 1st and Tuesday 1st is empty.
  QDir().mkpath(QStringLiteral(TARVELO_ARTEFACTOS));
  const std::string png = TARVELO_ARTEFACTOS "/ficha_cups.png";
  ASSERT_TRUE(prueba::Paginaapng(pdf, 1, 100, png));
  const QImage imagen(QString::fromStdString(png));
  const std::string referencia = entorno.Raiz() + "/referencia.pdf";
  Imprimirenpdf(referencia);
  ASSERT_TRUE(prueba::Paginaapng(referencia, 1, 100, entorno.Raiz() + "/referencia.png"));
  const QImage esperada(QString::fromStdString(entorno.Raiz() + "/referencia.png"));
  const std::vector<int> filas = prueba::Lineashorizontales(imagen, 0.8);
  const std::vector<int> columnas = prueba::Lineasverticales(imagen, 0.2);
  const std::vector<int> filasesperadas = prueba::Lineashorizontales(esperada, 0.8);
  const std::vector<int> columnasesperadas = prueba::Lineasverticales(esperada, 0.2);
  ASSERT_EQ(filas.size(), 11u);
  ASSERT_EQ(columnas.size(), 8u);
  ASSERT_EQ(filasesperadas.size(), 11u);
  ASSERT_EQ(columnasesperadas.size(), 8u);
  for (std::size_t i = 0; i < filas.size(); ++i) EXPECT_NEAR(filas[i], filasesperadas[i], 3) << i;
  for (std::size_t i = 0; i < columnas.size(); ++i) EXPECT_NEAR(columnas[i], columnasesperadas[i], 3) << i;
  EXPECT_LT(columnas.back(), imagen.width() - 5);
  auto tinta = [&](int columna, int fila) {
    int n = 0;
    for (int y = filas[fila] + 3; y < filas[fila + 1] - 2; ++y)
      for (int x = columnas[columna] + 3; x < columnas[columna + 1] - 2; ++x) n += qGray(imagen.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_GT(tinta(1, 1), 20);
  EXPECT_EQ(tinta(2, 1), 0);
}

// No server to ask (nothing listens on the port CUPS_SERVER names): Qt's
// printing finds no default printer, and the viewer's command says so and
// shows no print dialog.
TEST_F(Impresionencups, SinServidorNoHayImpresoraPorDefecto) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  prueba::Escribirescuela(datos, 1, prueba::Escueladelamanana());
  if (std::getenv(kHijo)) Sinimpresoraenhijo();
  int puerto = 0;
  {
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
    puerto = libre.serverPort();
  }
  setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(puerto)).c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  setenv(kHijo, "1", 1);
  EXPECT_EXIT(Sinimpresoraenhijo(), ::testing::ExitedWithCode(0), "");
  unsetenv(kHijo);
  unsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace tarvelo
