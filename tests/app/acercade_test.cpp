// The About box and the help command, with the desktop replaced by a recorder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <boost/filesystem.hpp>

#include <unistd.h>

#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/ayuda.h"
#include "app/principal.h"
#include "platform/dialogosguionados.h"
#include "platform/documentos.h"
#include "platform/usuario.h"
#include "store/version.h"
#include "tests/support/carpetas.h"
#include "tests/support/escritorio.h"
#include "tests/support/procesos.h"
#include "viewercore/textos.h"

namespace {

// The desktop's part, noted in order.
class Escritorio final : public plataforma::Documentos {
 public:
  Escritorio() { plataforma::Establecerdocumentos(this); }
  ~Escritorio() override { plataforma::Establecerdocumentos(nullptr); }
  void Abrirdocumento(const std::string& ruta, plataforma::Alfallar alfallar) override {
    sucesos.push_back("abrir " + ruta);
    if (!abre) alfallar();
  }
  bool Abrirdireccion(const std::string& direccion) override {
    sucesos.push_back("ir a " + direccion);
    return true;
  }
  void Programapredeterminado(const std::string& tipo, plataforma::Respuestadeprograma respuesta) override {
    sucesos.push_back("consulta " + tipo);
    respuesta(lector);
  }
  std::string lector;
  bool abre = true;  // what the opener answers
  std::vector<std::string> sucesos;
};

TEST(Acercade, Diseno) {
  QWidget dueno;
  TAboutBox a(&dueno);
  EXPECT_EQ(a.Caption(), QStringLiteral("Acerca de Tarvelo"));
  EXPECT_EQ(a.size(), QSize(402, 256));
  EXPECT_EQ(a.minimumSize(), a.maximumSize());
  EXPECT_EQ(a.Owner(), &dueno);
  EXPECT_EQ(a.ProductName->text(), QStringLiteral("Tarvelo"));
  EXPECT_EQ(a.Version->text().toStdU16String(), tarvelo::Versiondeprograma().Versioncompleta());
  EXPECT_EQ(a.Version->text().left(9), QStringLiteral("Versión: "));
  EXPECT_EQ(a.Label4->text(), QStringLiteral("Usuario:"));
  EXPECT_EQ(a.Label3->text(), plataforma::Nombredeusuario());
  EXPECT_FALSE(a.Label3->text().isEmpty());
  EXPECT_EQ(a.Label5->text().toStdU16String(), kSitiowebdelautor);
  EXPECT_EQ(a.Label5->toolTip(), QStringLiteral("Sitio Web del autor"));
  EXPECT_EQ(a.ProgramIcon->geometry(), QRect(8, 12, 89, 185));
  EXPECT_EQ(a.ProgramIcon->pixmap().size(), QSize(199, 400));
  EXPECT_EQ(a.OKButton->text(), QStringLiteral("OK"));
  EXPECT_TRUE(a.OKButton->isDefault());
  QTimer::singleShot(0, &a, [&] { a.OKButton->click(); });
  EXPECT_EQ(a.ShowModal(), plataforma::mrOk);
}

TEST(Acercade, ElEnlaceAbreLaPaginaDelPrograma) {
  Escritorio escritorio;
  QWidget dueno;
  TAboutBox a(&dueno);
  a.show();
  QTest::mouseClick(a.Label5, Qt::LeftButton);
  ASSERT_EQ(escritorio.sucesos.size(), 1u);
  EXPECT_EQ(escritorio.sucesos[0], std::string("ir a ") + kPaginadelprograma);
}

class Ayuda : public prueba::ConEntorno {
 protected:
  Ayuda() { f->Establecerprincipal(false); }
  plataforma::Dialogosguionados dialogos;
  Escritorio escritorio;
  std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
  const std::string pdf =
      "abrir " + QCoreApplication::applicationDirPath().toStdString() + "/Ayuda de Tarvelo.pdf";
};

TEST_F(Ayuda, ConLectorAbreElDocumentoSinAviso) {
  escritorio.lector = "org.gnome.Evince.desktop";
  f->Contenido1->trigger();  // F1
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(escritorio.sucesos, (std::vector<std::string>{"consulta application/pdf", pdf}));
}

// A reader is named but its opener fails (a reader that cannot start): a
// notice after the document was handed over, that says where the guide is.
TEST_F(Ayuda, ConLectorQueNoAbreAvisaDespues) {
  escritorio.lector = "org.gnome.Evince.desktop";
  escritorio.abre = false;
  f->Contenido1->trigger();
  EXPECT_EQ(escritorio.sucesos, (std::vector<std::string>{"consulta application/pdf", pdf}));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, plataforma::Llamada::aviso);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Archivo de ayuda");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"No se pudo abrir el documento de ayuda con el lector de archivos PDF del sistema. Puede "
            u"abrirlo desde:\n" + QString::fromStdString(pdf.substr(6)).toStdU16String());
  EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, f.get());
}

// The guide lies in the program's folder, whose name may have letters
// beyond ASCII (/home/muñoz/...): the notice shows its path as it is. That
// folder is where the executable lies, so this test runs itself again from
// a folder of such a name, where it only brings the notice of a reader that
// failed and writes its text down for the test to read.
TEST_F(Ayuda, LaRutaDeLaGuiaTalCual) {
  if (const QByteArray anotar = qgetenv("TARVELO_AVISO_DE_AYUDA"); !anotar.isEmpty()) {
    escritorio.lector = "org.gnome.Evince.desktop";
    escritorio.abre = false;
    f->Contenido1->trigger();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escribirtexto(anotar.toStdString(),
                          QString::fromStdU16String(dialogos.llamadas[0].cuadro.texto).toStdString());
    return;
  }
  const std::string carpeta = entorno.Raiz() + "/mu\xC3\xB1oz";
  const std::string copia = carpeta + "/tests_app";
  const std::string texto = entorno.Raiz() + "/aviso";
  boost::filesystem::create_directories(carpeta);
  // A hard link where one can be made, else a copy (a symbolic link would
  // lead back to the build folder).
  const std::string yo = QCoreApplication::applicationFilePath().toStdString();
  if (link(yo.c_str(), copia.c_str()) != 0) {
    boost::filesystem::copy_file(yo, copia);
    boost::filesystem::permissions(copia, boost::filesystem::owner_all);
  }
  const ::testing::TestInfo* esta = ::testing::UnitTest::GetInstance()->current_test_info();
  const prueba::Salidadeprograma r =
      prueba::Ejecutarprograma({copia, std::string("--gtest_filter=") + esta->test_suite_name() + "." + esta->name()},
                               120, {"TARVELO_AVISO_DE_AYUDA=" + texto});
  ASSERT_EQ(r.codigo, 0) << r.salida << r.errores;
  const std::vector<unsigned char> escrito = prueba::Leerbytes(texto);
  EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(escrito.data()), qsizetype(escrito.size()))
                .toStdU16String(),
            u"No se pudo abrir el documento de ayuda con el lector de archivos PDF del sistema. Puede "
            u"abrirlo desde:\n" +
                QString::fromStdString(entorno.Raiz()).toStdU16String() + u"/mu\u00F1oz/Ayuda de Tarvelo.pdf");
}

// No reader named, but the desktop opens the guide all the same (a browser
// that reads PDF files): nothing is said, since a notice that no reader is
// installed would not be true. When nothing opens it, that notice.
TEST_F(Ayuda, SinLectorSoloAvisaSiNadaAbreLaGuia) {
  f->Contenido1->trigger();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(escritorio.sucesos, (std::vector<std::string>{"consulta application/pdf", pdf}));
  escritorio.sucesos.clear();
  escritorio.abre = false;
  f->Contenido1->trigger();
  EXPECT_EQ(escritorio.sucesos, (std::vector<std::string>{"consulta application/pdf", pdf}));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, plataforma::Llamada::aviso);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Archivo de ayuda");
  // A reader named, and where the guide is, to open it once one is installed.
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Para poder acceder al documento de ayuda es necesario que esté instalado algún programa lector "
            u"de archivos PDF.\r\n\r\nInstale uno (Evince, Okular) y abra la guía en:\r\n" +
                QString::fromStdString(pdf.substr(6)).toStdU16String());
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto.rfind(
                u"Para poder acceder al documento de ayuda es necesario que esté instalado algún "
                u"programa lector de archivos PDF.\r\n\r\n", 0),
            0u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, f.get());
  EXPECT_EQ(escritorio.sucesos.back(), pdf);
}

// The whole way on a desktop of stand-ins (xdg-mime and xdg-open on PATH):
// the command returns before the desktop has said anything, and the window
// stays usable while it answers. No reader named: the guide handed over all
// the same, and the notice that one is needed only when the opener fails. A
// reader named whose opener fails, even seconds later: one notice, of where
// the guide is.
class Ayudaenelescritorio : public Ayuda {
 protected:
  Ayudaenelescritorio() { plataforma::Establecerdocumentos(nullptr); }
  ~Ayudaenelescritorio() override { plataforma::Abandonarpedidos(); }
  prueba::Escritoriosimulado simulado{entorno.Raiz() + "/escritorio"};
};

TEST_F(Ayudaenelescritorio, PreguntaAvisaYAbreSinDetenerLaVentana) {
  const std::string guia = pdf.substr(6);
  enum Aviso { ninguno, sinlector, noabierta };
  struct {
    const char* programa;
    const char* abridor;
    Aviso aviso;
  } casos[] = {
      {"", "exit 0", ninguno},
      {"", "exit 4", sinlector},
      {"org.gnome.Evince.desktop", "exit 0", ninguno},
      {"org.gnome.Evince.desktop", "sleep 2; exit 4", noabierta},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.programa << " " << c.abridor);
    dialogos.llamadas.clear();
    simulado.Programa(c.programa);
    simulado.Abridor(c.abridor);
    const int preguntas = simulado.Preguntas();
    f->Contenido1->trigger();
    EXPECT_TRUE(dialogos.llamadas.empty());
    EXPECT_EQ(simulado.Argumentos(), "");  // asked first, handed over after
    ASSERT_TRUE(QTest::qWaitFor([] { return plataforma::Pedidospendientes() == 0; }, 30000));
    QTest::qWait(50);
    EXPECT_EQ(simulado.Preguntas(), preguntas + 1);
    EXPECT_EQ(simulado.Argumentos(), "1\n" + guia + "\n");
    if (c.aviso == ninguno) {
      EXPECT_TRUE(dialogos.llamadas.empty());
      continue;
    }
    const std::u16string esperado =
        c.aviso == sinlector ? Textodeavisosinlector(guia) : tarvelo::Textodeayudanoabierta(guia);
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Archivo de ayuda");
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, esperado);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, f.get());
  }
}

TEST_F(Ayuda, AcercadeMuestraLaCaja) {
  QString titulo;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* a = dynamic_cast<TAboutBox*>(w); a && a->isVisible()) {
        titulo = a->Caption();
        EXPECT_EQ(a->Owner(), f.get());
        a->OKButton->click();
      }
  });
  f->Acercade1->trigger();
  EXPECT_EQ(titulo, QStringLiteral("Acerca de Tarvelo"));
}

TEST(Haylectorpdf, SegunElProgramaQueAbreLosPdf) {
  plataforma::Documentosanotados escritorio;
  std::vector<bool> respuestas;
  const auto anotar = [&](bool hay) { respuestas.push_back(hay); };
  escritorio.programa.clear();
  Haylectorpdf(anotar);
  escritorio.programa = "okular.desktop";
  Haylectorpdf(anotar);
  // The program gives the viewer the same question.
  Serviciosdeconsultadelprograma().haylectorpdf(anotar);
  EXPECT_EQ(respuestas, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(escritorio.tipos, (std::vector<std::string>{"application/pdf", "application/pdf", "application/pdf"}));
}

}  // namespace
